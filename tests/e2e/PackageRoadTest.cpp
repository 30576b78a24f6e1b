// The roads to a picture other than a shipped one: the daily puzzle from the
// title, a package from the shop (the asset maker's server tree on the loopback
// server), and an own picture made from a photo through the browser and the
// crop. Each is played to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GData.h"
#include "engine/io/Image.h"
#include "screens/CChooseImageScene.h"
#include "screens/CDailyPuzzle.h"
#include "screens/CLevelScene.h"
#include "screens/CPackageNode.h"
#include "screens/CPackageScene.h"
#include "screens/CShopNode.h"
#include "screens/CShopScene.h"
#include "shell/CMainScene.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/Roads.h"
#include "tests/support/TempDir.h"
#include "ui/CMenuItemFrame.h"

namespace {

// The shop entry, the tile on the package screen and the level screen's package are all matched
// against this exact name.
constexpr const char* kShopPackage = "Birds";

// A landscape photo of bands of colour, written as PNG.
bool WritePhoto(const std::string& path)
{
    const int w = 480, h = 320;
    // Three bytes a pixel with no padding between rows, so 480 by 320 takes 460800 bytes.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
            // The product is taken before the division, so integer arithmetic still gives a ramp:
            // red goes from 60 at x 0 to 239 at x 479. Green falls the same way, from 200 in row 0
            // to 61 in row 319.
            p[0] = static_cast<unsigned char>(60 + 180 * x / w);
            p[1] = static_cast<unsigned char>(200 - 140 * y / h);
            // Blue alternates in squares of 40 pixels: 90 at (0, 0), 220 at (40, 0) and 90 again
            // at (40, 40).
            p[2] = static_cast<unsigned char>((x / 40 + y / 40) % 2 ? 220 : 90);
        }
    ve::Image image;
    // The pixels are moved into the image, so px must not be used after this. When the image
    // refuses them, no file is written.
    return image.initWithPixels(std::move(px), w, h, ve::PixelFormat::RGB888) && image.saveToFile(path);
}

TEST(PackageRoad, DailyPuzzleFromTheTitleToTheShop)
{
    testsupport::TempDir data;
    e2e_test::RunFreshProcess("daily", data.path(), [](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        // The cast gives null for a missing tile and for one of another class, and the check below
        // stops the run for both.
        auto* tile = dynamic_cast<CDailyPuzzle*>(run.RunningAs<CMainScene>()->GetDailyTile());
        if (tile == nullptr) run.Stop("the title shows no daily tile");
        // The tile exists before its picture does, so the null test must come before the
        // visibility test.
        run.FramesUntil([tile] { return tile->GetPicture() != nullptr && tile->GetPicture()->isVisible(); }, 3000,
                        "today's daily picture");
        run.Shot("title-with-the-daily-picture");
        run.TapUntil(
            e2e_test::GameRun::CentreOnScreen(tile->GetPicture()),
            [&run] { return run.RunningAs<CLevelScene>() != nullptr; }, "the daily puzzle's level screen");
        CLevelScene* level = run.WaitFor<CLevelScene>("level-daily");
        // Only a part of the name is compared, so the package may carry more text around "Daily".
        EXPECT_NE(CGData::Instance().GetPackage().name.find("Daily"), std::string::npos)
            << "the daily puzzle is the current package";
        e2e_test::PlaySmallestToTheWinAndNext(run, level, 0);
        // Next leads to the shop here, while after a shop package's picture it leads to that
        // package's next picture.
        run.WaitFor<CShopScene>("shop-after-the-daily-puzzle");
    });
}

TEST(PackageRoad, PackageFromTheShopInstalledAndPlayed)
{
    testsupport::TempDir data;
    e2e_test::RunFreshProcess("shop", data.path(), [](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CPackageScene* packages = e2e_test::TitleToPackages(run, 0);
        CPackageNode* more = nullptr;
        // This tile stands among the packages but opens the shop, so OpenPackage, which waits for
        // a level screen, cannot be used for it.
        for (CPackageNode* tile : packages->GetTiles())
            if (tile->GetPackage().name == "@More Puzzles") more = tile;
        if (more == nullptr) run.Stop("no More Puzzles tile");
        run.TapUntil(
            e2e_test::GameRun::OnScreen(more), [&run] { return run.RunningAs<CShopScene>() != nullptr; }, "the shop");
        CShopScene* shop = run.WaitFor<CShopScene>("shop");
        CShopNode* entry = nullptr;
        for (CShopNode* node : shop->GetNodes())
            if (node->GetPackage().name == kShopPackage) entry = node;
        if (entry == nullptr) run.Stop(std::string("the shop lists no ") + kShopPackage);
        // The data folder is new, so the package must not be installed yet. An entry in another
        // state would make the download below prove nothing.
        if (entry->GetState() != CShopNode::kStateDownload) run.Stop("the entry offers no download");
        run.TapItem("SDownload", entry);
        // The state is polled on the same node, so the shop must keep its entries while the
        // download runs.
        run.FramesUntil([entry] { return entry->GetState() == CShopNode::kStateDownloaded; }, 3000,
                        "the package to be downloaded and installed");
        run.Frames(20);
        run.Shot("shop-installed");
        run.BackKey();
        // The package screen is fetched again after the shop, so that the search for the new tile
        // runs on the screen now showing.
        packages = run.WaitFor<CPackageScene>("packages-with-the-new-package");
        CLevelScene* level = e2e_test::OpenPackage(run, packages, kShopPackage, "level-new-package");
        EXPECT_EQ(level->GetPackage().name, kShopPackage);
        const int picture = e2e_test::PlaySmallestToTheWinAndNext(run, level, 0);
        CLevelScene* next = run.WaitFor<CLevelScene>("next-picture");
        // The picture number was read before the game began, so after picture 1 the level screen
        // must stand on picture 2.
        EXPECT_EQ(next->GetCurrent(), picture + 1);
    });
}

TEST(PackageRoad, OwnPictureThroughTheBrowserAndTheCropPlayed)
{
    testsupport::TempDir data;
    const std::string photo = data.file("holiday.png");
    // The assertion stands outside the run, so a photo that cannot be written ends the test before
    // the game is started.
    ASSERT_TRUE(WritePhoto(photo));
    e2e_test::RunFreshProcess("own", data.path(), [&photo](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CPackageScene* packages = e2e_test::TitleToPackages(run, 0);
        CLevelScene* level = e2e_test::OpenPackage(run, packages, "OwnPicture", "level-own-pictures");
        if (level->GetAddItem() == nullptr) run.Stop("the own pictures' level screen has no add item");
        // The browser asks the phone's picture chooser; the host answers with the photo.
        run.host().setChosenImage(photo);
        // The photo has to be set before this tap, because the tap is what makes the game ask for
        // one.
        run.TapUntil(
            e2e_test::GameRun::CentreOnScreen(level->GetAddItem()),
            [&run] { return run.RunningAs<CChooseImageScene>() != nullptr; }, "the crop screen");
        CChooseImageScene* crop = run.WaitFor<CChooseImageScene>("crop");
        if (crop->GetChooseItem() == nullptr) run.Stop("the crop screen has no Choose");
        run.Tap(e2e_test::GameRun::CentreOnScreen(crop->GetChooseItem()));
        // The crop leads to a level screen again. The pointer is replaced, since the one from
        // before the crop need not be the screen that shows now.
        level = run.WaitFor<CLevelScene>("level-own-picture-made");
        // The folder started without own pictures, so a count of one already proves that the crop
        // made one.
        EXPECT_GE(level->GetPackage().count, 1) << "the new own picture";
        e2e_test::PlaySmallestToTheWinAndNext(run, level, 0);
        run.Frames(60);
        run.Shot("after-next");
    });
}

}  // namespace
