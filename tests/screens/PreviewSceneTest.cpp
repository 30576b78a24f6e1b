// The package preview: four pictures a page, the counter, every touch the
// next page wrapping to the first, and the hint in portrait only.
#include <string>

#include "data/GData.h"
#include "screens/CPreviewNode.h"
#include "screens/CPreviewScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/CTTFLabel.h"

namespace {

using namespace screens_test;

// Puts a package description into the shared CGData, shows the preview screen on it and reads the
// outcome from the scene graph. Package has to run before Preview, because the screen takes no
// package of its own. The recorder tells whether the screen asked to leave.
class PreviewSceneTest : public ScreenFixture {
protected:
    // A downloaded package of n small pictures.
    void Package(int n)
    {
        PackageInfo info;
        info.name = "Ten";
        info.location = "sdcard";
        info.count = n;
        MakeDir(X() + "Ten");
        for (int i = 1; i <= n; ++i) {
            // The red part is 25 * i, so ten pictures get ten shades from 25 to 250; the cast
            // would wrap an eleventh to 19. A failed write returns before the package is chosen.
            ASSERT_TRUE(WriteJpeg(X() + "Ten/" + std::to_string(i) + ".jpg", 60, 60, static_cast<unsigned char>(25 * i),
                                  120, 180));
        }
        CGData::Instance().SetPackage(info);
    }
    CPreviewScene* Preview()
    {
        auto* screen = new CPreviewScene(&recorder);
        screen->autorelease();
        return Show(screen);
    }
    static int Tiles(CPreviewScene* screen)
    {
        int tiles = 0;
        for (ve::Node* child : screen->GetPageLayer()->getChildren())
            tiles += dynamic_cast<CPreviewNode*>(child) ? 1 : 0;
        return tiles;
    }
    static bool HasHint(CPreviewScene* screen)
    {
        // The hint is known only by its exact place among the screen's direct children. If it
        // moves, change the point here too, or the landscape check passes without testing
        // anything.
        for (ve::Node* child : screen->getChildren()) {
            auto* sprite = dynamic_cast<ve::Sprite*>(child);
            if (sprite != nullptr && sprite != screen->GetBackground() && sprite->getPosition() == ve::Vec2(320, 140)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PreviewSceneTest, EveryTouchShowsTheNextFourAndWraps)
{
    Package(10);
    CPreviewScene* screen = Preview();
    struct Page {
        const char* counter;
        int tiles;
    };
    // The counter is read before each tap, so the fourth row shows the page after three taps: 4 +
    // 4 + 2 pictures, then the start again.
    for (const Page& page :
         {Page{"  (1-4) / 10", 4}, Page{"  (5-8) / 10", 4}, Page{"  (9-10) / 10", 2}, Page{"  (1-4) / 10", 4}}) {
        EXPECT_EQ(screen->GetCounter()->getString(), page.counter);
        EXPECT_EQ(Tiles(screen), page.tiles) << page.counter;
        Tap(480, 300);
    }
    EXPECT_EQ(recorder.count, 0);
    BackKey();
    EXPECT_EQ(recorder.id, CSceneMgr::kShop) << "back to the shop";
}

TEST_F(PreviewSceneTest, FourPicturesShowTheSamePageAndTheHintIsPortraitOnly)
{
    PackageInfo sea;
    sea.name = "Sea_and_Sky";
    sea.count = 12;
    sea.hd = 1;
    CGData::Instance().SetPackage(sea);
    CPreviewScene* screen = Preview();
    EXPECT_FALSE(HasHint(screen));
    Screenshot("preview");

    Package(4);
    screen = Preview();
    Tap(480, 300);
    EXPECT_EQ(screen->GetCounter()->getString(), "  (1-4) / 4");
    EXPECT_EQ(screen->GetPageStart(), 0);
    // Set before Preview builds the new screen; the fixture's SetUp turns it back to landscape.
    LandscapeSetting() = false;
    EXPECT_TRUE(HasHint(Preview()));
}

}  // namespace
