// The three modes' own table rules: the shuffles (pinned draw for draw for a seed,
// and over many seeds never solved, the slider's always solvable), the slider's way
// home, slide, neighbours and solvability, the rotation's sides, and each mode's
// save table check with the text of its first fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "play/grid/rules/GridRules.h"
#include "play/grid/rules/Mode1Rules.h"
#include "play/grid/rules/Mode2Rules.h"
#include "play/grid/rules/Mode3Rules.h"

namespace {

using Grid::Rules::Identity;
using Grid::Rules::Table;

const Grid::Rules::RandomSource kRand = [] { return std::rand(); };

// A source that counts its draws and gives them from a list, over and over.
struct Draws {
    std::vector<int> values;
    int taken = 0;
    Grid::Rules::RandomSource Source()
    {
        return [this] { return values[static_cast<size_t>(taken++) % values.size()]; };
    }
};

// ---- shuffles -------------------------------------------------------------------------

// The deals of seed 2024 on side 4, one after the other as the three managers of a
// test make them, with the C library's rand(): the same tables as always, and as
// many draws (the next draw is the same).
TEST(GridModeRules, SeededShufflesStayTheSameDrawForDraw)
{
    std::srand(2024);
    Table switchDeal = Identity(16);
    Mode1::Rules::Shuffle(switchDeal, kRand);
    Table sliderDeal = Identity(16);
    Mode2::Rules::Shuffle(sliderDeal, kRand);
    Table turns(16, 0);
    Mode3::Rules::Shuffle(turns, kRand);
    EXPECT_EQ(switchDeal, (Table{13, 4, 3, 11, 5, 1, 14, 7, 0, 9, 6, 8, 2, 10, 15, 12}));
    EXPECT_EQ(sliderDeal, (Table{10, 13, 14, 6, 11, 1, 9, 2, 0, 5, 3, 12, 8, 7, 4, 15}));
    EXPECT_EQ(turns, (Table{180, 270, 90, 270, 180, 180, 270, 270, 90, 270, 180, 90, 180, 180, 180, 270}));
    EXPECT_EQ(std::rand(), 411946897) << "the three deals took as many draws as always";
}

// The draws' order within a pass: the switch draws a, then b; a draw that names one
// cell twice exchanges nothing.
TEST(GridModeRules, SwitchShuffleExchangesTheDrawnPairsInOrder)
{
    Draws draws{{1, 0, 2, 2, 0, 2}};
    Table numbers = Identity(3);
    Mode1::Rules::Shuffle(numbers, draws.Source());
    EXPECT_EQ(draws.taken, 6) << "one pass of three pairs, and it left the grid unsolved";
    EXPECT_EQ(numbers, (Table{2, 0, 1})) << "1<->0, then 2 with itself, then 0<->2";
}

TEST(GridModeRules, ShufflesOfTooSmallGridsDrawNothing)
{
    Draws draws{{1}};
    Table one = Identity(1), two = Identity(2), none;
    Mode1::Rules::Shuffle(one, draws.Source());
    Mode2::Rules::Shuffle(two, draws.Source());
    Mode3::Rules::Shuffle(none, draws.Source());
    EXPECT_EQ(draws.taken, 0);
    EXPECT_EQ(one, Identity(1));
    EXPECT_EQ(two, Identity(2));
}

// Over many seeds: no deal is solved, and a slider deal has its gap in the last cell
// and an even arrangement of the others, so it can be solved.
TEST(GridModeRules, DealsAreUnsolvedAndSliderDealsSolvable)
{
    for (int side = 3; side <= 5; ++side)
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE("side " + std::to_string(side) + " seed " + std::to_string(seed));
            const int n = side * side;
            std::srand(seed);
            Table switchDeal = Identity(n), sliderDeal = Identity(n), turns(static_cast<size_t>(n), 0);
            Mode1::Rules::Shuffle(switchDeal, kRand);
            Mode2::Rules::Shuffle(sliderDeal, kRand);
            Mode3::Rules::Shuffle(turns, kRand);
            EXPECT_FALSE(Grid::Rules::IsHome(switchDeal));
            EXPECT_EQ(Grid::Rules::CheckPermutation(switchDeal.data(), n, n), "");
            EXPECT_FALSE(Grid::Rules::IsHome(sliderDeal));
            EXPECT_EQ(sliderDeal.back(), n - 1) << "the gap stays bottom-right";
            EXPECT_TRUE(Mode2::Rules::IsSolvable(sliderDeal.data(), side, side));
            EXPECT_FALSE(Mode3::Rules::IsUpright(turns));
            EXPECT_EQ(Mode3::Rules::CheckTable(turns.data(), n, n), "");
        }
}

TEST(GridModeRules, RotationShuffleTurnsEveryPieceAwayFromWhereItWas)
{
    std::srand(5);
    Table turns(16, 0);
    for (int i = 0; i < 20; ++i) {
        const Table before = turns;
        Mode3::Rules::Shuffle(turns, kRand);
        for (size_t k = 0; k < turns.size(); ++k) EXPECT_NE(before[k], turns[k]) << "pass " << i << " cell " << k;
    }
}

// ---- the slider --------------------------------------------------------------------------

TEST(GridModeRules, SolvabilityIsTheParityOfThePermutationAndTheGapsDistance)
{
    struct {
        Table table;
        bool solvable;
    } cases[] = {
        {Identity(9), true},
        {{1, 0, 2, 3, 4, 5, 6, 7, 8}, false},  // one exchange, gap home
        {{0, 1, 2, 3, 4, 5, 6, 8, 7}, true},   // the gap slid left once
        {{0, 1, 2, 3, 4, 8, 6, 7, 5}, true},   // the gap slid up once
        {{8, 0, 1, 2, 3, 4, 5, 6, 7}, true},   // gap top-left, distance 4, 8 exchanges
        {{8, 1, 0, 2, 3, 4, 5, 6, 7}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Mode2::Rules::IsSolvable(c.table.data(), 3, 3), c.solvable);
}

TEST(GridModeRules, RightMovesOnePieceForwardAndTheOthersBack)
{
    Table numbers = Identity(9);
    Mode2::Rules::Right(numbers, 1, 3);
    EXPECT_EQ(numbers, (Table{0, 2, 3, 4, 1, 5, 6, 7, 8}));
}

TEST(GridModeRules, SliderHomeBringsEveryPieceHomeFromAGapTopLeft)
{
    Table numbers = {8, 0, 1, 2, 3, 4, 5, 6, 7};
    Mode2::Rules::Home(numbers);
    EXPECT_EQ(numbers, Identity(9));
}

TEST(GridModeRules, SliderNeighboursAreGridNeighboursOnly)
{
    struct {
        int a, b;
        bool neighbours;
    } cases[] = {
        {4, 1, true},  {4, 7, true},  {4, 3, true},
        {4, 5, true},  {4, 8, false}, {3, 2, false},  // first column: the end of the row above is no neighbour
        {2, 3, false},                                // last column: the start of the next row is no neighbour
        {0, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Mode2::Rules::IsNeighbor(c.a, c.b, 3), c.neighbours) << c.a << " " << c.b;
}

// A drag's main direction names the cell beside; rows count from the top and the
// engine's y axis points up, so a drag up goes to the row before. Ties go sideways.
TEST(GridModeRules, SlideTargetFollowsTheDragsMainDirection)
{
    struct {
        int cell, vx, vy, target;
    } cases[] = {
        {4, -30, 10, 3}, {4, 30, -10, 5}, {4, 10, 30, 1}, {4, -10, -30, 7},
        {4, 20, 20, 5},  {4, -20, 20, 3}, {4, 0, 0, 3},  // no motion counts as left
        {3, -30, 0, -1}, {5, 30, 0, -1},  {1, 0, 30, -1}, {7, 0, -30, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mode2::Rules::SlideTarget(c.cell, c.vx, c.vy, 3), c.target)
            << c.cell << " (" << c.vx << "," << c.vy << ")";
}

// ---- the rotation's sides --------------------------------------------------------------------

// A turned piece has all four sides; upright ones keep the outer edge and the sides
// toward turned neighbours. Rows count from the bottom.
TEST(GridModeRules, RotationSidesKeepTheOuterEdgeAndCircleTurnedPieces)
{
    auto sides = [](const Table& angles) {
        std::vector<int> masks;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) masks.push_back(Mode3::Rules::Sides(angles, 3, 3, col, row));
        return masks;
    };
    Table angles(9, 0);
    EXPECT_TRUE(Mode3::Rules::IsUpright(angles));
    EXPECT_EQ(sides(angles), (std::vector<int>{9, 8, 12, 1, 0, 4, 3, 2, 6}));
    angles[4] = Mode3::Rules::Turned(angles[4]);
    EXPECT_EQ(angles[4], 90);
    EXPECT_FALSE(Mode3::Rules::IsUpright(angles));
    EXPECT_EQ(sides(angles), (std::vector<int>{9, 10, 12, 5, 15, 5, 3, 10, 6}));
    EXPECT_EQ(Mode3::Rules::Turned(270), 0) << "four quarter turns come round";
}

// ---- each mode's save table check -----------------------------------------------------------

TEST(GridModeRules, SaveTableChecksNameTheFirstFault)
{
    struct {
        int mode;
        Table table;
        const char* fault;
    } cases[] = {
        {1, {8, 1, 2, 3, 4, 5, 6, 7, 0}, ""},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 7}, "cell 8 repeats piece 7"},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 9}, "cell 8 holds 9, no piece's number"},
        {1, {0, 1, 2, 3, 4, 5, 6, 7}, "8 cells where the grid has 9"},
        {1, {1, 0, 2, 3, 4, 5, 6, 7, 8}, ""},  // odd arrangements are fine for the switch
        {2, {8, 0, 1, 2, 3, 4, 5, 6, 7}, ""},
        {2, {1, 0, 2, 3, 4, 5, 6, 7, 8}, "the arrangement cannot be solved by sliding"},
        {2, {8, 8, 1, 2, 3, 4, 5, 6, 7}, "cell 1 repeats piece 8"},
        {2, {-1, 0, 1, 2, 3, 4, 5, 6, 7}, "cell 0 holds -1, no piece's number"},
        {3, {90, 0, 180, 270, 0, 0, 90, 90, 0}, ""},
        {3, {0, 45, 0, 0, 0, 0, 0, 0, 0}, "cell 1 holds the angle 45"},
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 360}, "cell 8 holds the angle 360"},
        {3, {-90, 0, 0, 0, 0, 0, 0, 0, 0}, "cell 0 holds the angle -90"},
        {3, {0, 0, 0}, "3 cells where the grid has 9"},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.table.size());
        const std::string fault = c.mode == 1   ? Mode1::Rules::CheckTable(c.table.data(), n, 9)
                                  : c.mode == 2 ? Mode2::Rules::CheckTable(c.table.data(), n, 9, 3, 3)
                                                : Mode3::Rules::CheckTable(c.table.data(), n, 9);
        EXPECT_EQ(fault, c.fault) << "mode " << c.mode << ", table starting " << (c.table.empty() ? 0 : c.table[0]);
    }
}

// A slider without its pieces (the picture did not load) has no table to read: an
// empty table is refused for its count, not read past its end.
TEST(GridModeRules, SliderCheckOfAnEmptyGridReadsNoTable)
{
    EXPECT_EQ(Mode2::Rules::CheckTable(nullptr, 0, 0, 3, 3), "0 cells where the grid has 9");
}

}  // namespace
