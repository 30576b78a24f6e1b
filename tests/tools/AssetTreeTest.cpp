// The stand-in asset tree made by the build, read through the game's own
// readers: sheets through the frame cache, packages through CFilePackage,
// settings through CIni and CDictMap, pictures through ve::Image, every ".cpt"
// name deciphered by the game's read hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/PackageData.h"
#include "data/PackageInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Label.h"
#include "framework/files/DictMap.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/files/IniMgr.h"
#include "framework/fund/Singleton.h"
#include "tests/support/TempDir.h"
#include "tests/tools/MadeAssets.h"

namespace fs = std::filesystem;
using namespace tools_test;

namespace {

ve::FileUtils* Files() { return ve::FileUtils::getInstance(); }

// Decodes a package entry or a file (through the read hook) with the engine's decoder.
bool Decode(const Bytes* data, ve::Image& out) { return data && out.initWithImageData(data->data(), data->size()); }

// The records of a section, or none.
std::vector<CRecord> Records(const CIni& ini, const std::string& section)
{
    // The records are copied out in file order. A missing section and an empty one look the same
    // to the caller, so tests that need the section assert that the result is not empty before
    // indexing it.
    std::vector<CRecord> out;
    if (const CSection* s = ini.GetSection(section)) s->ForEach([&](const CRecord& r) { out.push_back(r); });
    return out;
}

// ---- sheets ---------------------------------------------------------------

class Sheets : public MadeAssetsTest {};

// Loads the sheets one by one and checks each against the manifest twice: by the number of frames
// it adds to the cache, then by name, place and size of each frame.
TEST_F(Sheets, EveryManifestFrameIsFoundByNameInsideItsPicture)
{
    const auto manifest = ReadManifest();
    // Filled from the whole manifest before any sheet loads, so a sheet's line may stand before or
    // after the lines of its frames.
    std::map<std::string, std::vector<std::string>> wanted;  // sheet -> frame names
    for (const auto& l : manifest)
        for (const auto& n : FrameNames(l)) wanted[l.sheet].push_back(n);
    auto* cache = ve::SpriteFrameCache::getInstance();
    int sheets = 0, trimmed = 0;
    for (const auto& l : manifest) {
        if (l.kind != "sheet") continue;
        ++sheets;
        // The cache may hold frames already, so only the growth is compared.
        const size_t before = cache->getSpriteFrameCount();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(l.name + ".plist.cpt", l.name + ".png.cpt")) << l.name << " loads";
        EXPECT_EQ(cache->getSpriteFrameCount() - before, wanted[l.name].size())
            << l.name << " holds exactly the frames its manifest lines stand for";
        const ve::Texture2D* texture = nullptr;
        for (const auto& name : wanted[l.name]) {
            ve::SpriteFrame* f = cache->getSpriteFrameByName(name);
            ASSERT_NE(f, nullptr) << l.name << " holds the frame \"" << name << "\"";
            // The sheet's first frame sets the texture that the others must share; it also gives
            // the picture size for the bounds below.
            if (!texture) texture = f->getTexture();
            EXPECT_EQ(f->getTexture(), texture) << name << " lies in its sheet's picture";
            const ve::Rect& r = f->getRect();
            const ve::Size& s = f->getOriginalSize();
            EXPECT_FALSE(f->isRotated()) << name;
            EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.getMaxX() <= texture->getPixelsWide() &&
                        r.getMaxY() <= texture->getPixelsHigh())
                << name << " lies inside the " << texture->getPixelsWide() << "x" << texture->getPixelsHigh()
                << " picture";
            EXPECT_TRUE(r.size.width <= s.width && r.size.height <= s.height)
                << name << ": the stored part fits its source";
            // The stored part lies inside the source: |offset| <= (source - stored) / 2.
            EXPECT_LE(std::fabs(f->getOffset().x) * 2, s.width - r.size.width + 0.01f) << name;
            // With a source 100 high and 80 of it stored, an offset up to 10 either way passes: 10
            // * 2 <= 20.01. The 0.01 takes up float rounding.
            EXPECT_LE(std::fabs(f->getOffset().y) * 2, s.height - r.size.height + 0.01f) << name;
            // Counts a frame once, whether it is smaller than its source in width, height or both.
            if (r.size.width < s.width || r.size.height < s.height) ++trimmed;
        }
    }
    // These floors make the test fail on an empty or tiny manifest, where the loops above would
    // check next to nothing.
    EXPECT_GE(sheets, 5) << "several sheets are made";
    EXPECT_GE(trimmed, 5) << "some frames are trimmed, so offsets are exercised";
}

// A disabled button (N3) is N1 in gray and exactly as opaque, so a busy
// background never shows through it.
TEST_F(Sheets, DisabledButtonsAreGrayAndAsOpaqueAsNormal)
{
    auto* cache = ve::SpriteFrameCache::getInstance();
    // Decoded sheets by sheet name: the cache gives the frame rectangles, these give the pixels to
    // read inside them.
    std::map<std::string, ve::Image> pictures;
    int buttons = 0;
    for (const auto& l : ReadManifest()) {
        // Sheets are loaded as their lines are met, so a sheet's line must stand before those of
        // its buttons; otherwise the frames are not cached yet and pictures[] hands out an image
        // with nothing decoded.
        if (l.kind == "sheet") {
            ASSERT_TRUE(cache->addSpriteFramesWithFile(l.name + ".plist.cpt", l.name + ".png.cpt")) << l.name;
            ASSERT_TRUE(pictures[l.name].initWithImageFile(l.name + ".png.cpt")) << l.name;
        }
        if (l.kind != "button") continue;
        ++buttons;
        const ve::Image& sheet = pictures[l.sheet];
        ve::SpriteFrame* normal = cache->getSpriteFrameByName(l.name + "1.png");
        ve::SpriteFrame* disabled = cache->getSpriteFrameByName(l.name + "3.png");
        ASSERT_TRUE(normal && disabled) << l.name;
        const ve::Rect a = normal->getRect(), b = disabled->getRect();
        // Equal sizes let one pair of loop counters walk both rectangles and stay inside each.
        ASSERT_EQ(a.size.width, b.size.width) << l.name;
        ASSERT_EQ(a.size.height, b.size.height) << l.name;
        int wrongAlpha = 0, colour = 0;
        for (int y = 0; y < int(a.size.height); ++y)
            for (int x = 0; x < int(a.size.width); ++x) {
                // Row times sheet width plus column, four bytes a pixel. For a frame at (10, 20)
                // in a sheet 256 wide, its first pixel is at byte (20 * 256 + 10) * 4 = 20520.
                const unsigned char* p =
                    sheet.getData() + ((size_t(a.origin.y) + y) * sheet.getWidth() + size_t(a.origin.x) + x) * 4;
                const unsigned char* q =
                    sheet.getData() + ((size_t(b.origin.y) + y) * sheet.getWidth() + size_t(b.origin.x) + x) * 4;
                // Each comparison adds 0 or 1, so the sum is the number of wrong pixels, reported
                // once per button instead of once per pixel. A difference of 1 is allowed.
                wrongAlpha += std::abs(p[3] - q[3]) > 1;
                // Gray means that red and green, and green and blue, differ by at most 2: (120,
                // 121, 119) passes, (90, 93, 93) counts as coloured. Fully clear pixels are left
                // out, since their colour is never seen.
                colour += q[3] > 0 && (std::abs(q[0] - q[1]) > 2 || std::abs(q[1] - q[2]) > 2);
            }
        EXPECT_EQ(wrongAlpha, 0) << l.name << "3 is as opaque as " << l.name << "1";
        EXPECT_EQ(colour, 0) << l.name << "3 is gray";
    }
    // Without buttons in the manifest the loop would pass unchecked.
    EXPECT_GT(buttons, 30);
}

// Base names the screens look up: buttons (three numbered states), switches
// (two) and single frames.
const char* kButtons[] = {"main_Play",
                          "main_Play2",
                          "main_Options",
                          "main_More",
                          "main_More2",
                          "main_Resume",
                          "main_Resume2_",
                          "main_Help",
                          "main_Leaderboards",
                          "main_Achievements",
                          "Ok",
                          "Cancel",
                          "exit_yes",
                          "exit_no",
                          "faq",
                          "policy",
                          "exit",
                          "mode1_1",
                          "mode2_1",
                          "mode3_1",
                          "mode4_1",
                          "mode_1",
                          "mode_2",
                          "mode_3",
                          "mode_4",
                          "hidebar",
                          "showbar",
                          "option",
                          "pause",
                          "switchbackground",
                          "Save",
                          "Next",
                          "share",
                          "pause_resume",
                          "pause_return",
                          "Unlock",
                          "Lock",
                          "eye",
                          "rearrange",
                          "rearrange_a",
                          "rearrange_e",
                          "rearrange_s",
                          "rearrange_5",
                          "rearrange_h",
                          "preview",
                          "ShowFrame",
                          "empty",
                          "Start",
                          "mode_btn1",
                          "mode_btn2",
                          "mode_btn3",
                          "mode_btn4",
                          "PieceRotation",
                          "shape1",
                          "shape2",
                          "shape3",
                          "shape4",
                          "shape5",
                          "sn",
                          "add",
                          "replace",
                          "eraseown",
                          "AutoScroll",
                          "SnapBackground",
                          "TapToDrag",
                          "piecelines",
                          "BoardSize",
                          "ShowTime",
                          "ShowGrayLayer",
                          "erase",
                          "x",
                          "filter_icon",
                          "trash",
                          "SDownload",
                          "SUpdate",
                          "PutBack",
                          "Album",
                          "Choose",
                          "wholepicture",
                          "start_play",
                          "start_focusframe_800x1280"};
// Two numbered states each: "pause_sound" stands for pause_sound1.png and pause_sound2.png.
const char* kSwitches[] = {"pause_sound", "pause_music"};
const char* kSingles[] = {"messagebox",
                          "exit_dlg",
                          "o_choose",
                          "option_choose",
                          "o_music",
                          "o_sound",
                          "o_landscape",
                          "co_frame",
                          "GreatJob2",
                          "NewRecord",
                          "info_steps",
                          "bg_frame1",
                          "bg_frame2",
                          "pause_background",
                          "Lock",
                          "Unlock",
                          "rotatetips",
                          "op_frame",
                          "BestRecord",
                          "ChoiceSize",
                          "packageframe",
                          "packageframe2",
                          "packageframe3",
                          "Gallery",
                          "In Progress",
                          "More Puzzles",
                          "HD",
                          "New",
                          "filter_edit",
                          "Downloaded",
                          "Preview",
                          "diricon",
                          "fileicon",
                          "musicicon",
                          "playicon",
                          "m_daily",
                          "m-flash",
                          "nextpage",
                          "tips_lock",
                          "tips_rearrange",
                          "tips_type",
                          "tips_more",
                          "tips_chooseimage",
                          "progressbar1",
                          "progressbar2",
                          "progressmark1",
                          "progressmark2",
                          "timebar1",
                          "timebar2",
                          "frameprogrossbar1",
                          "frameprogrossbar2",
                          "company_bar1",
                          "company_bar2",
                          "company",
                          "start_point-1",
                          "start_point-2"};

// Turns the base names above into frame names and looks each one up. The lookups use EXPECT, so
// one run lists every missing frame.
TEST_F(Sheets, EveryNameTheScreensUseIsAFrame)
{
    // The lookup finds only frames that are already in the cache, so the sheets come first.
    ASSERT_TRUE(LoadAllSheets());
    std::vector<std::string> wanted;
    // The state number is appended to the base name, even where that ends in a digit: "Ok" gives
    // Ok1.png to Ok3.png, "mode1_1" gives mode1_11.png to mode1_13.png.
    for (const char* b : kButtons)
        for (int s = 1; s <= 3; ++s) wanted.push_back(std::string(b) + std::to_string(s) + ".png");
    for (const char* s : kSwitches)
        for (int k = 1; k <= 2; ++k) wanted.push_back(std::string(s) + std::to_string(k) + ".png");
    for (const char* f : kSingles) wanted.push_back(std::string(f) + ".png");
    // bg_thumb0.png to bg_thumb15.png, counted from 0, unlike the button states.
    for (int i = 0; i < 16; ++i) wanted.push_back("bg_thumb" + std::to_string(i) + ".png");
    for (const auto& name : wanted)
        EXPECT_NE(ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(name), nullptr)
            << "a sheet holds the frame \"" << name << "\"";
}

// In each bar, frame 1 is the track and frame 2 the fill. The two must have the same source width
// while the fill's stored part is narrower than both its own source and the track's stored part.
TEST_F(Sheets, BarFillsAreTrimmedOnAMargin)
{
    ASSERT_TRUE(LoadAllSheets());
    auto* cache = ve::SpriteFrameCache::getInstance();
    for (const char* bar : {"timebar", "frameprogrossbar", "company_bar"}) {
        ve::SpriteFrame* track = cache->getSpriteFrameByName(std::string(bar) + "1.png");
        ve::SpriteFrame* fill = cache->getSpriteFrameByName(std::string(bar) + "2.png");
        ASSERT_TRUE(track && fill) << bar;
        EXPECT_LT(fill->getRect().size.width, fill->getOriginalSize().width)
            << bar << ": the fill is stored without its transparent margin";
        EXPECT_EQ(fill->getOriginalSize().width, track->getOriginalSize().width) << bar << ": one source size";
        EXPECT_LT(fill->getRect().size.width, track->getRect().size.width) << bar << ": the fill sits inside the track";
    }
}

// "res.txt" in "config.pkg", read as the splash reads it: sections "resource"
// and the language's, records name and format, the first nameless record ends.
TEST_F(Sheets, SplashListNamesEveryListedSheet)
{
    std::shared_ptr<CIni> res = fund::Singleton<Korvo::CIniMgr>::Instance()->Get("res.txt", "config.pkg");
    ASSERT_TRUE(res->GetSection("resource")) << "res.txt has the section resource";
    ASSERT_TRUE(res->GetSection("en")) << "res.txt has the English section";
    // Gathers the names from both sections, to be held against the manifest below.
    std::set<std::string> listed;
    auto* cache = ve::SpriteFrameCache::getInstance();
    for (const char* section : {"resource", "en"}) {
        for (const CRecord& r : Records(*res, section)) {
            const std::string name = r.ToString("name");
            // By the rule above, a nameless record would end the splash's reading early and leave
            // the sheets after it unloaded.
            ASSERT_FALSE(name.empty()) << section << ": a record names its sheet";
            // An empty format falls back to "png": a record with only the name "abc" loads the
            // picture "abc.png" and the frame list "abc.plist", each under the name that the Help
            // functions give it.
            const std::string format = r.ToString("format").empty() ? "png" : r.ToString("format");
            EXPECT_TRUE(cache->addSpriteFramesWithFile(Help::GetPlistFileName(name + ".plist"),
                                                       Help::GetCryptFileName(name + "." + format)))
                << "the listed sheet " << name << " loads";
            listed.insert(name);
        }
    }
    for (const auto& l : ReadManifest()) {
        if (l.kind != "sheet") continue;
        // A sheet counts as listed unless its manifest line sets "list" to something other than
        // "yes".
        const bool wanted = l.get("list", "yes") == "yes";
        // A set's count is 0 or 1, so this catches both mistakes: a sheet that should be in
        // res.txt and is not, and one that is there although its line says otherwise.
        EXPECT_EQ(listed.count(l.name), wanted ? 1u : 0u)
            << l.name << (wanted ? " is listed" : " is loaded by its own screen, not listed");
    }
    EXPECT_GE(Records(*res, "resource").size(), 4u) << "sheets for every language";
}

// ---- packages and masks ---------------------------------------------------

class Packages : public MadeAssetsTest {};

// Derives the entries each package must hold from the kind of its manifest line, then loads the
// package and looks for them.
TEST_F(Packages, EveryPackageLoadsWithItsEntries)
{
    const auto manifest = ReadManifest();
    // Collected in a pass of their own, since the "pal" package must hold the icon of every "app"
    // line, wherever those lines stand. "iconfile" overrides the default of the app's name plus
    // ".png".
    std::vector<std::string> icons;
    for (const auto& l : manifest)
        if (l.kind == "app") icons.push_back(l.get("iconfile", l.name + ".png"));
    int packages = 0;
    for (const auto& l : manifest) {
        std::vector<std::string> entries;
        // The kind selects the expected entries, and lines of other kinds are skipped. For "pal"
        // they are the icons gathered above and zzz.xml; for "masks" just two samples, one without
        // and one with a style suffix.
        if (l.kind == "config")
            entries = {"res.txt"};
        else if (l.kind == "me")
            entries = {"icon.png", "name.xml"};
        else if (l.kind == "pal")
            (entries = icons).push_back("zzz.xml");
        else if (l.kind == "masks")
            entries = {"masko3.png", "masko40_5.png"};
        else
            continue;
        ++packages;
        CFilePackage pkg;
        ASSERT_TRUE(pkg.Load(l.name)) << l.name << " loads";
        // Two samples do not make up the mask package, so its entry count is left to the mask
        // test. For the others, an equal count and every name found mean that nothing extra is
        // inside.
        if (l.kind != "masks") {
            EXPECT_EQ(pkg.GetEntries().size(), entries.size()) << l.name << " holds just its entries";
        }
        for (const auto& e : entries) {
            const Bytes* data = pkg.Get(e);
            ASSERT_NE(data, nullptr) << l.name << " holds " << e;
            EXPECT_FALSE(data->empty()) << l.name << ": " << e;
        }
    }
    EXPECT_EQ(packages, 4) << "config.pkg, me.pkg, pal.pkg and x_mo.pkg";
}

// Reads the two packages through CFilePackage and CIni and checks that the fields named here are
// filled and that the icons decode.
TEST_F(Packages, AppPackageAndPromotedApps)
{
    CFilePackage me, pal;
    ASSERT_TRUE(me.Load("me.pkg"));
    ve::Image icon;
    // Decode returns false for a null entry, so a missing icon fails here just as a broken one
    // does.
    EXPECT_TRUE(Decode(me.Get("icon.png"), icon)) << "me.pkg's icon is a picture";
    // The start screen and sharing read the first record of the section "en".
    CIni name(&me, "name.xml");
    const auto en = Records(name, "en");
    // An assertion, because en[0] below must exist.
    ASSERT_FALSE(en.empty()) << "name.xml has the English section";
    EXPECT_FALSE(en[0].ToString("name").empty()) << "the app's name";
    EXPECT_FALSE(en[0].ToString("share").empty()) << "the share text";
    EXPECT_FALSE(en[0].ToString("type").empty()) << "the app type";

    ASSERT_TRUE(pal.Load("pal.pkg"));
    CIni zzz(&pal, "zzz.xml");
    const auto info = Records(zzz, "Info");
    // The count is asserted before info[0] and info[1] are read; the order of the two records
    // matters, as they are told apart by position alone.
    ASSERT_EQ(info.size(), 2u) << "zzz.xml's Info section: the version record, then the random record";
    EXPECT_GE(info[0].ToInt("version"), 1);
    // Compared as text, so an empty value does not pass for zero.
    EXPECT_EQ(info[1].ToString("random"), "0") << "the shipped list keeps its order";
    const auto apps = Records(zzz, "en");
    EXPECT_GE(apps.size(), 3u) << "a few promoted apps";
    for (const CRecord& app : apps) {
        EXPECT_FALSE(app.ToString("appid").empty()) << "every app has its store id";
        for (const char* key : {"type", "name", "info", "icon"})
            EXPECT_FALSE(app.ToString(key).empty()) << app.ToString("appid") << " has its " << key;
        // The icon's file name comes from the record itself, so list and package are checked
        // against each other.
        ve::Image p;
        EXPECT_TRUE(Decode(pal.Get(app.ToString("icon")), p)) << "pal.pkg holds the icon of " << app.ToString("appid");
    }
}

// The alpha contract of the masks: with e = W/2, row j, column i, d = j - e
// below the middle line and e - 1 - j above it, m = min(i, W - 1 - i): where
// d >= m the alpha is exactly 0 above the middle line and exactly 255 below.
bool InFixedRegion(int w, int i, int j)
{
    // The free pixels form a diamond around the centre. With w = 40, e is 20: at (0, 0) d = 19 and
    // m = 0, so the corner is fixed; at (20, 19) d = 0 and m = 19, so it is free. Column 20 is
    // free from row 1 to row 38, column 0 nowhere.
    const int e = w / 2;
    // Both rows next to the middle line get d = 0, rows 19 and 20 for w = 40, which makes the
    // region symmetric about it.
    const int d = j >= e ? j - e : e - 1 - j;
    return d >= std::min(i, w - 1 - i);
}

// Checks every mask in turn: the PNG header, the decoded size, the alpha in the fixed region, and
// that the styles of one number differ from each other.
TEST_F(Packages, MasksHaveTheirSizesAlphaAndTheContract)
{
    CFilePackage pkg;
    ASSERT_TRUE(pkg.Load("x_mo.pkg"));
    EXPECT_EQ(pkg.GetEntries().size(), 110u) << "22 mask numbers times 5 styles";
    ASSERT_TRUE(InFixedRegion(40, 0, 0) && InFixedRegion(40, 0, 39) && !InFixedRegion(40, 20, 19))
        << "corners are fixed, the cell centre above the middle line is free";
    // The 22 numbers behind the 110 entries: 3 to 14 without a gap, then selected ones up to 40.
    const int numbers[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40};
    for (int n : numbers) {
        // Holds the alpha of each style; equal ones collapse into one, so the size reaches 5 only
        // if all five differ.
        std::set<Bytes> shapes;
        for (int s = 1; s <= 5; ++s) {
            // Style 1 has no suffix: for 40 the names are masko40.png, then masko40_2.png to
            // masko40_5.png.
            const std::string name = "masko" + std::to_string(n) + (s == 1 ? "" : "_" + std::to_string(s)) + ".png";
            const Bytes* png = pkg.Get(name);
            ASSERT_NE(png, nullptr) << "x_mo.pkg holds " << name;
            // Colour type 6 at 8 bits: the header fields after the size in IHDR.
            ASSERT_GT(png->size(), 26u);
            // A PNG starts with 8 signature bytes, then IHDR's length, type, width and height at 4
            // bytes each, so the bit depth is byte 24 and the colour type byte 25.
            EXPECT_EQ((*png)[24], 8) << name << " has 8 bits a channel";
            EXPECT_EQ((*png)[25], 6) << name << " is RGBA (colour type 6): a mask without alpha turns carving off";
            ve::Image m;
            ASSERT_TRUE(Decode(png, m)) << name;
            // The division drops its remainder before the doubling: 16 gives 2 * 37 = 74, not 75,
            // and 7 gives 2 * 85 = 170. The width is thus always even and the middle line falls
            // between two rows.
            const int w = 2 * (600 / n);
            ASSERT_EQ(m.getWidth(), w) << name << " is 2 x (600 / n) wide";
            ASSERT_EQ(m.getHeight(), w) << name << " is square";
            // Size and alpha are asserted before the pixels are read, as the loops below rely on w
            // rows of w pixels with four bytes each.
            ASSERT_TRUE(m.hasAlpha()) << name << " decodes with alpha";
            int bad = 0, tab = 0;
            Bytes alpha(size_t(w) * w);
            for (int j = 0; j < w; ++j)
                for (int i = 0; i < w; ++i) {
                    // The fourth byte of the pixel is its alpha; colour plays no part in this
                    // test.
                    const unsigned char a = m.getData()[(size_t(j) * w + i) * 4 + 3];
                    alpha[size_t(j) * w + i] = a;
                    // A fixed pixel is wrong unless its alpha is exactly 0 or 255, with no
                    // tolerance. Free pixels are only counted, above the middle line, where any
                    // alpha but 0 belongs to the tab; free pixels below it are not judged.
                    if (InFixedRegion(w, i, j))
                        bad += a != (j < w / 2 ? 0 : 255);
                    else if (j < w / 2)
                        tab += a != 0;
                }
            EXPECT_EQ(bad, 0) << name << ": the fixed region is 0 above and 255 below the middle line";
            EXPECT_GT(tab, 0) << name << ": the tab shows above the middle line";
            shapes.insert(alpha);
        }
        EXPECT_EQ(shapes.size(), 5u) << "the five styles of mask " << n << " differ";
    }
}

// ---- settings files --------------------------------------------------------

class Settings : public MadeAssetsTest {};

// Covers en.xml with the font it names, and la.txt with its two sections of ids.
TEST_F(Settings, LanguageTableLeaderboardIdsAndFont)
{
    CDictMap en("en.xml");
    ASSERT_GT(en.Size(), 0) << "en.xml reads as a dictionary";
    EXPECT_EQ(en.ToStr("font_name"), "font.ttf");
    EXPECT_EQ(en.ToStr("startfont_name"), "font.ttf");
    // The fallback of -1 differs from every value expected here, so a missing key cannot pass as 0
    // or 1.
    EXPECT_FLOAT_EQ(en.ToFloat("font_y", -1), 0.0f);
    EXPECT_FLOAT_EQ(en.ToFloat("font_scale", -1), 1.0f);
    EXPECT_FLOAT_EQ(en.ToFloat("start_font_y", -1), 0.0f);
    EXPECT_FLOAT_EQ(en.ToFloat("start_font_scale", -1), 1.0f);
    // The texts the screens look up by key.
    EXPECT_EQ(en.ToStr("play_now"), "Play Now") << "the start screen's play item";
    // The font the table names is found under its ".cpt" name and opens.
    const std::string font = Help::GetCryptFileName(en.ToStr("font_name"));
    EXPECT_TRUE(Files()->isFileExist(font)) << font;
    EXPECT_NE(ve::Label::createWithTTF("Vestro 123", font, 30), nullptr) << "the engine opens the deciphered font";

    CIni la("la.txt");
    for (const char* section : {"Leaderboard", "Achievement"}) {
        const auto records = Records(la, section);
        EXPECT_FALSE(records.empty()) << "la.txt has " << section << " records";
        // One set per section: an id may occur in both sections but not twice in the same one.
        std::set<int> ids;
        for (const CRecord& r : records) {
            // insert() reports false in "second" when the id is already there.
            EXPECT_TRUE(ids.insert(r.ToInt("id")).second) << section << ": ids are distinct";
            EXPECT_FALSE(r.ToString("val").empty()) << section << " " << r.ToInt("id") << " has its platform id";
        }
    }
}

// Each map is one row of equal cells, one per character code from "first" upwards. The picture
// must fit that grid and also open as a label font.
TEST_F(Settings, CharMapsHaveTheirCells)
{
    // Cell width and height in pixels, and the character code of the leftmost cell.
    struct Map {
        const char* name;
        int cw, ch, first;
    } maps[] = {{"digit3.png", 18, 36, 46}, {"digit1.png", 20, 40, 34}, {"char.png", 20, 40, 32}};
    for (const auto& m : maps) {
        ve::Image p;
        ASSERT_TRUE(p.initWithImageFile(Help::GetCryptFileName(m.name))) << m.name;
        EXPECT_TRUE(p.hasAlpha()) << m.name << ": glyphs on a clear ground";
        EXPECT_EQ(p.getHeight(), m.ch) << m.name << ": one row of cells";
        EXPECT_EQ(p.getWidth() % m.cw, 0) << m.name << ": whole cells";
        // '9' has the code 57, so digit3.png needs at least 57 - 46 + 1 = 12 cells (216 pixels),
        // digit1.png 24 (480 pixels) and char.png 26 (520 pixels).
        EXPECT_GE(p.getWidth() / m.cw, '9' - m.first + 1) << m.name << " reaches the digits";
        EXPECT_NE(ve::Label::createWithCharMap(Help::GetCryptFileName(m.name), m.cw, m.ch, m.first), nullptr) << m.name;
    }
}

// The first and last rows of a glyph's light ink in its cell (the drop
// shadow is dark and left out); {-1, -1} for a blank cell.
std::pair<int, int> InkRows(const ve::Image& map, int cell, int cw)
{
    // Stays at -1 if no pixel of the cell passes the ink test below.
    std::pair<int, int> rows{-1, -1};
    const unsigned char* px = map.getData();
    // Runs over the full height, since the map has a single row of cells. Only the columns depend
    // on the cell: cell 40 at a width of 20 covers columns 800 to 819.
    for (int y = 0; y < map.getHeight(); ++y)
        for (int x = cell * cw; x < (cell + 1) * cw; ++x) {
            const unsigned char* p = px + (size_t(y) * map.getWidth() + x) * 4;
            // Ink needs an alpha of at least 160 and a red of at least 200, so faint edge pixels
            // are skipped along with the shadow. Four bytes a pixel are assumed, so callers check
            // for alpha first.
            if (p[3] < 160 || p[0] < 200) continue;
            // Rows are visited from the top, so the first hit fixes the upper row and each later
            // one moves the lower row down.
            if (rows.first < 0) rows.first = y;
            rows.second = y;
        }
    return rows;
}

// Wide glyphs are drawn at the size of narrow ones: the capitals share the
// cap height and baseline, the small letters the x-height, the digits theirs
// (round letters may overshoot by a pixel).
TEST_F(Settings, CharMapGlyphsShareOneSize)
{
    // The first character of "glyphs" is the reference for the rest of its group. Groups keep
    // apart letters and digits that need not share a height, even within one map.
    struct Group {
        const char* map;
        int cw, first;
        const char* glyphs;
    } groups[] = {
        {"char.png", 20, 32, "HBDEFGIKLMNOPRSTUVWXZ"},
        {"char.png", 20, 32, "xacemnorsuvwz"},
        {"char.png", 20, 32, "0123456789"},
        {"digit1.png", 20, 34, "0123456789"},
        {"digit1.png", 20, 34, "HMOW"},
        {"digit3.png", 18, 46, "0123456789"},
    };
    for (const Group& g : groups) {
        ve::Image map;
        ASSERT_TRUE(map.initWithImageFile(Help::GetCryptFileName(g.map))) << g.map;
        ASSERT_TRUE(map.hasAlpha());
        // The cell is the character code less the map's first: 'H' is 72, so in char.png it lies
        // in cell 72 - 32 = 40.
        const auto reference = InkRows(map, g.glyphs[0] - g.first, g.cw);
        // Guards the comparison below: a blank reference gives {-1, -1}, a span of 0, and blank
        // glyphs would then match it. At a cell width of 20 the ink must span more than 10 rows.
        ASSERT_GT(reference.second - reference.first, g.cw / 2) << g.map << " '" << g.glyphs[0] << "' is drawn large";
        for (const char* c = g.glyphs + 1; *c; ++c) {
            const auto rows = InkRows(map, *c - g.first, g.cw);
            // Top and bottom are compared separately, so a glyph of the right height that sits too
            // high or too low fails as well.
            EXPECT_NEAR(rows.first, reference.first, 1)
                << g.map << ": '" << *c << "' starts where '" << g.glyphs[0] << "' does";
            EXPECT_NEAR(rows.second, reference.second, 1)
                << g.map << ": '" << *c << "' ends where '" << g.glyphs[0] << "' does";
        }
    }
}

// Goes through package.txt and checks the files behind each record: numbered pictures, small
// pictures where "hd" is set, thumbnail, info picture and captions.
TEST_F(Settings, ShippedPicturePackagesHaveEveryFile)
{
    CIni list("package.txt");
    ASSERT_FALSE(Records(list, "Info").empty()) << "the shipped list has its version";
    EXPECT_EQ(Records(list, "Info")[0].ToInt("version"), 1);
    const auto records = Records(list, "Package");
    ASSERT_GE(records.size(), 2u) << "at least two shipped packages";
    for (const CRecord& r : records) {
        const std::string name = r.ToString("name");
        EXPECT_EQ(r.ToString("location"), "memory") << name << " is shipped";
        // Both counts share one run of numbers, so the pictures of "procount" have no names of
        // their own: 10 and 4 would mean 1.jpg.cpt to 14.jpg.cpt.
        const int count = r.ToInt("count") + r.ToInt("procount");
        EXPECT_GE(count, 12) << name;
        const bool hd = r.ToInt("hd") != 0;
        for (int n = 1; n <= count; ++n) {
            EXPECT_TRUE(Files()->isFileExist(name + "/" + std::to_string(n) + ".jpg.cpt")) << name << " picture " << n;
            if (hd) {
                EXPECT_TRUE(Files()->isFileExist(name + "/s" + std::to_string(n) + ".jpg.cpt"))
                    << name << " small " << n;
            }
        }
        // The loop above shows that the count is not too high, this that it is not too low: with a
        // count of 12, picture 12 exists and 13 does not.
        EXPECT_FALSE(Files()->isFileExist(name + "/" + std::to_string(count + 1) + ".jpg.cpt"))
            << "the run ends at the count";
        // Only picture 1 is decoded and measured; for the others, being there is enough.
        ve::Image pic, small, thumb, info;
        ASSERT_TRUE(pic.initWithImageFile(name + "/1.jpg.cpt")) << name << " picture 1 decodes";
        EXPECT_EQ(pic.getWidth(), 1200);
        EXPECT_EQ(pic.getHeight(), 1200);
        if (hd) {
            ASSERT_TRUE(small.initWithImageFile(name + "/s1.jpg.cpt")) << name;
            EXPECT_EQ(small.getWidth(), 450)
                << name << ": the small picture fills the level screen's frame at scale 1.0";
            EXPECT_EQ(small.getHeight(), 450) << name;
        }
        EXPECT_TRUE(thumb.initWithImageFile(name + "/thumb.jpg.cpt")) << name << " thumbnail";
        EXPECT_TRUE(info.initWithImageFile("Info/" + name + ".jpg.cpt")) << name << " info picture";
        // Captions as the descriptor reads them: keys p1..pN of the section info.
        CIni captions(name + "/info.xml");
        // Keys are gathered over all records of the section, so the captions may stand in one
        // record or be spread over several.
        std::set<std::string> keys;
        for (const CRecord& c : Records(captions, "info"))
            c.ForEach([&](const std::string& k, const std::string& v) {
                // An empty caption is left out and so counts as missing below.
                if (!v.empty()) keys.insert(k);
            });
        // Counted from 1, like the picture files.
        for (int n = 1; n <= count; ++n) EXPECT_TRUE(keys.count("p" + std::to_string(n))) << name << " caption " << n;
    }
}

// The shipped list as the game's package list reads it, each package passing
// the descriptor's own picture-count test.
TEST_F(Settings, ShippedPackagesPassThePictureCountTest)
{
    CPackageData list;
    ASSERT_GE(list.LoadFromFile("package.txt", true, true, true, false), 2) << "two or more shipped packages";
    EXPECT_EQ(list.GetVersion(), 1);
    // First() and Next() keep their place in the list itself, so the loop body must not start
    // another walk over it.
    for (PackageInfo* p = list.First(0); p; p = list.Next()) {
        EXPECT_TRUE(p->IsBuiltIn()) << p->name;
        EXPECT_GE(p->TotalCount(), 12) << p->name;
        EXPECT_EQ(p->Check(), 2) << p->name << ": pictures 1 to " << p->TotalCount() << " all exist";
        // CalcCount runs on a copy, so whatever it may change in the record cannot touch the
        // listed count it is compared with.
        PackageInfo counted = *p;
        EXPECT_EQ(counted.CalcCount(0), p->TotalCount()) << p->name << ": the pictures on disk end at the listed count";
        // The descriptor gives plain names; GetCryptFileName turns them into the names under which
        // the files lie in the tree.
        EXPECT_TRUE(Files()->isFileExist(Help::GetCryptFileName(p->GetThumb()))) << p->GetThumb();
        EXPECT_TRUE(Files()->isFileExist(Help::GetCryptFileName(p->GetInfoImage()))) << p->GetInfoImage();
        for (int n = 1; n <= p->TotalCount(); ++n) {
            // Small pictures are asked for only in packages marked hd, as in the test above.
            if (p->hd != 0) {
                EXPECT_TRUE(Files()->isFileExist(Help::GetCryptFileName(p->GetSmallFileName(n))))
                    << p->GetSmallFileName(n);
            }
            EXPECT_FALSE(p->GetInfo(n).empty()) << p->name << " has a caption for picture " << n;
        }
    }
}

// Gathers the names of the server packages from the shop list, then holds both size files against
// that set.
TEST_F(Settings, ShopListAndArchiveSizes)
{
    CIni remote("Info/remotepackage.txt");
    std::set<std::string> server;
    // Records located in "memory" are the shipped packages; the shop picture and archive sizes are
    // asked for only of the others.
    for (const CRecord& r : Records(remote, "Package"))
        if (r.ToString("location") != "memory") {
            server.insert(r.ToString("name"));
            EXPECT_TRUE(Files()->isFileExist("Info/" + r.ToString("name") + ".jpg.cpt"))
                << "the shop picture of " << r.ToString("name");
        }
    EXPECT_GE(server.size(), 2u) << "the shipped copy offers server packages";
    for (const char* f : {"Info/zipfilesize_hd.txt", "Info/zipfilesize_l.txt"}) {
        CIni sizes(f);
        std::set<std::string> sized;
        for (const CRecord& r : Records(sizes, "filesize"))
            r.ForEach([&](const std::string& k, const std::string& v) {
                // atoi gives 0 for text that is not a number, so such a size fails just as a zero
                // does.
                EXPECT_GT(std::atoi(v.c_str()), 0) << f << ": " << k;
                sized.insert(k);
            });
        // Whole sets are compared, so a package without a size fails, and so does a size for an
        // unknown package. Every key of a "filesize" record is taken as a package name, so no
        // other field may stand there.
        EXPECT_EQ(sized, server) << f << ": one size per server package";
    }
}

// ---- pictures, sounds, the whole tree ---------------------------------------

class Tree : public MadeAssetsTest {};

// Pictures are decoded, sounds only checked by size and first bytes.
TEST_F(Tree, PicturesAndSoundsInTheirForms)
{
    for (int i = 0; i < 16; ++i) {
        ve::Image p;
        EXPECT_TRUE(p.initWithImageFile("play_background" + std::to_string(i) + ".jpg.cpt")) << "play background " << i;
    }
    // "share" has no extension here and goes through GetCryptFileName as it is.
    for (const char* b : {"main_background.jpg", "main_background_l.jpg", "choose_background.jpg",
                          "choose_background_l.jpg", "start_background.jpg", "share"}) {
        ve::Image p;
        EXPECT_TRUE(p.initWithImageFile(Help::GetCryptFileName(b))) << b;
    }
    for (const char* wav : {"click.wav", "slide.wav", "hit.wav"}) {
        Bytes d;
        ASSERT_TRUE(Files()->getContents(wav, d)) << wav << " is read plain";
        // Asserted before the first four bytes are taken, so that read stays inside the data.
        ASSERT_GT(d.size(), 44u);
        EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF") << wav;
    }
    for (const char* mp3 : {"victory.mp3", "background1.mp3"}) {
        Bytes d;
        ASSERT_TRUE(Files()->getContents(mp3, d)) << mp3;
        ASSERT_GT(d.size(), 1000u);
        // An MPEG frame begins with eleven set bits: a full first byte and the top three bits of
        // the second, so 0xff 0xfb passes. A file that opens with an ID3 tag starts with 'I' and
        // fails.
        EXPECT_TRUE(d[0] == 0xff && (d[1] & 0xe0) == 0xe0) << mp3 << " starts with an MPEG frame";
    }
    EXPECT_FALSE(Files()->isFileExist("package.txt")) << "what is read enciphered exists only as its twin";
}

// Runs the asset maker again on the same manifest into a scratch folder and compares the result
// with the built tree byte by byte, so its output must not depend on time, chance or the output
// path.
TEST_F(Tree, MakingAgainGivesTheSameBytes)
{
    const fs::path maker = fs::path(AssetsDir()).parent_path() / "tools/assetmaker/vestro-assetmaker";
    ASSERT_TRUE(fs::exists(maker)) << maker;
    // Removed with everything made in it when the test ends, also when an assertion ends it early.
    const testsupport::TempDir dir;
    const fs::path tmp = dir.path();
    const std::string cmd =
        maker.string() + " --manifest " + ManifestPath() + " --out " + (tmp / "Resources").string() + " --jobs 4";
    // Zero means that the maker ran and reported success; otherwise there is nothing to compare
    // and the test stops.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int compared = 0;
    // The built tree leads the walk: each of its files must turn up in the new tree under the same
    // relative path.
    for (const auto& f : fs::recursive_directory_iterator(ResourcesDir())) {
        if (!f.is_regular_file()) continue;
        const fs::path rel = fs::relative(f.path(), ResourcesDir());
        Bytes a, b;
        ASSERT_TRUE(ReadRaw(f.path().string(), a)) << rel;
        ASSERT_TRUE(ReadRaw((tmp / "Resources" / rel).string(), b)) << rel << " is made again";
        // Compared inside EXPECT_TRUE, so a failure names the file and does not print bytes from
        // both.
        EXPECT_TRUE(a == b) << rel << " has the same bytes";
        ++compared;
    }
    // An empty or nearly empty resource folder would otherwise pass with little or nothing
    // compared.
    EXPECT_GT(compared, 100);
}

}  // namespace
