/*
 * Drives the photo crop screen by taps and strokes and checks the picture files, records and scene
 * results that follow. Test photos are painted by a rule that gives each region its own colour,
 * and the same rule, run backwards through turn, scale and window, predicts the saved pixels. The
 * fixture's callback collects the scene results and its boxes the messages, so both are cleared
 * before a new step is judged. The later tests cover the whole view, an unreadable file and
 * failing writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "engine/scene/Sprite.h"
#include "screens/CChooseImageScene.h"
#include "screens/CFileScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/PhotoSceneFixture.h"
#include "ui/CMenuItemFrame.h"

using namespace photo_test;

namespace {

// Reaches the buttons by screen position rather than by calling their handlers, so a disabled
// button really blocks the action. The file name, and the turn where there is one, must be in the
// current choice before the crop screen is created.
class photoCropScene : public PhotoSceneFixture {
protected:
    // The crop screen for the file and orientation now in the current choice.
    CChooseImageScene* Crop() { return Show(CChooseImageScene::Create(&callback)); }
    void TapChoose() { Tap(870, 100); }
    void TapWhole() { Tap(870, 180); }
};

// Bands along the photo's long side (the first eighth red, the last blue) and,
// between them, green on the first half of the short side and white on the other.
ve::Color4B BandsAndHalves(int x, int y, int w, int h)
{
    // A square counts as wide, so its bands run along x.
    const bool wide = w >= h;
    const int along = wide ? x : y, length = wide ? w : h;
    const int across = wide ? y : x, breadth = wide ? h : w;
    // For a 400 x 300 photo the red band covers x below 50 and the blue one x from 350. Between
    // them, y below 150 is green. The layout has no symmetry under turns or mirroring, so a wrong
    // turn shows in the colours.
    if (along < length / 8) return kRed;
    if (along >= length - length / 8) return kBlue;
    return across < breadth / 2 ? kGreen : kWhite;
}

// The colour at (x, y) of the photo of w x h drawn by `rule` once the decoder
// has turned it by the camera code (3 half turn, 6 clockwise, 8 counter-clockwise).
ve::Color4B Turned(int w, int h, int code, int x, int y)
{
    // Maps a pixel of the turned picture back to the stored one. For a clockwise turn of 400 x
    // 300, the new top left pixel (0, 0) comes from (0, 299), the old bottom left corner;
    // counter-clockwise it comes from (399, 0), the old top right.
    switch (code) {
    case 3: return BandsAndHalves(w - 1 - x, h - 1 - y, w, h);
    case 6: return BandsAndHalves(y, h - 1 - x, w, h);
    case 8: return BandsAndHalves(w - 1 - y, x, w, h);
    default: return BandsAndHalves(x, y, w, h);
    }
}

enum class View { kStart, kEnd, kWhole };

// The colour expected at pixel (px, py) of the saved 1200 x 1200 square: the
// turned photo fitted to a short side of 1200, then the window at the start or
// the end of its long side, or the whole picture squeezed.
ve::Color4B Expected(int w, int h, int code, View view, int px, int py)
{
    // A quarter turn exchanges width and height, so the scale and the long side must be worked out
    // from the turned size.
    const bool swaps = code == 6 || code == 8;
    const int tw = swaps ? h : w, th = swaps ? w : h;
    // For 300 x 400 the factor is 1200 / 300 = 4 and the long side becomes 1600. The end window
    // then starts at 1600 - 1200 = 400, and the whole view squeezes by 1600 / 1200.
    const double f = 1200.0 / std::min(tw, th);
    const int longSide = static_cast<int>(std::max(tw, th) * f);
    const int shift = view == View::kEnd ? longSide - 1200 : 0;
    const double squeeze = view == View::kWhole ? longSide / 1200.0 : 1.0;
    double fx = px, fy = py;
    // Only the long axis is shifted or squeezed; the short one already fills the square.
    if (tw > th)
        fx = px * squeeze + shift;
    else
        fy = py * squeeze + shift;
    // Dividing by the factor returns to photo pixels. In the end view above, py = 1124 becomes
    // (1124 + 400) / 4 = 381.
    return Turned(w, h, code, static_cast<int>(fx / f), static_cast<int>(fy / f));
}

}  // namespace

TEST_F(photoCropScene, ChosenPhotoBecomesTheSquareOfItsTurnAndWindow)
{
    struct Shape {
        const char* name;
        int w, h;
    } shapes[] = {{"portrait", 300, 400}, {"landscape", 400, 300}};
    for (const Shape& shape : shapes) {
        const std::string photo = WritePhoto(std::string(shape.name) + ".jpg", shape.w, shape.h, BandsAndHalves);
        for (int code : {3, 6, 8}) {
            // True when the turned photo is wider than high: codes 6 and 8 flip the shape, code 3
            // keeps it.
            const bool wide = (shape.w > shape.h) != (code != 3);
            for (View view : {View::kStart, View::kEnd, View::kWhole}) {
                const std::string what = std::string(shape.name) + ", code " + std::to_string(code) + ", view " +
                                         std::to_string(static_cast<int>(view));
                callback.ends.clear();
                Show(CFileScene::Create(&callback));
                // Stands in for the picker's reply, handing over the camera code and the path. The
                // crop screen below takes its photo from the choice this leaves behind, so a wrong
                // result here stops the test.
                Answer(Korvo::kEventImageChosen, static_cast<unsigned>(code), photo);
                ASSERT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kChooseImage, 0}})) << what;

                callback.ends.clear();
                CChooseImageScene* crop = Crop();
                ASSERT_NE(crop->GetPictureSprite(), nullptr) << what;
                // Crop units are half of the saved pixels: the long side of 1600 shows as 800, the
                // short side of 1200 as 600, the size of the window.
                EXPECT_EQ(crop->GetPictureRect().size.width, wide ? 800 : 600) << what << ": crop units";
                if (view == View::kWhole) {
                    TapWhole();
                    EXPECT_TRUE(crop->IsWholeView()) << what;
                } else {
                    // Far beyond the limit; Validate brings it back. Moving the
                    // picture right (or down) shows its start in the window.
                    const float d = view == View::kStart ? 1000.0f : -1000.0f;
                    // Screen y grows upwards, so showing the top of a tall photo means dragging it
                    // down, hence the minus.
                    Stroke({{480, 320}, wide ? ve::Vec2(480 + d, 320) : ve::Vec2(480, 320 - d)});
                    const ve::Vec2 at = crop->GetPictureSprite()->getPosition();
                    // The limit is half the overhang, (800 - 600) / 2 = 100, which d / 10 yields
                    // with the right sign. A wide picture stops at x = 580 or 380, a tall one at y
                    // = 220 or 420.
                    EXPECT_FLOAT_EQ(wide ? at.x : 320 - at.y, wide ? 480 + d / 10 : d / 10)
                        << what << ": kept at the limit, 100 units from the centre";
                }
                TapChoose();
                EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kLevels, 0}})) << what;

                std::unique_ptr<CImage> saved = Loaded(Own("1.zjg"));
                ASSERT_EQ(saved->getWidth(), 1200) << what;
                ASSERT_EQ(saved->getHeight(), 1200) << what;
                // The points lie 75 pixels in from the corners, well within the colour regions in
                // all three views: a band is 200 pixels deep in the start and end views and 150 in
                // the whole view. The photo is a JPEG, which is lossy, so colours are compared
                // with Near.
                for (auto [px, py] : {std::pair{75, 75}, {1124, 75}, {75, 1124}, {1124, 1124}})
                    EXPECT_TRUE(Near(PixelAt(*saved, px, py), Expected(shape.w, shape.h, code, view, px, py)))
                        << what << " at " << px << "," << py;
                EXPECT_EQ(Loaded(Own("s1.zjg"))->getWidth(), 450) << what;
            }
        }
    }
}

TEST_F(photoCropScene, WholeViewSqueezesRefusesDragsAndRecentresWhenLeft)
{
    CGData::Instance().SetFileName(WritePhoto("wide.jpg", 400, 300, BandsAndHalves));
    CChooseImageScene* crop = Crop();
    ve::Sprite* sprite = crop->GetPictureSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f) << "k = 2: the short side fills the window";
    Screenshot("crop");

    // A move of 80 stays within the limit of 100, so the picture follows it exactly. The
    // off-centre place also gives the recentring checks below something to undo.
    Stroke({{480, 320}, {400, 320}});
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 400);
    Tap(480, 320);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 400) << "a tap leaves the picture where it was";

    TapWhole();
    EXPECT_TRUE(crop->IsWholeView());
    // The axes scale separately: 600 / 1600 = 0.375 across and 0.5 down, so the picture is
    // distorted to fill the square.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 600.0f / 1600) << "the whole picture in the window";
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 600.0f / 1200);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 480);
    Screenshot("crop_whole");
    Stroke({{480, 320}, {300, 320}});
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 480) << "no drag in the whole view";

    // The same button switches back. The picture stays at 480 and does not return to the 400 it
    // was dragged to earlier.
    TapWhole();
    EXPECT_FALSE(crop->IsWholeView());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 480) << "leaving the whole view keeps the picture centred";
}

TEST_F(photoCropScene, UnreadableFileIsReportedAndNothingIsSaved)
{
    // The name has a picture's extension but the content is text, so the failure comes from
    // decoding and not from a missing file.
    dir.write("fake.jpg", "not a picture");
    CGData::Instance().SetFileName(dir.file("fake.jpg"));
    CChooseImageScene* crop = Crop();
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Does not support this file!"});
    EXPECT_EQ(crop->GetPicture(), nullptr);
    EXPECT_EQ(crop->GetPictureSprite(), nullptr);
    EXPECT_FALSE(crop->GetChooseItem()->isEnabled());
    EXPECT_FALSE(crop->GetWholeItem()->isVisible());
    TapChoose();
    EXPECT_TRUE(callback.ends.empty()) << "\"Choose\" is disabled";
    // Calls the handler directly, past the disabled button. Without a picture it must still lead
    // back to the levels, and write no file.
    crop->OnSave(nullptr);
    EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kLevels, 0}}));
    EXPECT_FALSE(Help::FileExist(Own("1.zjg")));
}

TEST_F(photoCropScene, ReplacingClearsTheOldPicturesRecordsOnlyOnceSaved)
{
    const PackageInfo own = PackageInfo::GalleryPackage();
    // A picture and its small version already exist, so each case below is a replacement.
    ASSERT_TRUE(Photo(1200, 1200, Quadrants).saveToFile(Own("1.zjg")));
    ASSERT_TRUE(Photo(450, 450, Quadrants).saveToFile(Own("s1.zjg")));
    const std::string photo = WritePhoto("new.jpg", 300, 300, BandsAndHalves);

    struct Case {
        const char* failing;  // the file whose write fails ("" for none)
        bool cleared;
        std::string box;
    } cases[] = {
        {"1.zjg", false, "Error: Cannot save the picture!"},
        {"s1.zjg", true, "Error: Cannot save the picture!"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        // Both records are set again for each case, because a case that clears the first would
        // otherwise leave nothing for the next to check.
        CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(own);
        records->Table(0).Moves(0, 3) = 42;
        records->Table(0).Moves(1, 3) = 7;
        ASSERT_TRUE(records->Save());
        boxes.clear();
        callback.ends.clear();
        const std::string failing = c.failing;
        // The hook returns 0 for the chosen file to make its write fail and -1 to let other writes
        // through. With an empty name no write is disturbed.
        Help::SetWriteFaultHook(
            [&](const std::string& path, size_t) -> long { return !failing.empty() && path == Own(failing) ? 0 : -1; });
        CGData::Instance().SetFileName(photo);
        Crop();
        TapChoose();
        // Must be removed before this pass ends, since the lambda refers to the local name, and
        // before the files are written again below.
        Help::SetWriteFaultHook(nullptr);

        EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kLevels, 0}})) << c.failing;
        EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}) << c.failing;
        // A new object loaded from disk shows what was really stored, not what the shared instance
        // holds in memory.
        CGPuzzlesData reread(own);
        ASSERT_TRUE(reread.Load());
        // Clearing follows the large picture. When only the small one fails, the large one has
        // already been replaced, so the old record goes although an error is shown. When the large
        // one fails, the record of 42 stays.
        EXPECT_EQ(reread.Table(0).Moves(0, 3), c.cleared ? 0 : 42) << c.failing << ": picture 1's record";
        EXPECT_EQ(reread.Table(0).Moves(1, 3), 7) << c.failing << ": picture 2's record stays";
        if (!Help::FileExist(Own("s1.zjg"))) {
            ASSERT_TRUE(Photo(450, 450, Quadrants).saveToFile(Own("s1.zjg")));  // as the level screen remakes it
        }
    }
}
