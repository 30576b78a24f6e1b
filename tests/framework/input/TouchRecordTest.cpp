/*
 * Checks touch records, the container that pairs touches with them, and the angle, triangle and
 * area helpers. Record tests move a Finger and pass its touch in again, because a record learns of
 * a move when Record is called. The helpers use two angle directions: GetAngle gives negative
 * values towards larger y on the right side, while the edge and range points count
 * counter-clockwise from +x. Tests that need the touch area set a global landscape query and must
 * clear it before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Touch.h"
#include "framework/input/TouchHelper.h"
#include "framework/input/TouchRecord.h"
#include "framework/platform/Globaldef.h"

namespace {

// A touch that is at (x, y); moved with MoveTo.
struct Finger {
    // Both arguments get the same point, so the result does not depend on which of the two is
    // read. Tests with several fingers pass different ids.
    explicit Finger(float x, float y, int id = 1) : touch(id) { touch.setTouchInfo(ve::Vec2(x, y), ve::Vec2(x, y)); }
    void MoveTo(float x, float y) { touch.moveTo(ve::Vec2(x, y), ve::Vec2(x, y)); }
    ve::Touch touch;
};

}  // namespace

TEST(TouchRecord, TapOrDragByTheLargestTravel)
{
    Finger f(100, 100);
    TouchRecord r;
    EXPECT_TRUE(r.Beg(4, &f.touch, false));
    EXPECT_TRUE(r.IsInRecord());
    EXPECT_EQ(r.GetTag(), 4);
    f.MoveTo(110, 100);
    EXPECT_TRUE(r.Record(&f.touch));
    f.MoveTo(103, 100);
    EXPECT_TRUE(r.Record(&f.touch));
    EXPECT_FLOAT_EQ(r.Distance(), 3.0f) << "the finger is back near its start";
    EXPECT_FLOAT_EQ(r.MaxDistance(), 10.0f) << "but it travelled 10: a drag, not a tap";
    // The previous point is the one before the latest move, 110, and not the start at 100.
    EXPECT_FLOAT_EQ(r.GetPrevious().x, 110.0f);
    EXPECT_TRUE(r.End(&f.touch));
    EXPECT_FALSE(r.IsInRecord());
    EXPECT_FLOAT_EQ(r.MaxDistance(), 10.0f) << "the travel stays readable after End";
}

TEST(TouchRecord, KeepAndOtherTouches)
{
    Finger f(10, 10), other(500, 500, 2);
    TouchRecord r;
    r.Beg(1, &f.touch, false);
    f.MoveTo(40, 10);
    r.Record(&f.touch);
    EXPECT_TRUE(r.Beg(2, &other.touch, true)) << "keep on a running record answers true";
    EXPECT_EQ(r.GetTouch(), &f.touch) << "and changes nothing";
    EXPECT_FLOAT_EQ(r.MaxDistance(), 30.0f);

    EXPECT_FALSE(r.Record(&other.touch)) << "another touch is ignored";
    EXPECT_FALSE(r.End(&other.touch));
    EXPECT_TRUE(r.IsInRecord());
    // Still the first finger's x; had the refused touch been taken in, this would be 500.
    EXPECT_FLOAT_EQ(r.GetCurrent().x, 40.0f);

    r.Beg(3, &other.touch, false);
    EXPECT_EQ(r.GetTouch(), &other.touch) << "without keep the record restarts";
    EXPECT_FLOAT_EQ(r.MaxDistance(), 0.0f);
    EXPECT_FLOAT_EQ(r.GetBegin().x, 500.0f);
}

TEST(MultiTouchRecord, NewFingerCloserThan50IsRefused)
{
    Finger first(100, 100, 1);
    Finger tooClose(130, 140, 2);  // exactly 50 away
    // The offset is (31, 40), so the distance is sqrt(961 + 1600), about 50.6, just over the
    // limit.
    Finger farEnough(131, 140, 3);
    CMultiTouchRecord records;
    int index = -1;
    TouchRecord* r = records.Get(&first.touch, &index);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(r->IsInRecord()) << "a new record is not begun";
    r->Beg(0, &first.touch, false);

    // Set to -1 so that an index left alone can be told from a valid index 0.
    index = -1;
    EXPECT_EQ(records.Get(&tooClose.touch, &index), nullptr) << "50 units or less: taken for the same finger";
    EXPECT_EQ(index, -1) << "the index is left alone when refused";
    TouchRecord* second = records.Get(&farEnough.touch, &index);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(records.Size(), 2u);
    // The search for a known touch has to come before the distance test: this finger is 0 away
    // from its own record and would otherwise be refused.
    EXPECT_EQ(records.Get(&first.touch, &index), r) << "a known touch finds its record";
    EXPECT_EQ(index, 0);
}

TEST(MultiTouchRecord, AddDelAndIndexing)
{
    Finger a(0, 0, 1), b(300, 300, 2);
    CMultiTouchRecord records;
    EXPECT_EQ(records.Add(TouchRecord()), nullptr) << "a record without touch is not stored";
    TouchRecord ra;
    ra.Beg(1, &a.touch, false);
    records.Add(ra);
    ra.SetTag(9);
    records.Add(ra);
    EXPECT_EQ(records.Size(), 1u) << "a record of the same touch overwrites";
    EXPECT_EQ(records.Get(0)->GetTag(), 9);
    TouchRecord rb;
    rb.Beg(2, &b.touch, false);
    records.Add(rb);
    EXPECT_EQ(records.Get(1)->GetTouch(), &b.touch);
    EXPECT_EQ(records.Get(2), nullptr);
    EXPECT_EQ(records.Get(-1), nullptr);
    // Deleting index 0 moves the second record from 1 to 0, so an index must not be kept across a
    // Del.
    records.Del(&a.touch);
    EXPECT_EQ(records.Get(0)->GetTouch(), &b.touch);
    records.Clear();
    EXPECT_EQ(records.Size(), 0u);
}

TEST(TouchHelper, Angles)
{
    // Expected angles run from -90 to 225 and are not wrapped into 0 to 360: (1, 1) gives -45, but
    // its mirror image (-1, 1) gives 225 and not -135. Two equal points have no direction and give
    // 0.
    struct Case {
        ve::Vec2 to;
        float degrees;
    };
    const ve::Vec2 origin(0, 0);
    for (const Case c : {Case{{1, 1}, -45}, Case{{1, -1}, 45}, Case{{-1, -1}, 135}, Case{{-1, 1}, 225},
                         Case{{0, 5}, -90}, Case{{0, -5}, 90}, Case{{0, 0}, 0}, Case{{3, 0}, 0}}) {
        EXPECT_NEAR(TouchHelper::GetAngle(origin, c.to), c.degrees, 1e-4)
            << "direction to (" << c.to.x << ", " << c.to.y << ")";
    }
}

TEST(TouchHelper, EdgePointsOfTheLandscapeArea)
{
    // The edge is where a ray from the centre leaves the 960 by 640 area. At 45 degrees the top,
    // 320 away, is met before the right side, 480 away, so x is 480 + 320 = 800. At 10 degrees the
    // right side comes first, and y is 320 + 480 * tan(10), about 404.6. Angles of -90 and 270
    // must give the same point.
    struct Case {
        int angle;
        ve::Vec2 edge;
    };
    // The layout follows the stored option from library load on; this test
    // wants the landscape area whatever that option holds.
    Globaldef::SetLandscapeQuery([] { return true; });
    const ve::Vec2 centre(480, 320);
    for (const Case c : {Case{0, {960, 320}}, Case{90, {480, 640}}, Case{45, {800, 640}}, Case{180, {0, 320}},
                         Case{270, {480, 0}}, Case{-90, {480, 0}}, Case{135, {160, 640}}, Case{225, {160, 0}},
                         Case{315, {800, 0}}, Case{10, {960, 320 + 480 * std::tan(10 * 3.14159265f / 180)}}}) {
        const ve::Vec2 p = TouchHelper::GetAngleEdgePoint(centre, c.angle);
        EXPECT_NEAR(p.x, c.edge.x, 1e-2) << "angle " << c.angle;
        EXPECT_NEAR(p.y, c.edge.y, 1e-2) << "angle " << c.angle;
    }
    // The query is global, so leaving it set would carry the landscape answer into later tests. A
    // failed EXPECT does not return, so this line is still reached.
    Globaldef::SetLandscapeQuery(nullptr);
}

TEST(TouchHelper, TrianglesDistancesAndRange)
{
    const ve::Vec2 a(0, 0), b(100, 0), c(0, 100);
    EXPECT_FLOAT_EQ(TouchHelper::Area(a, b, c), 5000.0f);
    EXPECT_TRUE(TouchHelper::IsInTriangle(a, a, b, c)) << "a corner is inside";
    EXPECT_TRUE(TouchHelper::IsInTriangle(ve::Vec2(20, 20), a, b, c));
    // The three triangles the point forms with the corners add up to 0.25 + 2500 + 2500.25 =
    // 5000.5, which is 0.5 over the area of 5000. One unit below the edge, as in the next check,
    // the sum is 5100 and the point is outside.
    EXPECT_TRUE(TouchHelper::IsInTriangle(ve::Vec2(50, -0.005f), a, b, c)) << "within the 1 square unit tolerance";
    EXPECT_FALSE(TouchHelper::IsInTriangle(ve::Vec2(50, -1), a, b, c));
    EXPECT_FLOAT_EQ(TouchHelper::Distance(ve::Vec2(1, 1), ve::Vec2(4, 5)), 5.0f);
    const ve::Vec2 up = TouchHelper::GetAngleRangePoint(ve::Vec2(10, 10), 90, 20);
    EXPECT_NEAR(up.x, 10.0f, 1e-4);
    EXPECT_NEAR(up.y, 30.0f, 1e-4) << "90 degrees counter-clockwise from +x is up";
}

TEST(TouchHelper, TouchIsInMapExcludesTheFarEdges)
{
    Globaldef::SetLandscapeQuery([] { return true; });
    ve::Touch t(1);
    t.setTouchInfo(ve::Vec2(0, 0), ve::Vec2());
    EXPECT_TRUE(TouchHelper::TouchIsInMap(&t));
    t.moveTo(ve::Vec2(960, 100), ve::Vec2());
    EXPECT_FALSE(TouchHelper::TouchIsInMap(&t)) << "x = 960 lies outside the landscape area";
    t.moveTo(ve::Vec2(959.5f, 639.5f), ve::Vec2());
    EXPECT_TRUE(TouchHelper::TouchIsInMap(&t));

    Globaldef::SetLandscapeQuery([] { return false; });
    // The touch has not moved since the last check; only the query's answer changed, so the size
    // is looked up on each call.
    EXPECT_FALSE(TouchHelper::TouchIsInMap(&t)) << "the portrait area is 640 wide";
    const ve::Vec2 top = TouchHelper::GetAngleEdgePoint(ve::Vec2(320, 480), 90);
    Globaldef::SetLandscapeQuery(nullptr);
    EXPECT_FLOAT_EQ(top.y, 960.0f) << "and 960 high";
}
