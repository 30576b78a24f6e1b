// The stand-in asset tree made by the build: every name the screens ask for is
// there, in the form their readers expect.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <fstream>

#include "BuildSettings.h"
#include "tests/tools/MadeAssets.h"
#include "tools/assetmaker/Masks.h"

namespace fs = std::filesystem;
using namespace madeassets;

namespace {

class AssetTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    index_ = new std::vector<IndexLine>(ReadIndex());
    frames_ = new std::map<std::string, std::string>();
    for (const auto& l : *index_)
      if (l.kind == "sheet")
        for (const auto& f : l.fields) (*frames_)[f] = l.name;
  }
  static void TearDownTestSuite() {
    delete index_;
    delete frames_;
  }
  void SetUp() override { ASSERT_FALSE(index_->empty()) << "the build makes " << AssetsDir() << "/index.txt"; }
  static std::string Res(const std::string& rel) { return ResourcesDir() + "/" + rel; }
  static std::vector<IndexLine>* index_;
  static std::map<std::string, std::string>* frames_;  // frame name -> sheet
};
std::vector<IndexLine>* AssetTree::index_ = nullptr;
std::map<std::string, std::string>* AssetTree::frames_ = nullptr;

// Base names of buttons (three numbered states each), switches (two) and
// single frames that the screens look up.
const char* kButtons[] = {
    "main_Play", "main_Play2", "main_Options", "main_More", "main_More2", "main_Resume", "main_Resume2_",
    "main_Help", "main_Leaderboards", "main_Achievements", "Ok", "Cancel", "exit_yes", "exit_no", "faq",
    "policy", "exit", "mode1_1", "mode2_1", "mode3_1", "mode4_1", "mode_1", "mode_2", "mode_3", "mode_4",
    "hidebar", "showbar", "option", "pause", "switchbackground", "Save", "Next", "share", "pause_resume",
    "pause_return", "Unlock", "Lock", "eye", "rearrange", "rearrange_a", "rearrange_e", "rearrange_s",
    "rearrange_5", "rearrange_h", "preview", "ShowFrame", "empty", "Start", "mode_btn1", "mode_btn2",
    "mode_btn3", "mode_btn4", "PieceRotation", "shape1", "shape2", "shape3", "shape4", "shape5", "sn", "add",
    "replace", "eraseown", "AutoScroll", "SnapBackground", "TapToDrag", "piecelines", "BoardSize", "ShowTime",
    "ShowGrayLayer", "erase", "x", "filter_icon", "trash", "SDownload", "SUpdate", "PutBack", "Album", "Choose",
    "wholepicture", "start_play", "start_focusframe_800x1280"};
const char* kSwitches[] = {"pause_sound", "pause_music"};
const char* kSingles[] = {
    "messagebox", "exit_dlg", "o_choose", "option_choose", "o_music", "o_sound", "o_landscape", "co_frame",
    "GreatJob2", "NewRecord", "info_steps", "bg_frame1", "bg_frame2", "pause_background", "Lock", "Unlock",
    "rotatetips", "op_frame", "BestRecord", "ChoiceSize", "packageframe", "packageframe2", "packageframe3",
    "Gallery", "In Progress", "More Puzzles", "HD", "New", "filter_edit", "Downloaded", "Preview", "diricon",
    "fileicon", "musicicon", "playicon", "m_daily", "m-flash", "nextpage", "tips_lock", "tips_rearrange",
    "tips_type", "tips_more", "tips_chooseimage", "progressbar1", "progressbar2", "progressmark1",
    "progressmark2", "timebar1", "timebar2", "frameprogrossbar1", "frameprogrossbar2", "company_bar1",
    "company_bar2", "company", "start_point-1", "start_point-2"};

TEST_F(AssetTree, EveryNamedFrameIsInASheet) {
  std::vector<std::string> wanted;
  for (const char* b : kButtons)
    for (int s = 1; s <= 3; ++s) wanted.push_back(std::string(b) + std::to_string(s) + ".png");
  for (const char* s : kSwitches)
    for (int k = 1; k <= 2; ++k) wanted.push_back(std::string(s) + std::to_string(k) + ".png");
  for (const char* f : kSingles) wanted.push_back(std::string(f) + ".png");
  for (int i = 0; i < 16; ++i) wanted.push_back("bg_thumb" + std::to_string(i) + ".png");
  for (const auto& name : wanted) EXPECT_TRUE(frames_->count(name)) << "a sheet holds the frame \"" << name << "\"";
}

TEST_F(AssetTree, SheetsHoldTheirFramesInsideTheirPictures) {
  int sheets = 0, trimmed = 0;
  for (const auto& l : *index_) {
    if (l.kind != "sheet") continue;
    ++sheets;
    Bytes plist, png;
    ASSERT_TRUE(ReadSealed(Res(l.name + ".plist.cpt"), plist)) << l.name << ".plist.cpt deciphers";
    ASSERT_TRUE(ReadSealed(Res(l.name + ".png.cpt"), png)) << l.name << ".png.cpt deciphers";
    std::map<std::string, PlistFrame> frames;
    int tw = 0, th = 0;
    ASSERT_TRUE(ParsePlist(plist, frames, tw, th)) << l.name << ": the property list parses";
    Picture pic;
    ASSERT_TRUE(DecodePng(png, pic)) << l.name << ": the sheet picture decodes";
    EXPECT_EQ(pic.width, tw) << l.name << ": metadata size matches the picture";
    EXPECT_EQ(pic.height, th) << l.name << ": metadata size matches the picture";
    EXPECT_EQ(frames.size(), l.fields.size()) << l.name << ": the list holds exactly the frames made";
    for (const auto& name : l.fields) {
      auto it = frames.find(name);
      ASSERT_NE(it, frames.end()) << l.name << " lists " << name;
      const PlistFrame& f = it->second;
      EXPECT_FALSE(f.rotated) << name;
      EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= tw && f.y + f.h <= th) << name << " lies inside the sheet";
      EXPECT_TRUE(f.w <= f.sw && f.h <= f.sh) << name << ": the stored part fits its source size";
      // The stored part lies inside the source: |offset| <= (source - rect) / 2.
      EXPECT_LE(std::abs(f.ox) * 2, float(f.sw - f.w) + 0.01f) << name;
      EXPECT_LE(std::abs(f.oy) * 2, float(f.sh - f.h) + 0.01f) << name;
      if (f.w < f.sw || f.h < f.sh) ++trimmed;
    }
  }
  EXPECT_GE(sheets, 5) << "several sheets are made";
  EXPECT_GE(trimmed, 5) << "some frames are trimmed, so offsets are exercised";
}

TEST_F(AssetTree, BarFillsAreTrimmedOnAMargin) {
  Bytes plist;
  ASSERT_TRUE(ReadSealed(Res((*frames_)["timebar2.png"] + ".plist.cpt"), plist));
  std::map<std::string, PlistFrame> frames;
  int tw, th;
  ASSERT_TRUE(ParsePlist(plist, frames, tw, th));
  const PlistFrame& fill = frames["timebar2.png"];
  const PlistFrame& back = frames["timebar1.png"];
  EXPECT_LT(fill.w, fill.sw) << "the fill frame is stored without its transparent margin";
  EXPECT_EQ(fill.sw, back.sw) << "fill and track share one source size";
  EXPECT_LT(fill.w, back.w) << "the fill sits inside the track";
}

TEST_F(AssetTree, SplashListNamesEveryListedSheet) {
  std::map<std::string, Bytes> entries;
  ASSERT_TRUE(ReadPackage(Res("config.pkg"), entries)) << "config.pkg loads";
  ASSERT_TRUE(entries.count("res.txt"));
  std::string res(entries["res.txt"].begin(), entries["res.txt"].end());
  std::istringstream in(res);
  std::string line, section;
  std::map<std::string, int> perSection;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '{') {
      section = line.substr(0, line.find(' '));
      continue;
    }
    if (line == "}") continue;
    ASSERT_EQ(line.rfind("name=", 0), 0u) << "a record line: " << line;
    std::string name = line.substr(5, line.find(',') - 5);
    EXPECT_NE(line.find(",format=png"), std::string::npos) << line;
    EXPECT_TRUE(fs::exists(Res(name + ".plist.cpt"))) << name;
    EXPECT_TRUE(fs::exists(Res(name + ".png.cpt"))) << name;
    ++perSection[section];
  }
  EXPECT_GE(perSection["resource"], 4) << "sheets for every language";
  EXPECT_GE(perSection["en"], 1) << "the English captions sheet";
  EXPECT_EQ(perSection.count("company"), 0u) << "the logo sheet is loaded by the splash itself";
}

TEST_F(AssetTree, EveryPackageLoads) {
  int packages = 0;
  for (const auto& l : *index_) {
    if (l.kind != "package") continue;
    ++packages;
    std::map<std::string, Bytes> entries;
    ASSERT_TRUE(ReadPackage(Res(l.name), entries)) << l.name << " loads";
    EXPECT_EQ(entries.size(), l.fields.size()) << l.name;
    for (const auto& e : l.fields) {
      ASSERT_TRUE(entries.count(e)) << l.name << " holds " << e;
      EXPECT_FALSE(entries[e].empty()) << l.name << ": " << e;
    }
  }
  EXPECT_EQ(packages, 4) << "config.pkg, me.pkg, pal.pkg and x_mo.pkg";
}

TEST_F(AssetTree, MePackageAndPromotedApps) {
  std::map<std::string, Bytes> me, pal;
  ASSERT_TRUE(ReadPackage(Res("me.pkg"), me));
  Picture icon;
  EXPECT_TRUE(DecodePng(me["icon.png"], icon)) << "me.pkg's icon is a picture";
  std::string name(me["name.xml"].begin(), me["name.xml"].end());
  EXPECT_NE(name.find("<en>"), std::string::npos) << "the English section";
  EXPECT_NE(name.find("share=\""), std::string::npos) << "the share text";
  ASSERT_TRUE(ReadPackage(Res("pal.pkg"), pal));
  std::string zzz(pal["zzz.xml"].begin(), pal["zzz.xml"].end());
  EXPECT_NE(zzz.find("<Info>"), std::string::npos);
  size_t apps = 0;
  for (size_t at = zzz.find("appid=\""); at != std::string::npos; at = zzz.find("appid=\"", at + 1)) {
    ++apps;
    size_t icon0 = zzz.find("icon=\"", at) + 6;
    std::string iconName = zzz.substr(icon0, zzz.find('"', icon0) - icon0);
    Picture p;
    EXPECT_TRUE(DecodePng(pal[iconName], p)) << "pal.pkg holds the icon " << iconName;
  }
  EXPECT_GE(apps, 3u) << "a few promoted apps";
}

int MaskNumber(const std::string& name, int& style) {
  // "masko{n}.png" or "masko{n}_{s}.png"
  int n = 0;
  style = 1;
  if (std::sscanf(name.c_str(), "masko%d_%d.png", &n, &style) < 1) return -1;
  return n;
}

TEST_F(AssetTree, MasksHaveTheirSizesAlphaAndTheContract) {
  std::map<std::string, Bytes> entries;
  ASSERT_TRUE(ReadPackage(Res("x_mo.pkg"), entries));
  EXPECT_EQ(entries.size(), 110u) << "22 mask numbers times 5 styles";
  const int numbers[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40};
  for (int n : numbers) {
    std::set<Bytes> shapes;
    for (int s = 1; s <= 5; ++s) {
      std::string name = "masko" + std::to_string(n) + (s == 1 ? "" : "_" + std::to_string(s)) + ".png";
      ASSERT_TRUE(entries.count(name)) << "x_mo.pkg holds " << name;
      Picture m;
      ASSERT_TRUE(DecodePng(entries[name], m)) << name;
      const int w = 2 * (600 / n);
      ASSERT_EQ(m.width, w) << name << " is 2 x (600 / n) wide";
      ASSERT_EQ(m.height, w) << name << " is square";
      EXPECT_TRUE(m.rgba8) << name << " is 8-bit RGBA";
      int bad = 0;
      Bytes alpha(size_t(w) * w);
      for (int j = 0; j < w; ++j)
        for (int i = 0; i < w; ++i) {
          uint8_t a = m.pixels[(size_t(j) * w + i) * 4 + 3];
          alpha[size_t(j) * w + i] = a;
          if (!assetmaker::MaskPixelAllowed(w, i, j, a)) ++bad;
        }
      EXPECT_EQ(bad, 0) << name << ": the fixed region is 0 above and 255 below the middle line";
      shapes.insert(alpha);
    }
    EXPECT_EQ(shapes.size(), 5u) << "the five styles of mask " << n << " differ";
  }
}

// The four cuts around one corner (the left, right, top and bottom use of a
// mask, as the cutter turns it) cover each pixel of the corner square once.
TEST_F(AssetTree, MaskContractCheckerRejectsAWrongFixedPixel) {
  const int w = 40;
  EXPECT_TRUE(assetmaker::MaskPixelAllowed(w, 0, 0, 0)) << "top-left corner lies above the line: clear";
  EXPECT_FALSE(assetmaker::MaskPixelAllowed(w, 0, 0, 255));
  EXPECT_TRUE(assetmaker::MaskPixelAllowed(w, 0, w - 1, 255)) << "bottom-left corner is opaque";
  EXPECT_FALSE(assetmaker::MaskPixelAllowed(w, 0, w - 1, 128));
  EXPECT_TRUE(assetmaker::MaskPixelAllowed(w, w / 2, w / 2 - 1, 77)) << "the tab region takes any alpha";
}

struct ListRecord {
  std::map<std::string, std::string> kv;
};
std::vector<ListRecord> ReadList(const Bytes& plain, const std::string& section) {
  std::vector<ListRecord> out;
  std::istringstream in(std::string(plain.begin(), plain.end()));
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    while (!line.empty() && (line[0] == '\t' || line[0] == ' ')) line.erase(0, 1);
    if (line == section + " {") { inside = true; continue; }
    if (line == "}") { inside = false; continue; }
    if (!inside) continue;
    ListRecord r;
    std::stringstream ss(line);
    std::string prop;
    while (std::getline(ss, prop, ',')) {
      size_t eq = prop.find('=');
      if (eq != std::string::npos) r.kv[prop.substr(0, eq)] = prop.substr(eq + 1);
    }
    out.push_back(r);
  }
  return out;
}

TEST_F(AssetTree, ShippedPicturePackagesHaveEveryFile) {
  Bytes list;
  ASSERT_TRUE(ReadSealed(Res("package.txt.cpt"), list)) << "the shipped list deciphers";
  auto records = ReadList(list, "Package");
  ASSERT_GE(records.size(), 2u) << "at least two shipped packages";
  for (auto& r : records) {
    const std::string name = r.kv["name"];
    EXPECT_EQ(r.kv["location"], "memory") << name << " is shipped";
    const int count = std::atoi(r.kv["count"].c_str()) + std::atoi(r.kv["procount"].c_str());
    EXPECT_GE(count, 12) << name;
    const bool hd = r.kv["hd"] != "0";
    for (int n = 1; n <= count; ++n) {
      EXPECT_TRUE(fs::exists(Res(name + "/" + std::to_string(n) + ".jpg.cpt"))) << name << " picture " << n;
      if (hd) EXPECT_TRUE(fs::exists(Res(name + "/s" + std::to_string(n) + ".jpg.cpt"))) << name << " small " << n;
    }
    EXPECT_FALSE(fs::exists(Res(name + "/" + std::to_string(count + 1) + ".jpg.cpt"))) << "the run ends at the count";
    EXPECT_TRUE(fs::exists(Res(name + "/thumb.jpg.cpt"))) << name;
    EXPECT_TRUE(fs::exists(Res("Info/" + name + ".jpg.cpt"))) << name;
    Bytes jpg, captions;
    ASSERT_TRUE(ReadSealed(Res(name + "/1.jpg.cpt"), jpg));
    Picture pic;
    ASSERT_TRUE(DecodeJpeg(jpg, pic)) << name << " picture 1 decodes";
    EXPECT_EQ(pic.width, 1200);
    EXPECT_EQ(pic.height, 1200);
    ASSERT_TRUE(ReadSealed(Res(name + "/info.xml.cpt"), captions));
    std::string xml(captions.begin(), captions.end());
    EXPECT_NE(xml.find("<info>"), std::string::npos) << "captions sit in the section info";
    EXPECT_NE(xml.find(" p" + std::to_string(count) + "=\""), std::string::npos) << "a caption for every picture";
  }
}

TEST_F(AssetTree, ShopListsAndSizes) {
  Bytes remote, sizes;
  ASSERT_TRUE(ReadSealed(Res("Info/remotepackage.txt.cpt"), remote));
  auto records = ReadList(remote, "Package");
  int server = 0;
  for (auto& r : records)
    if (r.kv["location"] != "memory") {
      ++server;
      EXPECT_TRUE(fs::exists(Res("Info/" + r.kv["name"] + ".jpg.cpt"))) << "the shop picture of " << r.kv["name"];
    }
  EXPECT_GE(server, 2) << "the shipped copy offers server packages";
  for (const char* f : {"Info/zipfilesize_hd.txt.cpt", "Info/zipfilesize_l.txt.cpt"}) {
    ASSERT_TRUE(ReadSealed(Res(f), sizes)) << f;
    EXPECT_EQ(ReadList(sizes, "filesize").size(), size_t(server)) << f << ": one size per server package";
  }
}

TEST_F(AssetTree, CharMapsFontTableAndSettings) {
  struct Map { const char* name; int cw, ch, first; } maps[] = {{"digit3.png", 18, 36, 46}, {"digit1.png", 20, 40, 34}, {"char.png", 20, 40, 32}};
  for (const auto& m : maps) {
    Bytes png;
    ASSERT_TRUE(ReadSealed(Res(std::string(m.name) + ".cpt"), png)) << m.name;
    Picture p;
    ASSERT_TRUE(DecodePng(png, p)) << m.name;
    EXPECT_EQ(p.height, m.ch) << m.name << ": one row of cells";
    EXPECT_EQ(p.width % m.cw, 0) << m.name << ": whole cells";
    EXPECT_GE(p.width / m.cw, '9' - m.first + 1) << m.name << " reaches the digits";
  }
  Bytes font, en, la;
  ASSERT_TRUE(ReadSealed(Res("font.ttf.cpt"), font));
  ASSERT_GE(font.size(), 4u);
  EXPECT_EQ(font[0], 0);
  EXPECT_EQ(font[1], 1) << "a TrueType font";
  ASSERT_TRUE(ReadSealed(Res("en.xml.cpt"), en));
  std::string xml(en.begin(), en.end());
  for (const char* key : {"font_name", "startfont_name", "font_y", "font_scale", "play_now"})
    EXPECT_NE(xml.find(std::string("<key>") + key + "</key><string>"), std::string::npos) << key << " right before its string";
  ASSERT_TRUE(ReadSealed(Res("la.txt.cpt"), la));
  EXPECT_FALSE(ReadList(la, "Leaderboard").empty());
  EXPECT_FALSE(ReadList(la, "Achievement").empty());
}

TEST_F(AssetTree, PicturesAndSoundsInTheirForms) {
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(fs::exists(Res("play_background" + std::to_string(i) + ".jpg.cpt"))) << "play background " << i;
  for (const char* b : {"main_background.jpg", "main_background_l.jpg", "choose_background.jpg",
                        "choose_background_l.jpg", "start_background.jpg", "share"}) {
    Bytes jpg;
    Picture p;
    ASSERT_TRUE(ReadSealed(Res(std::string(b) + ".cpt"), jpg)) << b;
    EXPECT_TRUE(DecodeJpeg(jpg, p)) << b;
  }
  for (const char* wav : {"click.wav", "slide.wav", "hit.wav"}) {
    Bytes d;
    ASSERT_TRUE(ReadFile(Res(wav), d)) << wav << " is read plain";
    ASSERT_GT(d.size(), 44u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF") << wav;
  }
  for (const char* mp3 : {"victory.mp3", "background1.mp3"}) {
    Bytes d;
    ASSERT_TRUE(ReadFile(Res(mp3), d)) << mp3;
    ASSERT_GT(d.size(), 1000u);
    EXPECT_TRUE(d[0] == 0xff && (d[1] & 0xe0) == 0xe0) << mp3 << " starts with an MPEG frame";
  }
}

TEST_F(AssetTree, MakingAgainGivesTheSameBytes) {
  const fs::path maker = fs::path(AssetsDir()).parent_path() / "tools/assetmaker/vestro-assetmaker";
  ASSERT_TRUE(fs::exists(maker)) << maker;
  const fs::path tmp = fs::temp_directory_path() / ("vestro-assets-" + std::to_string(::getpid()));
  const std::string cmd = maker.string() + " --manifest " + std::string(BuildSettings::kSourceDir) +
                          "/tools/assets/manifest.txt --out " + (tmp / "Resources").string() + " --jobs 4";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int compared = 0;
  for (const auto& l : *index_) {
    if (l.kind != "file") continue;
    Bytes a, b;
    ASSERT_TRUE(ReadFile(Res(l.name), a)) << l.name;
    ASSERT_TRUE(ReadFile((tmp / "Resources" / l.name).string(), b)) << l.name << " is made again";
    EXPECT_TRUE(a == b) << l.name << " has the same bytes";
    ++compared;
  }
  EXPECT_GT(compared, 100);
  fs::remove_all(tmp);
}

// A grid of one sheet's frames, written under the build folder for a look.
TEST_F(AssetTree, SheetScreenshot) {
  for (const char* sheet : {"ui_title", "ui_play"}) {
    Bytes plist, png;
    ASSERT_TRUE(ReadSealed(Res(std::string(sheet) + ".plist.cpt"), plist));
    ASSERT_TRUE(ReadSealed(Res(std::string(sheet) + ".png.cpt"), png));
    std::map<std::string, PlistFrame> frames;
    int tw, th;
    Picture tex;
    ASSERT_TRUE(ParsePlist(plist, frames, tw, th) && DecodePng(png, tex));
    const int cell = 160, cols = 10, rows = int(frames.size() + cols - 1) / cols;
    Picture shot;
    shot.width = cols * cell;
    shot.height = rows * cell;
    shot.pixels.assign(size_t(shot.width) * shot.height * 4, 0);
    for (size_t i = 0; i < shot.pixels.size(); i += 4) {
      shot.pixels[i] = 60; shot.pixels[i + 1] = 64; shot.pixels[i + 2] = 72; shot.pixels[i + 3] = 255;
    }
    int k = 0;
    for (const auto& [name, f] : frames) {
      // Each frame at its source size, scaled down to fit its cell, placed by its offset.
      const float scale = std::min(1.0f, float(cell - 8) / float(std::max(f.sw, f.sh)));
      const int cx = (k % cols) * cell + cell / 2, cy = (k / cols) * cell + cell / 2;
      const float left = cx - f.sw * scale / 2 + (f.sw - f.w) / 2.0f * scale + f.ox * scale;
      const float top = cy - f.sh * scale / 2 + (f.sh - f.h) / 2.0f * scale - f.oy * scale;
      for (int y = 0; y < int(f.h * scale); ++y)
        for (int x = 0; x < int(f.w * scale); ++x) {
          int sx = f.x + int(x / scale), sy = f.y + int(y / scale);
          const uint8_t* s = &tex.pixels[(size_t(sy) * tex.width + sx) * 4];
          int dx = int(left) + x, dy = int(top) + y;
          if (dx < 0 || dy < 0 || dx >= shot.width || dy >= shot.height) continue;
          uint8_t* d = &shot.pixels[(size_t(dy) * shot.width + dx) * 4];
          for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
        }
      ++k;
    }
    Bytes out;
    ASSERT_TRUE(EncodePng(shot, out));
    const fs::path dir = fs::path(AssetsDir()).parent_path() / "screenshots";
    fs::create_directories(dir);
    std::ofstream(dir / (std::string("tools_sheet_") + sheet + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    EXPECT_TRUE(fs::exists(dir / (std::string("tools_sheet_") + sheet + ".png")));
  }
}

}  // namespace
