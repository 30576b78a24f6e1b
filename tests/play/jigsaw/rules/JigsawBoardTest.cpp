// The board's rules over plain numbers: the join rule's bands along and across
// a shared side (turned boards too), joining whole groups, the snap rule, the
// home cells, progress and the win.
#include <gtest/gtest.h>

#include <vector>

#include "play/jigsaw/rules/JigsawBoard.h"

using Jigsaw::JigsawBoard;
using Jigsaw::PieceState;
using Jigsaw::PlainPoint;

namespace {

// Turn and border flag default to an upright inner piece, so a test names them only when they
// matter.
PieceState At(int column, int row, float x, float y, int rotation = 0, bool edge = false)
{
    PieceState p;
    p.column = column;
    p.row = row;
    p.position = PlainPoint(x, y);
    p.rotation = rotation;
    p.edge = edge;
    return p;
}

}  // namespace

TEST(JigsawBoardRules, NeighbourBandsAlongAndAcrossTheSharedSide)
{
    // a is the right-hand neighbour of b (column + 1) on cells of 100.
    const struct {
        // The offset of a from b, ideally (100, 0). Along the shared side's normal, the error must
        // stay below a quarter cell: 76 and 124 fit, 75 and 125 do not. Across it the accepted
        // band is not symmetric: 23 and -24 fit, 24 and -25 do not.
        float dx, dy;
        bool fits;
    } cases[] = {
        {100, 0, true},  {76, 0, true},    {75, 0, false},   {124, 0, true},    {125, 0, false},
        {100, 23, true}, {100, 24, false}, {100, -24, true}, {100, -25, false},
    };
    for (const auto& c : cases) {
        const PieceState b = At(2, 3, 300, 300);
        const PieceState a = At(3, 3, 300 + c.dx, 300 + c.dy);
        EXPECT_EQ(JigsawBoard::IsNeighbor(a, b, 100), c.fits) << "offset " << c.dx << "," << c.dy;
    }
    // Above (row + 1) and below (row - 1) in the same column.
    EXPECT_TRUE(JigsawBoard::IsNeighbor(At(2, 4, 300, 400), At(2, 3, 300, 300), 100));
    // The lower row number has the lower y here, so y grows upwards together with the row.
    EXPECT_TRUE(JigsawBoard::IsNeighbor(At(2, 2, 300, 200), At(2, 3, 300, 300), 100));
    // The pieces lie exactly one cell apart, yet rows 5 and 3 do not touch in the picture:
    // position alone is never enough for a fit.
    EXPECT_FALSE(JigsawBoard::IsNeighbor(At(2, 5, 300, 400), At(2, 3, 300, 300), 100)) << "not neighbouring cells";
    EXPECT_FALSE(JigsawBoard::IsNeighbor(At(3, 4, 400, 400), At(2, 3, 300, 300), 100)) << "diagonal cells";
}

TEST(JigsawBoardRules, TurnedGroupsFitOnlyWithTheSameTurnAndATurnedOffset)
{
    // a right of b, both turned 90 degrees clockwise: a lies below b on the screen.
    EXPECT_TRUE(JigsawBoard::IsNeighbor(At(3, 3, 300, 200, 90), At(2, 3, 300, 300, 90), 100));
    // A clockwise quarter turn takes the offset (100, 0) to (0, -100), so a must lie at (300,
    // 200). At (400, 300) the pair fails although both turns are equal.
    EXPECT_FALSE(JigsawBoard::IsNeighbor(At(3, 3, 400, 300, 90), At(2, 3, 300, 300, 90), 100))
        << "the upright offset no longer fits a turned pair";
    EXPECT_FALSE(JigsawBoard::IsNeighbor(At(3, 3, 300, 200, 90), At(2, 3, 300, 300, 0), 100)) << "different turns";
    for (int turn : {0, 90, 180, 270}) {
        // The offset of the right-hand cell, turned clockwise by turn.
        const float ox[] = {100, 0, -100, 0};
        const float oy[] = {0, -100, 0, 100};
        // Turns are multiples of 90, so this indexes the two tables: 270 gives 3 and the offset
        // (0, 100), which puts a directly above b.
        const int k = turn / 90;
        EXPECT_TRUE(JigsawBoard::IsNeighbor(At(3, 3, 300 + ox[k], 300 + oy[k], turn), At(2, 3, 300, 300, turn), 100))
            << "turn " << turn;
    }
}

TEST(JigsawBoardRules, JoinTakesTheWholeGroupIntoTheFather)
{
    // Three cells of 200 a side fill the 600 frame. The first three pieces lie one cell apart in a
    // row, ready to join, and only the third carries the border flag, so seeing it on another
    // piece proves it was passed on.
    JigsawBoard board(3, 600, 600, 200);
    const int a = board.Add(At(0, 0, 100, 100));
    const int b = board.Add(At(1, 0, 300, 100));
    const int c = board.Add(At(2, 0, 500, 100, 0, true));
    // Placed on the same spot as the first piece but belonging two rows up, so its later refusal
    // comes from the cells.
    const int far = board.Add(At(0, 2, 100, 100));
    ASSERT_TRUE(board.Join(b, c)) << "b and c lie side by side";
    // The first argument's side becomes the father, here b. The next join makes a the father of b
    // and c together.
    EXPECT_EQ(board.FatherOf(c), b);
    EXPECT_TRUE(board.Piece(b).edge) << "the border flag goes to the father";
    // Cells 0 and 2 are not neighbours, so a does not fit c itself. The join succeeds through b,
    // which lies 200 to the right of a.
    ASSERT_TRUE(board.Join(a, c)) << "a fits b, a member of c's group: the whole group joins";
    EXPECT_EQ(board.GroupOf(a), (std::vector<int32_t>{a, b, c}));
    // One entry per group, its father: b and c no longer appear once a has taken them in.
    EXPECT_EQ(board.Groups(), (std::vector<int32_t>{a, far}));
    EXPECT_FALSE(board.Join(a, c)) << "one group never joins itself";
    EXPECT_FALSE(board.Join(far, a)) << "a piece two rows away";
}

TEST(JigsawBoardRules, SnapNeedsAGroupOrABorderPieceUprightAndNearHome)
{
    const PlainPoint home(100, 100);
    const struct {
        // A snap needs snapping on, a group of two or more or a border piece, and a distance of at
        // most 20. The offset (12, 16) is exactly 20 away, since 144 + 256 = 400; (12, 16.5) is
        // about 20.4 away. The turn counts only where turning is allowed.
        bool snapOn, rotationAllowed;
        int count;
        bool edge;
        int rotation;
        PlainPoint at;
        bool snaps;
        const char* why;
    } cases[] = {
        {true, false, 2, false, 0, {112, 116}, true, "a group exactly 20 away"},
        {true, false, 2, false, 0, {112, 116.5f}, false, "a group just over 20 away"},
        {true, false, 1, true, 0, {100, 100}, true, "a border piece at home"},
        {true, false, 1, false, 0, {100, 100}, false, "an inner single piece never snaps"},
        {false, false, 2, true, 0, {100, 100}, false, "snapping off"},
        {true, true, 2, false, 90, {100, 100}, false, "turned, with turns allowed"},
        {true, false, 2, false, 90, {100, 100}, true, "the turn is not looked at without turns"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JigsawBoard::Snaps(c.snapOn, c.rotationAllowed, c.count, c.edge, c.rotation, home, c.at), c.snaps)
            << c.why;
    }
}

TEST(JigsawBoardRules, HomeProgressAndWin)
{
    // Side 7: cells of 85, the 595 of them centred in a 595 frame.
    EXPECT_EQ(JigsawBoard::Home(7, 595, 595, 0, 0), PlainPoint(42.5f, 42.5f));
    // A home is the centre of its cell: 6 * 85 + 42.5 = 552.5 and 3 * 85 + 42.5 = 297.5.
    EXPECT_EQ(JigsawBoard::Home(7, 595, 595, 6, 3), PlainPoint(552.5f, 297.5f));
    // The three cells of 200 leave 100 of the 700 width, so the grid starts at 50: 50 + 200 + 100
    // = 350. The height has no remainder, giving 400 + 100 = 500.
    EXPECT_EQ(JigsawBoard(3, 700, 600, 200).Home(1, 2), PlainPoint(350, 500)) << "centred in a wider frame";
    const struct {
        // The percentage is the joins made out of the side * side - 1 needed, rounded down: side 4
        // with 9 groups has 7 of 15, which is 46. Side 1 needs no joins, and must give 100 rather
        // than divide by zero.
        int side, groups, percent;
    } progress[] = {{4, 16, 0}, {4, 1, 100}, {4, 9, 46}, {3, 5, 50}, {1, 1, 100}};
    for (const auto& p : progress) {
        EXPECT_EQ(JigsawBoard::Progress(p.side, p.groups), p.percent) << p.side << " x " << p.side << ", " << p.groups;
    }
    EXPECT_TRUE(JigsawBoard::IsWon(1));
    EXPECT_FALSE(JigsawBoard::IsWon(2));
}

TEST(JigsawBoardRules, DealTurnTakesOneDrawPerPiece)
{
    int next = 0;
    int draws = 0;
    // Returns 0, 1, 2 and so on while counting its calls. The draws 4 and 5 must give 0 and 90
    // again, so the turn is the draw modulo 4, times 90.
    const Jigsaw::RandomSource counting = [&] {
        ++draws;
        return next++;
    };
    const int32_t expected[] = {0, 90, 180, 270, 0, 90};
    for (int32_t turn : expected) {
        EXPECT_EQ(JigsawBoard::DealTurn(counting), turn) << "draw " << draws;
    }
    EXPECT_EQ(draws, 6) << "exactly one draw per dealt piece";
}
