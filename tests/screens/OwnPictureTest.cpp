/*
 * Follows an own photo on its way to becoming a puzzle picture. COwnPicture::Fit scales the loaded
 * photo until its short side fills the crop window, Square cuts or squeezes the result to the
 * window's square, and Save writes that square plus a small copy for an HD package. The window is
 * 600 crop units wide and the factor k gives the pixels per unit, so the square has 1200 pixels at
 * k = 2. The crop tests look at sizes and corner colours, the save tests at the files left in the
 * own-picture folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/COwnPicture.h"
#include "tests/screens/PhotoFixture.h"

using namespace photo_test;

namespace {

class photoCrop : public PhotoFixture {};
class photoSave : public PhotoFixture {};

// Expects the four corner colours (top-left, top-right, bottom-left, bottom-right).
void ExpectCorners(const ve::Image& image, const std::vector<ve::Color4B>& want, const std::string& what)
{
    const std::vector<ve::Color4B> got = Corners(image);
    // The loop runs over the wanted colours, so a shorter list is allowed: a single colour checks
    // only the top-left corner, which is enough for pictures painted in one colour.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(Near(got[i], want[i])) << what << ", corner " << i;
}

}  // namespace

// The scale comes from the short side: 400 x 300 at k = 2 grows by 4 to 1600 x 1200. The long side
// is capped at 2048, so 360 x 120 would reach 3600 and is cut. Fractions are dropped: 601 x 450 at
// k = 1 gives 801.33, hence 801.
TEST_F(photoCrop, FitGivesTheShortSideTheWindowAndCutsTheLongSide)
{
    struct Case {
        int w, h, k, fittedW, fittedH;
    } cases[] = {
        {400, 300, 2, 1600, 1200},                             // a 4:3 photo, HD
        {300, 400, 2, 1200, 1600}, {250, 250, 2, 1200, 1200},  // square: exactly the window
        {360, 120, 2, 2048, 1200},                             // a panorama keeps its left 2048 columns
        {120, 360, 2, 1200, 2048},                             // and a tall one its top 2048 rows
        {400, 300, 1, 800, 600},                               // not HD: one pixel a crop unit
        {601, 450, 1, 801, 600},                               // the long side truncated
    };
    for (const Case& c : cases) {
        ve::Image photo = Photo(c.w, c.h, LongSideBands);
        CImage loaded;
        ASSERT_TRUE(loaded.Load(photo.getData(), 3, c.w, c.h));
        std::unique_ptr<CImage> fitted = COwnPicture::Fit(loaded, c.k);
        ASSERT_TRUE(fitted) << c.w << "x" << c.h;
        EXPECT_EQ(fitted->getWidth(), c.fittedW) << c.w << "x" << c.h;
        EXPECT_EQ(fitted->getHeight(), c.fittedH) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(COwnPicture::Fit(CImage(), 2)) << "nothing loaded, nothing fitted";
}

TEST_F(photoCrop, OrientationCodeTurnsThePhotoBeforeTheSquareIsCut)
{
    // Quadrants red, green / blue, white seen after each turn (TL, TR, BL, BR).
    struct Turn {
        // The code is handed to Load() as an argument, so one file per shape serves all four
        // turns. A turn that swaps the sides makes a portrait photo wide.
        int code;
        bool swaps;
        std::vector<ve::Color4B> corners;
    } turns[] = {
        {0, false, {kRed, kGreen, kBlue, kWhite}},
        {3, false, {kWhite, kBlue, kGreen, kRed}},
        {6, true, {kBlue, kRed, kWhite, kGreen}},  // clockwise
        {8, true, {kGreen, kWhite, kRed, kBlue}},  // counter-clockwise
    };
    struct Shape {
        const char* name;
        int w, h;
    } shapes[] = {{"portrait", 300, 400}, {"landscape", 400, 300}};
    for (const Shape& shape : shapes) {
        const std::string path = WritePhoto(std::string(shape.name) + ".jpg", shape.w, shape.h, Quadrants);
        for (const Turn& turn : turns) {
            const std::string what = std::string(shape.name) + ", code " + std::to_string(turn.code);
            CImage loaded;
            ASSERT_TRUE(loaded.Load(path, true, 0, 0, turn.code)) << what;
            std::unique_ptr<CImage> fitted = COwnPicture::Fit(loaded, 2);
            ASSERT_TRUE(fitted) << what;
            // Whether the photo is wide after the turn: 300 x 400 is not, but code 6 swaps its
            // sides, so 1600 x 1200 is expected.
            const bool wide = (shape.w > shape.h) != turn.swaps;
            EXPECT_EQ(fitted->getWidth(), wide ? 1600 : 1200) << what;
            EXPECT_EQ(fitted->getHeight(), wide ? 1200 : 1600) << what;
            // With offset 0 the window sits in the middle of the long side, where the quadrants
            // meet. Each corner of the square therefore still shows one quadrant's colour.
            std::unique_ptr<CImage> square = COwnPicture::Square(*fitted, 2, 0, false);
            ASSERT_TRUE(square) << what;
            EXPECT_EQ(square->getWidth(), 1200) << what;
            EXPECT_EQ(square->getHeight(), 1200) << what;
            ExpectCorners(*square, turn.corners, what);
        }
    }
}

// The fitted long side is 800 units and the window 600, so the red and blue bands are 100 units
// each. Centred, the window covers 100 to 700 and misses both bands. At the start it covers 0 to
// 600 and keeps the red, at the end 200 to 800 and keeps the blue. Squeezing the whole picture
// keeps both.
TEST_F(photoCrop, WindowPositionOrSqueezePicksThePartKept)
{
    // Long side 800 crop units: the window may start 0 to 200 units in; an
    // eighth of the photo at each end is red (start) and blue (end).
    struct Case {
        const char* name;
        // Counted from the centred window, positive towards the end of the long side. The values
        // of 1000 lie far outside the range and must stop at the photo's edge.
        double offset;
        bool whole;
        ve::Color4B start, end;  // colours at the start and the end of the long side
    } cases[] = {
        {"moved to the far end of the start", -1000, false, kRed, kGreen},
        {"centred", 0, false, kGreen, kGreen},
        {"moved to the far end of the end", 1000, false, kGreen, kBlue},
        {"whole picture squeezed", 0, true, kRed, kBlue},
    };
    for (bool wide : {true, false}) {
        // The same bands lie across a wide and a tall photo, so one table of cases tests both
        // directions.
        ve::Image photo = Photo(wide ? 400 : 300, wide ? 300 : 400, LongSideBands);
        CImage loaded;
        ASSERT_TRUE(loaded.Load(photo.getData(), 3, photo.getWidth(), photo.getHeight()));
        std::unique_ptr<CImage> fitted = COwnPicture::Fit(loaded, 2);
        ASSERT_TRUE(fitted);
        for (const Case& c : cases) {
            const std::string what = std::string(wide ? "wide, " : "tall, ") + c.name;
            std::unique_ptr<CImage> square = COwnPicture::Square(*fitted, 2, c.offset, c.whole);
            ASSERT_TRUE(square) << what;
            EXPECT_EQ(square->getWidth(), 1200) << what;
            EXPECT_EQ(square->getHeight(), 1200) << what;
            // Wide: start = left, end = right. Tall: start = top, end = bottom.
            ExpectCorners(*square,
                          wide ? std::vector<ve::Color4B>{c.start, c.end, c.start, c.end}
                               : std::vector<ve::Color4B>{c.start, c.start, c.end, c.end},
                          what);
        }
    }
}

TEST_F(photoCrop, DragLimitAndOddSizes)
{
    // Half of what sticks out of the window, (800 - 600) / 2 = 100, times the screen's stretch:
    // 0.75 makes it 75. A side of exactly 600 leaves nothing to move.
    EXPECT_EQ(COwnPicture::DragLimit(800, 1.0f), 100) << "a 4:3 photo moves 100 units to each side";
    EXPECT_EQ(COwnPicture::DragLimit(800, 0.75f), 75) << "in design units of the stretched screen";
    EXPECT_EQ(COwnPicture::DragLimit(600, 0.75f), 0) << "the short side does not move";

    CImage exact;
    // 1201 pixels at k = 2 come to 600 units once the half is dropped. The image thus counts as
    // fitting already and passes through with its odd width, and neither the offset of 50 nor the
    // whole view changes it.
    ve::Image photo = Photo(1201, 1200, Quadrants);
    ASSERT_TRUE(exact.Load(photo.getData(), 3, 1201, 1200));
    std::unique_ptr<CImage> kept = COwnPicture::Square(exact, 2, 50, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getWidth(), 1201) << "600 x 600 crop units are kept unchanged, even in the whole view";

    CImage square;
    ve::Image small = Photo(500, 500, Quadrants);
    ASSERT_TRUE(square.Load(small.getData(), 3, 500, 500));
    // 500 units on both sides is neither the finished size nor a photo with a long side to cut, so
    // the result is null and a caller has to check for it.
    EXPECT_FALSE(COwnPicture::Square(square, 1, 0, false)) << "a square of another size gives nothing";
}

TEST_F(photoSave, PictureAndItsSmallCopy)
{
    ve::Image photo = Photo(1200, 1200, Quadrants);
    CImage square;
    ASSERT_TRUE(square.Load(photo.getData(), 3, 1200, 1200));

    PackageInfo own = PackageInfo::GalleryPackage();
    // The small copy expected below is only written for an HD package, so the test stops here if
    // that condition does not hold.
    ASSERT_TRUE(own.hd) << "the device is always HD";
    COwnPicture::SaveResult result = COwnPicture::Save(square, own, 1);
    EXPECT_TRUE(result.Ok());
    EXPECT_FALSE(result.replaced);
    std::unique_ptr<CImage> big = Loaded(Own("1.zjg"));
    std::unique_ptr<CImage> copy = Loaded(Own("s1.zjg"));
    EXPECT_EQ(big->getWidth(), 1200);
    EXPECT_EQ(big->getPixelFormat(), ve::PixelFormat::RGB888) << "a JPEG, no alpha";
    ExpectCorners(*big, {kRed, kGreen, kBlue, kWhite}, "picture");
    EXPECT_EQ(copy->getWidth(), 450);
    EXPECT_EQ(copy->getHeight(), 450);
    ExpectCorners(*copy, {kRed, kGreen, kBlue, kWhite}, "small copy");

    // Same folder, but with the HD mark removed. Number 2 is used because s1.zjg already exists
    // from the first save and would hide the difference.
    PackageInfo plain = own;
    plain.hd = 0;
    EXPECT_TRUE(COwnPicture::Save(square, plain, 2).Ok());
    EXPECT_TRUE(Help::FileExist(Own("2.zjg")));
    EXPECT_FALSE(Help::FileExist(Own("s2.zjg"))) << "no small copy for a package that is not HD";
}

// A small copy must never show another picture than the full one beside it. If the picture itself
// fails, the copy is not replaced either and the old pair remains. If only the copy fails, the new
// picture stays and the outdated copy has to go.
TEST_F(photoSave, FailedWriteLeavesNoSmallCopyWithoutItsPicture)
{
    CImage red, blue, green;
    // The first element is written out as a std::pair so that the list has a type; the braces
    // after it are converted to that type.
    for (auto [image, colour] : {std::pair{&red, kRed}, {&blue, kBlue}, {&green, kGreen}}) {
        // The colour is copied into a capture of its own, as C++17 does not let a lambda capture a
        // structured binding by name.
        ve::Image photo = Photo(1200, 1200, [c = colour](int, int, int, int) { return c; });
        ASSERT_TRUE(image->Load(photo.getData(), 3, 1200, 1200));
    }
    struct Case {
        const char* failing;
        bool picture, small;
        ve::Color4B pictureAfter;
        bool smallKept;
    } cases[] = {
        {"1.zjg", false, false, kRed, true},     // both old files stay, still a pair
        {"s1.zjg", true, false, kGreen, false},  // the new picture without the old copy
    };
    const PackageInfo own = PackageInfo::GalleryPackage();
    for (const Case& c : cases) {
        // Both pictures are saved afresh in each round, so the second case does not start from
        // what the first one left behind.
        ASSERT_TRUE(COwnPicture::Save(red, own, 1).Ok());
        ASSERT_TRUE(COwnPicture::Save(blue, own, 2).Ok());
        const std::string failing = c.failing;
        // Returning 0 makes the write of the matching file fail, and -1 lets the others go ahead.
        // The slash is part of the comparison, otherwise 1.zjg would match s1.zjg as well. The
        // length is tested first because the subtraction after it would wrap around on a shorter
        // path.
        Help::SetWriteFaultHook([&](const std::string& path, size_t) -> long {
            return path.size() >= failing.size() + 1 &&
                           path.compare(path.size() - failing.size() - 1, std::string::npos, "/" + failing) == 0
                       ? 0
                       : -1;
        });
        COwnPicture::SaveResult result = COwnPicture::Save(green, own, 1);
        // Taken out straight after the save: the lambda refers to a string that ends with this
        // round, and the next round's saves have to succeed.
        Help::SetWriteFaultHook(nullptr);

        EXPECT_EQ(result.picture, c.picture) << c.failing;
        EXPECT_EQ(result.small, c.small) << c.failing;
        EXPECT_FALSE(result.Ok()) << c.failing;
        ExpectCorners(*Loaded(Own("1.zjg")), {c.pictureAfter}, std::string("picture 1 after ") + c.failing);
        EXPECT_EQ(Help::FileExist(Own("s1.zjg")), c.smallKept) << c.failing;
        if (c.smallKept) ExpectCorners(*Loaded(Own("s1.zjg")), {kRed}, "its old copy");
        ExpectCorners(*Loaded(Own("2.zjg")), {kBlue}, "picture 2 stays");
        ExpectCorners(*Loaded(Own("s2.zjg")), {kBlue}, "and its copy");
        PackageInfo counted = own;
        // A failed replacement must not reduce the count, whichever of the two files could not be
        // written.
        EXPECT_EQ(counted.CalcCount(0), 2) << "no picture vanished";
    }
}

// The replaced flag depends on whether the number already had a picture. Two new numbers report
// false and raise the count to 2; saving number 1 again reports true and leaves it at 2.
TEST_F(photoSave, NumbersAfterTwoSavesAndAReplace)
{
    CImage first, second;
    ve::Image a = Photo(1200, 1200, [](int, int, int, int) { return kRed; });
    ve::Image b = Photo(1200, 1200, [](int, int, int, int) { return kBlue; });
    ASSERT_TRUE(first.Load(a.getData(), 3, 1200, 1200));
    ASSERT_TRUE(second.Load(b.getData(), 3, 1200, 1200));
    const PackageInfo own = PackageInfo::GalleryPackage();

    EXPECT_FALSE(COwnPicture::Save(first, own, 1).replaced);
    EXPECT_FALSE(COwnPicture::Save(first, own, 2).replaced);
    PackageInfo counted = own;
    EXPECT_EQ(counted.CalcCount(0), 2);

    COwnPicture::SaveResult replace = COwnPicture::Save(second, own, 1);
    EXPECT_TRUE(replace.Ok());
    EXPECT_TRUE(replace.replaced) << "picture 1 was there before";
    EXPECT_EQ(counted.CalcCount(0), 2) << "a replace adds no number";
    // Blue against red shows that the replacement reached both files of picture 1 and neither
    // touched nor renumbered picture 2.
    ExpectCorners(*Loaded(Own("1.zjg")), {kBlue}, "the new picture 1");
    ExpectCorners(*Loaded(Own("s1.zjg")), {kBlue}, "with its own small copy");
    ExpectCorners(*Loaded(Own("2.zjg")), {kRed}, "picture 2 untouched");
}
