// The maker's other apps: the more-apps screen and the cross-promotion start
// screen, over promoted-app lists of 0, 1, 4 and 9 apps.
#include <gtest/gtest.h>

#include "engine/io/Image.h"
#include "engine/scene/Sprite.h"
#include "framework/files/PackageWriter.h"
#include "screens/CIconWithLabel.h"
#include "screens/CMoreScene.h"
#include "screens/CStartScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ShopTestSupport.h"
#include "ui/CTTFLabel.h"

using Korvo::CPushAppList;
using shop_test::ShopFixture;

namespace {

// Uses EXPECT and not ASSERT because the function returns a value, and a gtest ASSERT compiles
// only in a function that returns void.
PackageWriter::Bytes IconPng(int size)
{
    ve::Image image;
    std::vector<unsigned char> pixels(size_t(size) * size * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 40;
        // i moves in steps of 4, so i % 100 is at most 96 and the sum stays between 120 and 216,
        // within one byte.
        pixels[i + 1] = static_cast<unsigned char>(120 + i % 100);
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    EXPECT_TRUE(image.initWithPixels(std::move(pixels), size, size, ve::PixelFormat::RGBA8888));
    std::vector<unsigned char> png;
    EXPECT_TRUE(image.encodePNG(png));
    return png;
}

}  // namespace

class shop_PromotedApps : public ShopFixture {
protected:
    void TearDown() override
    {
        // The list is one shared instance that outlives the test, so it has to be reset here or
        // the next test would start with this test's apps. It is done before the base class tears
        // down.
        CPushAppList::Instance()->Load("", nullptr);  // the shipped list again
        ShopFixture::TearDown();
    }
    // Makes the promoted-app list one of `count` apps "com.maker.<prefix>app<k>"
    // with 100-unit icons (the first `withoutIcon` have none). The list's icon
    // atlas keeps the icons of earlier lists, so each test takes its own prefix.
    void UseApps(int count, int withoutIcon = 0, const std::string& prefix = "")
    {
        // The list is built the way the game reads it: an XML text and the icon files in one
        // package, enciphered as a whole and loaded from a folder.
        std::string xml = "<apps><Info><i version=\"1\"/></Info><en>";
        std::vector<PackageWriter::Entry> entries;
        for (int k = 0; k < count; ++k) {
            const std::string id = "com.maker." + prefix + "app" + std::to_string(k);
            // An app without an icon still gets its XML entry, with an empty icon name and no file
            // in the package, so it counts in the list that Load() returns.
            const std::string icon = k < withoutIcon ? "" : id + ".png";
            xml += "<i appid=\"" + id + "\" type=\"puzzle\" name=\" App \n" + std::to_string(k) +
                   "\" info=\"About app " + std::to_string(k) + "\" icon=\"" + icon + "\" image=\"\"/>";
            if (!icon.empty()) entries.emplace_back(icon, IconPng(100));
        }
        xml += "</en></apps>";
        entries.emplace_back("zzz.xml", PackageWriter::Bytes(xml.begin(), xml.end()));
        PackageWriter::Bytes plain;
        ASSERT_TRUE(PackageWriter::BuildPlain(entries, plain));
        testsupport::MakeDir(dir.file("pal"));
        ASSERT_TRUE(testsupport::WriteRaw(dir.file("pal/pal.pkg"), PackageWriter::Encipher(plain)));
        // Load() returns the number of apps read, which shows that the package was deciphered and
        // parsed before a test relies on it.
        ASSERT_EQ(CPushAppList::Instance()->Load(dir.file("pal/"), nullptr), count);
    }
};

// Rows are stacked downwards from 640 at 114 each, so row 1 covers 526 down to 412 with its icon's
// middle at 469. Both drags start at y = 506, inside that band but far to the right of the text.
TEST_F(shop_PromotedApps, MoreAppsRowsOpenTheStoreAcrossTheirWholeBand)
{
    CPushAppList* apps = CPushAppList::Instance();
    ASSERT_EQ(apps->Load("", nullptr), 4) << "the shipped list";
    auto* more = static_cast<CMoreScene*>(CMoreScene::Create(&callback, 0));
    Show(more);
    ASSERT_EQ(more->GetRows().size(), 4u);
    const int h = more->GetRowHeight();
    EXPECT_EQ(h, 114);
    EXPECT_EQ(more->GetTopY(), 640);
    EXPECT_FLOAT_EQ(more->GetRows()[1]->GetIcon()->getPosition().y, 640.0f - h - h / 2.0f);
    EXPECT_EQ(more->GetRows()[0]->GetLabel()->getString(), "(Ad)\n" + apps->GetItems()[0].GetName());
    EXPECT_FLOAT_EQ(more->GetScrollBound(), 0.0f) << "114 x 5 is less than the screen";
    Screenshot("more");

    const std::string id = apps->GetItems()[1].GetId();
    // This must come before the tap: the sent commands are collected, so the absence of the store
    // command can be checked only while no tap has sent it.
    EXPECT_TRUE(Drag(more, ve::Vec2(900, 640 - h - 20), ve::Vec2(900, 640 - h - 30)));
    EXPECT_FALSE(SentCommand("openstore\x01\x02" + id)) << "a move of 10 is a scroll";
    // A move of 3 across and 6 down is still a tap.
    EXPECT_TRUE(Drag(more, ve::Vec2(900, 640 - h - 20), ve::Vec2(903, 640 - h - 26)));
    EXPECT_TRUE(SentCommand("openstore\x01\x02" + id)) << "far right of the caption, at the icon's height";
    EXPECT_TRUE(SentCommand(Event("more", id, "1")));

    more->onKeyDown(ve::KeyCode::BACK);
    EXPECT_EQ(callback.lastId, CSceneMgr::kMainMenu);
}

// Eight apps with the first lacking an icon give 7 rows of 100. The bound counts one row more than
// there are, 8 x 100 - 640 = 160, as the 114 x 5 for four rows does above.
TEST_F(shop_PromotedApps, MoreAppsScrollsBetweenZeroAndTheBound)
{
    UseApps(8, 1, "scroll");
    auto* more = static_cast<CMoreScene*>(CMoreScene::Create(&callback, 0));
    Show(more);
    ASSERT_EQ(more->GetRows().size(), 7u) << "an app without icon gets no row";
    EXPECT_FLOAT_EQ(more->GetScrollBound(), 100.0f * 8 - 640);
    EXPECT_EQ(more->GetRows()[0]->GetDatum(), "com.maker.scrollapp1");
    // Dragging up by 800 overshoots the bound of 160. The second drag starts from there and goes
    // down by 500, far past zero, so both ends are tried.
    Drag(more, ve::Vec2(100, 100), ve::Vec2(100, 900));
    EXPECT_FLOAT_EQ(more->GetContainer()->getPosition().y, 160.0f) << "springs back to the bound";
    Drag(more, ve::Vec2(100, 600), ve::Vec2(100, 100));
    EXPECT_FLOAT_EQ(more->GetContainer()->getPosition().y, 0.0f);
}

// Calls the timer handler directly, so no time has to pass. With 9 apps there are two pages: two
// steps go 0, 1, 0 and a third leaves page 1 showing, with the strip moved left by 680. A single
// page stays where it is, and without apps the strip rests at 800.
TEST_F(shop_PromotedApps, StartScreenPagesFollowTheNumberOfApps)
{
    SetLandscape(false);
    const struct {
        int apps;
        int pages;
        bool featured;
    } cases[] = {{0, 0, false}, {1, 1, true}, {9, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apps);
        UseApps(c.apps);
        auto* start = new Korvo::CStartScene(&callback);
        start->autorelease();
        Show(start);
        EXPECT_EQ(static_cast<int>(start->GetIcons().size()), c.apps);
        EXPECT_EQ(start->GetPageLabel()->GetPageCount(), c.pages);
        EXPECT_EQ(start->GetFeaturedItem() != nullptr, c.featured);
        // Read before any step, as the position to which the strip must come back.
        const float firstX = start->GetStrip()->getPosition().x;
        start->onTime(Korvo::CStartScene::kTimerId);  // no pages: nothing to turn
        start->onTime(Korvo::CStartScene::kTimerId);
        EXPECT_FLOAT_EQ(start->GetStrip()->getPosition().x, c.pages == 0 ? 800.0f : firstX)
            << "two steps come back to the first page";
        if (c.apps == 9) {
            EXPECT_FLOAT_EQ(firstX, 120.0f);
            start->onTime(Korvo::CStartScene::kTimerId);
            EXPECT_EQ(start->GetPageLabel()->GetCurrentPage(), 1);
            EXPECT_FLOAT_EQ(start->GetStrip()->getPosition().x, 120.0f - 680.0f);
            Screenshot("start");
        }
    }
}

TEST_F(shop_PromotedApps, StartScreenSwipesAndTaps)
{
    SetLandscape(false);
    UseApps(9);
    auto* start = new Korvo::CStartScene(&callback);
    start->autorelease();
    Show(start);
    // Where the strip's first icon stands on the screen.
    const ve::Vec2 first = start->GetIcons()[0]->GetIcon()->convertToWorldSpace(ve::Vec2(50, 50));

    // The swipe turns no page, yet it still marks the screen as swiped, and that is what stops the
    // automatic paging in the next step.
    EXPECT_TRUE(Drag(start, first, first + ve::Vec2(60, 0)));
    EXPECT_EQ(start->GetPageLabel()->GetCurrentPage(), 0) << "a swipe right on the first page snaps back";
    EXPECT_FLOAT_EQ(start->GetStrip()->getPosition().x, 120.0f);
    EXPECT_TRUE(start->IsSwiped());
    start->onTime(Korvo::CStartScene::kTimerId);
    EXPECT_EQ(start->GetPageLabel()->GetCurrentPage(), 0) << "swiped: no more automatic paging";
    EXPECT_TRUE(Drag(start, first, first + ve::Vec2(-20, 0)));
    EXPECT_EQ(start->GetPageLabel()->GetCurrentPage(), 1);

    // The last swipe left page 1 showing; without this the tap would not land on app0.
    start->ShowPage(0);
    // One unit less than the 20 that turned the page above, so this still counts as a tap.
    EXPECT_TRUE(Drag(start, first, first + ve::Vec2(19, 0)));
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // c of "com" would become part of \x02.
    EXPECT_TRUE(SentCommand("openstore\x01\x02"
                            "com.maker.app0"));
    EXPECT_TRUE(SentCommand(Event("Ad", "Start-1", "com.maker.app0")));

    // Every step shows the next app as the featured one.
    const auto& infos = start->GetFeaturedInfos();
    const int shown = start->GetFeaturedIndex();
    // The featured app moves on at each step even though the swipe has stopped the paging. The
    // index is compared with the one read just before, because an earlier step has already moved
    // it, and it wraps to 0 after the last app.
    start->onTime(Korvo::CStartScene::kTimerId);
    const int next = (shown + 1) % static_cast<int>(infos.size());
    EXPECT_EQ(start->GetFeaturedIndex(), next);
    EXPECT_EQ(start->GetFeaturedItem()->GetNameLabel()->getString(),
              Korvo::CFeaturedItem::NameStr(infos[static_cast<size_t>(next)].name));
    EXPECT_EQ(start->GetFeaturedItem()->GetInfoLabel()->getString(), infos[static_cast<size_t>(next)].info);

    // Cleared so that the earlier tap on app0 cannot satisfy the checks below if app0 happens to
    // be the featured app.
    sent.clear();
    start->OnFeatured();
    const std::string featured = start->GetFeaturedInfos()[static_cast<size_t>(start->GetFeaturedIndex())].id;
    EXPECT_TRUE(SentCommand("openstore\x01\x02" + featured));
    EXPECT_TRUE(SentCommand(Event("Ad", "Featured", featured)));
    start->OnStart();
    EXPECT_EQ(callback.lastId, CSceneMgr::kStartGame);
}

// The name is cut at line breaks, each piece is trimmed, empty pieces are dropped and the rest is
// joined with one space. In "a\n \nb" the middle piece trims to nothing, so the result is "a b"
// with one space and not two. Spaces inside a piece stay.
TEST(shop_FeaturedName, OneLineOfTrimmedPieces)
{
    const struct {
        const char* name;
        const char* line;
    } cases[] = {{"Vestro Tiles", "Vestro Tiles"},
                 {" Vestro \n Tiles\t", "Vestro Tiles"},
                 {"\n\nTiles\r\n", "Tiles"},
                 {"", ""},
                 {"a\n \nb", "a b"}};
    for (const auto& c : cases) EXPECT_EQ(Korvo::CFeaturedItem::NameStr(c.name), c.line) << c.name;
}
