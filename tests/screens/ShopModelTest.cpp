// The shop's rules without a screen: what is listed with which offer, the title
// filter, the download percent, the package-archive rule, the thumbnail atlases
// and the grid slots.
#include <gtest/gtest.h>

#include "data/PackageData.h"
#include "engine/io/Image.h"
#include "engine/scene/Sprite.h"
#include "framework/files/PackageWriter.h"
#include "screens/CPackageArchive.h"
#include "screens/CPackageGridLayout.h"
#include "screens/CShopList.h"
#include "screens/CThumbnailAtlases.h"
#include "tests/screens/ShopTestSupport.h"
#include "tests/support/ZipFixture.h"

using shop_test::ServerEntry;
using shop_test::ShopFixture;

namespace {

// Writes pictures 1..count of a downloaded package as the catalogue expects them.
void WritePictures(const std::string& folder, int count)
{
    // These are the full-size pictures alone, with no small copies and no thumbnail. The tests
    // below still take such a folder for a complete package, so completeness rests on files 1 to
    // count.
    testsupport::MakeDir(folder);
    for (int n = 1; n <= count; ++n) {
        // The content is a single byte and not a real picture, which is enough because the list
        // tests never decode it. A failed ASSERT in a helper leaves the helper alone, so the
        // calling test would run on with a partly filled folder.
        ASSERT_TRUE(PackageWriter::WriteEnciphered(folder + "/" + std::to_string(n) + ".jpg.cpt", {'x'}));
    }
}

// A JPEG picture of w x h pixels (the info pictures are JPEG).
void WriteJpeg(const std::string& path, int w, int h)
{
    ve::Image image;
    // Four bytes per pixel for RGBA8888. The cast comes first so that the whole product is
    // computed in size_t and not in int.
    ASSERT_TRUE(
        image.initWithPixels(std::vector<unsigned char>(size_t(w) * h * 4, 180), w, h, ve::PixelFormat::RGBA8888));
    std::vector<unsigned char> jpeg;
    ASSERT_TRUE(image.encodeJPEG(jpeg));
    ASSERT_TRUE(testsupport::WriteRaw(path, jpeg));
}

// A catalogue joined from several lists may hold a name twice.
struct ListWithRepeats : CPackageData {
    // Pushes straight onto the inherited list with no look at the names already there, so the
    // order of the calls is the list order and a repeated name stays twice.
    void Append(const PackageInfo& info) { entries_.push_back(info); }
};

}  // namespace

class shop_List : public ShopFixture {};

// Two steps that build on each other: Listed() joins the server's entries with the installed
// catalogue, the trash and the device's folders, and may add to the installed catalogue; OfferOf()
// is then asked against that changed catalogue. Older (3 on the server, 2 installed) gives an
// update, Same (2 and 2) counts as downloaded, and Trashed drops out of the list.
TEST_F(shop_List, OffersFollowTheInstalledCatalogue)
{
    // The pictures must be on the device before Listed() runs, because they alone make it enter
    // Lost into the installed catalogue.
    WritePictures(X() + "Lost", 3);
    ListWithRepeats server;
    CLocalPackageData installed;
    server.Add(ServerEntry("Absent", 1, 4));
    server.Add(ServerEntry("Older", 3, 4));
    server.Add(ServerEntry("Same", 2, 4));
    server.Add(ServerEntry("Trashed", 1, 4));
    server.Add(ServerEntry("Lost", 1, 3));  // all pictures on the device, catalogue entry lost
    PackageInfo shipped = ServerEntry("Shipped", 1, 4);
    // This location is what makes IsBuiltIn() true for an entry.
    shipped.location = "memory";
    server.Add(shipped);
    server.Append(ServerEntry("Shipped", 9, 4));  // a later list's entry of the same name
    installed.Add(ServerEntry("Older", 2, 4));
    installed.Add(ServerEntry("Same", 2, 4));
    CTrashPackageData* trash = CTrashPackageData::Instance();
    trash->Add(ServerEntry("Trashed", 1, 4));

    bool added = false;
    // Passes installed to be changed: Lost has pictures 1 to 3 and a count of 3, so it is added
    // there and the flag reports it.
    const std::list<PackageInfo> listed = CShopList::Listed(server, installed, *trash, &added);
    std::vector<std::string> names;
    for (const PackageInfo& e : listed) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Absent", "Older", "Same", "Lost", "Shipped"}));
    EXPECT_EQ(listed.back().version, 9) << "a repeated name is listed once, at its first place, by its newest entry";
    EXPECT_FALSE(listed.back().IsBuiltIn());
    EXPECT_TRUE(added) << "the package whose pictures are all there enters the catalogue";
    // Stops the test here if the entry is missing, since the offers below expect Lost to be in the
    // catalogue already.
    ASSERT_NE(installed.Find("Lost"), nullptr);

    const struct {
        const char* name;
        CShopList::Offer offer;
    } cases[] = {{"Absent", CShopList::kDownload},
                 {"Older", CShopList::kUpdate},
                 {"Same", CShopList::kDownloaded},
                 {"Lost", CShopList::kDownloaded},
                 {"Shipped", CShopList::kDownload}};
    for (const auto& c : cases) {
        const PackageInfo* entry = server.Find(c.name);
        // Starts as true so that the check below proves OfferOf() resets the flag. It ends false
        // for Lost too, which Listed() has already entered.
        bool enteredNow = true;
        EXPECT_EQ(CShopList::OfferOf(*entry, installed, &enteredNow), c.offer) << c.name;
        EXPECT_FALSE(enteredNow) << c.name;
    }
}

// The higher version wins wherever it stands in the list, and the built-in flag decides between
// equal versions. Each pair that mixes a shipped and a newer or equal server entry is tried in
// both orders, so a rule that just keeps the first or the last entry would fail.
TEST_F(shop_List, OfANameTheNewestEntryIsKeptAndOfEqualOnesTheShipped)
{
    auto entry = [](int version, bool shipped) {
        PackageInfo info = ServerEntry("Sea_and_Sky", version, 12);
        if (shipped) info.location = "memory";
        return info;
    };
    const struct {
        const char* what;
        std::vector<PackageInfo> entries;  // in list order
        int version;
        bool shipped;
    } cases[] = {
        {"shipped 1, server 2", {entry(1, true), entry(2, false)}, 2, false},
        {"server 2, shipped 1", {entry(2, false), entry(1, true)}, 2, false},
        {"shipped 1, server 1", {entry(1, true), entry(1, false)}, 1, true},
        {"server 1, shipped 1", {entry(1, false), entry(1, true)}, 1, true},
        {"server 3, server 2", {entry(3, false), entry(2, false)}, 3, false},
        {"shipped 2, server 1", {entry(2, true), entry(1, false)}, 2, true},
    };
    for (const auto& c : cases) {
        ListWithRepeats server;
        for (const PackageInfo& e : c.entries) server.Append(e);
        CLocalPackageData installed;
        // A null flag is allowed when the caller does not need to know whether a package was
        // entered.
        const std::list<PackageInfo> listed =
            CShopList::Listed(server, installed, *CTrashPackageData::Instance(), nullptr);
        // Must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(listed.size(), 1u) << c.what;
        EXPECT_EQ(listed.front().version, c.version) << c.what;
        EXPECT_EQ(listed.front().IsBuiltIn(), c.shipped) << c.what;
    }
}

// OfferOf() does the same folder check as Listed(), so a package can enter the catalogue without
// the list being built first. With pictures 1 and 2 on the device, a count of 2 is complete, while
// a count of 3 lacks 3.jpg.cpt, gives a download and leaves the catalogue empty.
TEST_F(shop_List, AnUnlistedCompletePackageIsEnteredWhenItsOfferIsAsked)
{
    WritePictures(X() + "Birds", 2);
    CLocalPackageData installed;
    bool added = false;
    EXPECT_EQ(CShopList::OfferOf(ServerEntry("Birds", 1, 2), installed, &added), CShopList::kDownloaded);
    EXPECT_TRUE(added);
    // A second, empty catalogue is needed because the first one now lists Birds, and the missing
    // picture has to be judged without that entry.
    CLocalPackageData none;
    EXPECT_EQ(CShopList::OfferOf(ServerEntry("Birds", 1, 3), none, &added), CShopList::kDownload)
        << "a picture missing";
    EXPECT_EQ(none.Size(), 0);
}

// True means hidden. The expected matches show the text that is searched: the name in lower case
// with spaces for underscores, then the count straight after an opening bracket. So "t a" is found
// across the two words of Abstract_Art, and "art(" and "24" are found at its end. An empty filter
// hides nothing, and @More and the empty name stay visible whatever is typed.
TEST(shop_Filter, TitleContainsTheLoweredText)
{
    const struct {
        const char* name;
        int count;
        const char* filter;
        bool hidden;
    } cases[] = {
        {"Abstract_Art", 24, "ab", false},  {"Birds", 20, "ab", true},
        {"Abstract_Art", 24, "24", false},  {"Abstract_Art", 24, "art(", false},
        {"Abstract_Art", 24, "t a", false}, {"Birds", 20, "", false},
        {"@More", 1, "zz", false},          {"", 0, "zz", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CShopList::IsFiltered(ServerEntry(c.name, 1, c.count), c.filter), c.hidden)
            << c.name << " / " << c.filter;
    }
}

// An expected size of 0 or -1 counts as unknown and the listed size takes its place: 500000 of
// 1000000 is 50. If that is not positive either, the result is 0 and nothing is divided by it. The
// last case needs 64-bit arithmetic, as 3000000000 is already beyond a 32-bit int before it is
// multiplied by 100.
TEST(shop_Percent, ExpectedSizeElseListedSizeElseZero)
{
    const struct {
        int64_t expected, received;
        int listed;
        int percent;
    } cases[] = {{2000000, 500000, -1, 25}, {-1, 500000, 1000000, 50}, {0, 500000, 1000000, 50},
                 {-1, 500000, -1, 0},       {-1, 500000, 0, 0},        {3000000000LL, 3000000000LL, -1, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(CShopList::Percent(c.expected, c.received, c.listed), c.percent)
            << c.expected << " " << c.received << " " << c.listed;
    }
}

// One bad name refuses the whole list, and so does an empty list. The folder is compared with its
// slash, so BirdsX and a bare Birds do not pass. Inside the folder, records, saves, deeper
// folders, parent steps and backslashes are refused, which keeps an unpacked archive from
// overwriting the player's files or writing outside the package.
TEST(shop_Archive, OnlyThePackagesOwnPicturesMayBeUnpacked)
{
    using Names = std::vector<std::string>;
    const struct {
        Names names;
        bool installable;
    } cases[] = {
        {{"Birds/", "Birds/1.jpg.cpt", "Birds/s1.jpg.cpt", "Birds/thumb.jpg.cpt"}, true},
        {{"Birds/1.jpg.cpt"}, true},
        {{}, false},
        {{"Birds/1.jpg.cpt", "Cities/1.jpg.cpt"}, false},
        {{"BirdsX/1.jpg.cpt"}, false},
        {{"Birds"}, false},
        {{"save.dat"}, false},
        {{"OwnPicture/1.zjg"}, false},
        {{"Birds/save.dat"}, false},
        {{"Birds/0_0_3_1.sav"}, false},
        {{"Birds/sub/0_0_3_1.sav"}, false},
        {{"Birds/../save.dat"}, false},
        {{"Birds/a\\b"}, false},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& n : c.names) joined += n + " ";
        EXPECT_EQ(CPackageArchive::IsInstallable("Birds", c.names), c.installable) << joined;
    }
}

// Check() reads the entry names from the file and applies the same rule to them. A file that is no
// archive and a file that does not exist both give false, just as a forbidden entry does.
TEST(shop_Archive, ReadsTheNamesOfAnArchiveFile)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::WriteZip(dir.file("ok.zip"), {{"Birds/", ""}, {"Birds/1.jpg.cpt", "x"}}));
    ASSERT_TRUE(testsupport::WriteZip(dir.file("bad.zip"), {{"Birds/1.jpg.cpt", "x"}, {"save.dat", "y"}}));
    ASSERT_TRUE(dir.write("text.zip", "not an archive"));
    EXPECT_TRUE(CPackageArchive::Check("Birds", dir.file("ok.zip")));
    EXPECT_FALSE(CPackageArchive::Check("Birds", dir.file("bad.zip")));
    EXPECT_FALSE(CPackageArchive::Check("Birds", dir.file("text.zip")));
    EXPECT_FALSE(CPackageArchive::Check("Birds", dir.file("missing.zip")));
}

class shop_Atlases : public ShopFixture {
protected:
    // The full path is also the key: Queue(), CreateSprite() and HasFailed() must be given the
    // same string for one picture.
    std::string Pic(const std::string& name) const { return dir.file(name); }
};

// Two pictures of 40 x 40 cannot share a 64 x 64 atlas, since 40 + 40 = 80 is too much in either
// direction. Asking for a loads one atlas and leaves b in the queue; asking for b then loads the
// second.
TEST_F(shop_Atlases, AFullAtlasPassesThePictureToTheNext)
{
    WriteJpeg(Pic("a.jpg"), 40, 40);
    WriteJpeg(Pic("b.jpg"), 40, 40);
    CThumbnailAtlases atlases(64, 64);
    atlases.Queue(Pic("a.jpg"));
    atlases.Queue(Pic("b.jpg"));
    ve::Sprite* a = atlases.CreateSprite(Pic("a.jpg"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlases.AtlasCount(), 1u) << "one batch: b did not fit and waits";
    EXPECT_EQ(atlases.PendingCount(), 1u);
    EXPECT_NE(atlases.CreateSprite(Pic("b.jpg")), nullptr) << "refused by a full atlas is not a bad picture";
    EXPECT_EQ(atlases.AtlasCount(), 2u);
    EXPECT_FALSE(atlases.HasFailed(Pic("b.jpg")));
}

// A picture is judged bad when even an empty atlas refuses it. Refusal by an atlas that already
// holds something proves nothing, because the cause may be lack of room, so the picture gets
// another try.
TEST_F(shop_Atlases, ABadPictureIsDroppedAndRemembered)
{
    WriteJpeg(Pic("a.jpg"), 40, 40);
    WriteJpeg(Pic("huge.jpg"), 100, 100);  // larger than an atlas
    WriteJpeg(Pic("c.jpg"), 20, 20);
    WriteJpeg(Pic("d.jpg"), 40, 40);
    WriteJpeg(Pic("e.jpg"), 40, 40);
    CThumbnailAtlases atlases(64, 64);
    for (const char* name : {"a.jpg", "missing.jpg", "huge.jpg", "c.jpg", "d.jpg", "e.jpg"}) atlases.Queue(Pic(name));

    ASSERT_NE(atlases.CreateSprite(Pic("a.jpg")), nullptr);
    // The missing picture stopped the first atlas; the next, empty one refuses it: bad.
    EXPECT_EQ(atlases.CreateSprite(Pic("missing.jpg")), nullptr);
    EXPECT_TRUE(atlases.HasFailed(Pic("missing.jpg")));
    EXPECT_TRUE(atlases.HasFailed(Pic("huge.jpg")));
    EXPECT_NE(atlases.CreateSprite(Pic("c.jpg")), nullptr) << "the pictures after the bad ones still load";
    const size_t atlasesSoFar = atlases.AtlasCount();
    const size_t pendingSoFar = atlases.PendingCount();
    // d and e are 40 wide and cannot share an atlas, so something is still waiting here. With an
    // empty queue the counts below could not change, and the checks would prove nothing.
    ASSERT_GT(pendingSoFar, 0u);
    EXPECT_EQ(atlases.CreateSprite(Pic("missing.jpg")), nullptr);
    EXPECT_EQ(atlases.CreateSprite(Pic("never-queued.jpg")), nullptr);
    EXPECT_EQ(atlases.AtlasCount(), atlasesSoFar) << "asking for a failed or unknown key loads nothing more";
    EXPECT_EQ(atlases.PendingCount(), pendingSoFar);
}

// Bad pictures leave the queue and the empty atlas is not kept, so LoadNext() returns false and a
// caller that loops on it comes to an end.
TEST_F(shop_Atlases, OnlyBadPicturesGiveNoAtlas)
{
    CThumbnailAtlases atlases(64, 64);
    atlases.Queue(Pic("missing1.jpg"));
    atlases.Queue(Pic("missing2.jpg"));
    EXPECT_FALSE(atlases.LoadNext());
    EXPECT_EQ(atlases.AtlasCount(), 0u);
    EXPECT_EQ(atlases.PendingCount(), 0u);
    EXPECT_FALSE(atlases.LoadNext()) << "nothing left";
}

// The positions lie on a plane twice the given size, 960 x 640 in landscape, with 4 columns there
// and 3 in portrait, and rows 330 apart. Landscape slot 8 is column 0 of row 2: 415 - 2 x 330 =
// -245. In portrait a column is 640 / 3 wide: kTruncated cuts it to 213 and its half to 106, so
// slot 1 stands at 106 + 213 = 319, while kExact keeps the fractions.
TEST(shop_Grid, SlotsAndScrollBounds)
{
    const CPackageGridLayout shopLandscape(true, 480, 320, 0, 0, CPackageGridLayout::kTruncated);
    const CPackageGridLayout shopPortrait(false, 320, 480, 0, 0, CPackageGridLayout::kTruncated);
    const CPackageGridLayout trashPortrait(false, 320, 480, 0, 0, CPackageGridLayout::kExact);
    const CPackageGridLayout trashLandscape(true, 480, 320, 0, 0, CPackageGridLayout::kExact);
    const struct {
        const CPackageGridLayout* layout;
        int slot;
        float x, y;
    } slots[] = {
        {&shopLandscape, 0, 120, 415},       {&shopLandscape, 3, 840, 415},       {&shopLandscape, 8, 120, -245},
        {&shopPortrait, 0, 106, 735},        {&shopPortrait, 1, 319, 735},        {&shopPortrait, 5, 532, 405},
        {&trashPortrait, 0, 106.6667f, 735}, {&trashPortrait, 2, 533.3333f, 735}, {&trashPortrait, 3, 106.6667f, 405},
        {&trashLandscape, 1, 360, 415},
    };
    for (const auto& s : slots) {
        const ve::Vec2 p = s.layout->SlotPosition(s.slot);
        // The exact layout yields thirds, written here to four decimals, so x gets a tolerance;
        // the y values are whole numbers.
        EXPECT_NEAR(p.x, s.x, 0.01f) << "slot " << s.slot;
        EXPECT_FLOAT_EQ(p.y, s.y) << "slot " << s.slot;
    }
    // The bounds fit whole rows times 330. Landscape counts 9 / 4 = 2 rows, and 8 / 4 gives the
    // same 660. Portrait takes one row off, as its screen is taller: 9 / 3 - 1 = 2 rows, 4 / 3 - 1
    // = 0, and an empty list is held at 0 instead of going negative.
    EXPECT_FLOAT_EQ(shopLandscape.ScrollBound(9), 660.0f);
    EXPECT_FLOAT_EQ(shopLandscape.ScrollBound(8), 660.0f);
    EXPECT_FLOAT_EQ(shopPortrait.ScrollBound(9), 660.0f);
    EXPECT_FLOAT_EQ(trashPortrait.ScrollBound(4), 0.0f);
    EXPECT_FLOAT_EQ(trashLandscape.ScrollBound(4), 330.0f);
    EXPECT_FLOAT_EQ(shopPortrait.ScrollBound(0), 0.0f);
    // The targets fit six rows beyond those scrolled away: 6 x 4 = 24 in landscape, and (700 / 330
    // + 6) x 3 = 24 in portrait. A pull below zero counts as no scroll.
    EXPECT_EQ(shopLandscape.BuildTarget(0), 24);
    EXPECT_EQ(shopLandscape.BuildTarget(-50), 24);
    EXPECT_EQ(shopPortrait.BuildTarget(700), 24) << "scrolled two rows: 8 rows of 3";
    EXPECT_EQ(shopLandscape.ListHeight(), 580);
    EXPECT_EQ(shopPortrait.ListHeight(), 900);
}
