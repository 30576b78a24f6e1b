// The piece model: the neighbour test with and without turns, hit boxes,
// joining and the group record's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "play/jigsaw/JigsawConnectInfo.h"
#include "play/jigsaw/JigsawSprite.h"
#include "play/jigsaw/rules/EdgeMgr.h"
#include "play/jigsaw/rules/PayloadBytes.h"
#include "tests/support/TextureOf.h"

using Jigsaw::Edge;
using Jigsaw::JigsawSprite;

namespace {

// Pieces on a plain texture, held for the test (the frame node would hold them in play).
class PieceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (JigsawSprite* p : held_) p->release();
        ve::Director::getInstance()->reset();
    }
    // A piece of cell size w (design units, no double scale) at (column, row) of a
    // side x side board, placed at pos.
    JigsawSprite* Piece(int column, int row, ve::Vec2 pos, int w = 100, int side = 6)
    {
        ve::Texture2D* t = testsupport::textureOf(8, 8, [](int, int) { return ve::Color4B(9, 9, 9, 255); });
        Edge e{1, 1, 1, 1};
        JigsawSprite* p = JigsawSprite::CreateInstance(t, ve::Rect(0, 0, 8, 8), &e, w, column, row, false, side);
        p->retain();
        held_.push_back(p);
        p->setPosition(pos);
        return p;
    }
    std::vector<JigsawSprite*> held_;
};

}  // namespace

TEST_F(PieceTest, NeighbourBandAcrossAndAlongTheSharedSide)
{
    const int w = 100;
    // b one column right of a; offsets of b from its exact fit.
    struct Case {
        float along;   // vertical offset of b (up is positive)
        float across;  // horizontal offset of b
        int rotation;  // of both pieces
        bool joins;
    } cases[] = {
        {0, 0, 0, true},
        {24, 0, 0, true},
        {-23, 0, 0, true},
        {-24, 0, 0, false},
        {0, 24, 0, true},
        {0, -24, 0, true},
        {0, 25, 0, false},
        {0, -25, 0, false},
        // Turned 90 degrees, b's fit lies below a; the band turns with the pieces.
        {0, 0, 90, true},
        {0, 24, 90, true},
        {0, 25, 90, false},
    };
    for (const Case& c : cases) {
        ve::Vec2 a0(300, 300);
        ve::Vec2 fit = c.rotation == 90 ? ve::Vec2(300, 300 - w) : ve::Vec2(300 + w, 300);
        JigsawSprite* a = Piece(2, 2, a0);
        JigsawSprite* b =
            Piece(3, 2, fit + (c.rotation == 90 ? ve::Vec2(c.along, c.across) : ve::Vec2(c.across, c.along)));
        a->SetRotation(c.rotation);
        b->SetRotation(c.rotation);
        EXPECT_EQ(JigsawSprite::IsNeighbor(a, b), c.joins)
            << "along " << c.along << " across " << c.across << " turned " << c.rotation;
    }
}

TEST_F(PieceTest, DifferentTurnsOrNonNeighbourCellsNeverJoin)
{
    JigsawSprite* a = Piece(2, 2, {300, 300});
    JigsawSprite* b = Piece(3, 2, {400, 300});
    b->SetRotation(180);
    EXPECT_FALSE(JigsawSprite::IsNeighbor(a, b));
    JigsawSprite* far = Piece(4, 2, {400, 300});
    EXPECT_FALSE(JigsawSprite::IsNeighbor(a, far));
    JigsawSprite* diagonal = Piece(3, 3, {400, 400});
    EXPECT_FALSE(JigsawSprite::IsNeighbor(a, diagonal));
}

TEST_F(PieceTest, JoinedGroupMovesAndTurnsAsOne)
{
    JigsawSprite* f = Piece(2, 2, {300, 300});
    JigsawSprite* m = Piece(3, 2, {405, 310});
    JigsawSprite* below = Piece(2, 1, {300, 200}, 100);
    ASSERT_TRUE(f->Connect(m));
    EXPECT_EQ(m->GetFather(), f);
    EXPECT_EQ(f->PieceCount(), 2);
    EXPECT_EQ(m->GetRealPos(), ve::Vec2(400, 300)) << "the member lands at its exact offset";
    // A group that turns: the member one column right goes below the father.
    f->Rotate();
    EXPECT_EQ(m->GetRotation(), 90);
    EXPECT_EQ(m->GetRealPos(), ve::Vec2(300, 200));
    f->SetRotation(0);
    // The grown group takes another group, father first; members never father.
    ASSERT_TRUE(below->Connect(f));
    std::vector<JigsawSprite*> all;
    EXPECT_EQ(below->GetAllSprites(all), 3);
    EXPECT_EQ(all[1], f);
    EXPECT_EQ(all[2], m);
    EXPECT_EQ(f->GetFather(), below);
    EXPECT_EQ(m->GetFather(), below);
    EXPECT_EQ(f->PieceCount(), 1);
    EXPECT_EQ(m->GetRealPos(), ve::Vec2(400, 300));
    EXPECT_TRUE(below->IsEdge() == false);
}

TEST_F(PieceTest, BorderFlagSpreadsToTheFather)
{
    JigsawSprite* inner = Piece(2, 2, {300, 300});
    JigsawSprite* border = Piece(2, 0, {300, 100});
    EXPECT_FALSE(inner->IsEdge());
    EXPECT_TRUE(border->IsEdge());
    inner->ConnectOne(Piece(2, 1, {300, 200}));
    inner->ConnectOne(border);
    EXPECT_TRUE(inner->IsEdge());
}

TEST_F(PieceTest, HitBoxesFollowTheCellSize)
{
    // Cell 30: near box 76, hit box 36; IsIn2 widens to 50.
    JigsawSprite* p = Piece(1, 1, {100, 100}, 30);
    bool near = false;
    EXPECT_TRUE(p->IsIn(ve::Vec2(118, 100), near));
    EXPECT_TRUE(near);
    EXPECT_FALSE(p->IsIn(ve::Vec2(119, 100), near));
    EXPECT_TRUE(near);
    EXPECT_FALSE(p->IsIn(ve::Vec2(139, 100), near));
    EXPECT_FALSE(near);
    EXPECT_TRUE(p->IsIn2(ve::Vec2(125, 75)));
    EXPECT_FALSE(p->IsIn2(ve::Vec2(126, 100)));
}

TEST_F(PieceTest, RotationsComeToQuarterTurns)
{
    JigsawSprite* p = Piece(0, 0, {0, 0});
    const int cases[][2] = {{450, 90}, {359, 270}, {-90, 270}, {-45, 270}, {720, 0}, {135, 90}};
    for (const auto& c : cases) {
        p->SetRotation(c[0]);
        EXPECT_EQ(p->GetRotation(), c[1]) << c[0];
    }
}

TEST(JigsawConnectInfo, BytesRoundTripAndRefuseBadCounts)
{
    Jigsaw::JigsawConnectInfo info;
    std::vector<uint8_t> bytes;
    info.SetFather({1, 2});
    EXPECT_EQ(info.SaveToBuf(bytes), 0) << "a lone piece has no record";
    EXPECT_TRUE(bytes.empty());
    info.AddChild({2, 2});
    info.AddChild({1, 3});
    ASSERT_EQ(info.SaveToBuf(bytes), 28);
    Jigsaw::JigsawConnectInfo back;
    EXPECT_EQ(back.LoadFromBuf(bytes.data(), static_cast<int32_t>(bytes.size())), 28);
    EXPECT_EQ(back.GetFather().x, 1);
    ASSERT_EQ(back.ChildCount(), 2);
    EXPECT_EQ(back.GetChildren()[1].y, 3);

    struct Bad {
        int32_t count;
        int32_t len;
    } bad[] = {{3, 27}, {0, 28}, {-1, 28}, {0x7fffffff, 28}, {0x20000000, 28}, {3, 4}};
    for (const Bad& b : bad) {
        std::vector<uint8_t> copy = bytes;
        Jigsaw::SetInt32(copy.data(), b.count);
        EXPECT_EQ(back.LoadFromBuf(copy.data(), b.len), -1) << b.count << " in " << b.len;
    }
}
