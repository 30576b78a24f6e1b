// The three grid models without a scene: the cut, frame lines, hit test, shuffles,
// the slider's solvable shuffle and Reset, Win, number labels and the save tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "play/grid/Mode1PieceMgr.h"
#include "play/grid/Mode2PieceMgr.h"
#include "play/grid/Mode3PieceMgr.h"
#include "tests/play/grid/GridTestSupport.h"

namespace {

using grid_test::GridModel;
using Table = std::vector<Grid::SaveItemData>;

template <class Mgr>
Table SaveOf(const Mgr& mgr) {
    Table table(static_cast<size_t>(mgr.GetCount()), -1);
    EXPECT_TRUE(mgr.Save(table.data(), mgr.GetCount()));
    return table;
}

Table Identity(int n) {
    Table table(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) table[static_cast<size_t>(k)] = k;
    return table;
}

template <class Mgr>
std::vector<int> Masks(const Mgr& mgr) {
    std::vector<int> masks;
    for (const auto& piece : mgr.GetPieces()) masks.push_back(piece.frame->GetSides());
    return masks;
}

// ---- the cut ------------------------------------------------------------------

struct CutCase {
    int side;
    bool hd;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << "side " << c.side << (c.hd ? " HD" : ""); }

class GridCut : public GridModel, public ::testing::WithParamInterface<CutCase> {};

// Every cell's sprite sits at the cell's centre (the used area centred in the frame
// node) and shows the picture rectangle of the piece lying there: rows of the
// picture count from the bottom in modes 1 and 3, from the top in mode 2; an HD
// picture is cut twice as large and drawn at half scale over the same cells.
TEST_P(GridCut, SpritesShowTheirHomeRectangleAtTheCellCentre) {
    const CutCase c = GetParam();
    grid_test::SetHd(c.hd);
    const std::string& path = c.hd ? hdPicture : picture;
    Mode1::CPieceMgr m1(&frame, 0, path, 600, 600, c.side, c.side);
    Mode2::CPieceMgr m2(&frame, 0, path, 600, 600, c.side, c.side);
    Mode3::CPieceMgr m3(&frame, 0, path, 600, 600, c.side, c.side);
    const int cell = 600 / c.side;
    const float x0 = (600 - c.side * cell) / 2.0f;
    const float k = c.hd ? 2.0f : 1.0f;
    for (int mode = 1; mode <= 3; ++mode) {
        const int count = mode == 1 ? m1.GetCount() : mode == 2 ? m2.GetCount() : m3.GetCount();
        ASSERT_EQ(count, c.side * c.side) << "mode " << mode;
        for (int cellNo = 0; cellNo < count; ++cellNo) {
            const ve::Sprite* sprite = mode == 1   ? m1.At(cellNo).sprite
                                       : mode == 2 ? m2.At(cellNo).sprite
                                                   : m3.At(cellNo).sprite;
            const int home = mode == 1 ? m1.At(cellNo).number : mode == 2 ? m2.At(cellNo).number : cellNo;
            const int col = cellNo % c.side, row = cellNo / c.side;
            const float y = mode == 2 ? (c.side - row - 0.5f) * cell + x0 : (row + 0.5f) * cell + x0;
            SCOPED_TRACE("mode " + std::to_string(mode) + " cell " + std::to_string(cellNo));
            EXPECT_FLOAT_EQ(sprite->getPositionX(), (col + 0.5f) * cell + x0);
            EXPECT_FLOAT_EQ(sprite->getPositionY(), y);
            const int homeCol = home % c.side, homeRow = home / c.side;
            const int pictureRow = mode == 2 ? homeRow : c.side - 1 - homeRow;
            const ve::Rect& rect = sprite->getTextureRect();
            EXPECT_FLOAT_EQ(rect.origin.x, k * homeCol * cell);
            EXPECT_FLOAT_EQ(rect.origin.y, k * pictureRow * cell);
            EXPECT_FLOAT_EQ(rect.size.width, k * cell);
            EXPECT_FLOAT_EQ(rect.size.height, k * cell);
            EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f / k);
            EXPECT_EQ(sprite->getParent(), node);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, GridCut,
                         ::testing::Values(CutCase{3, false}, CutCase{4, false}, CutCase{7, false},
                                           CutCase{4, true}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             return "Side" + std::to_string(info.param.side) + (info.param.hd ? "Hd" : "");
                         });

TEST_F(GridModel, APictureThatDoesNotLoadLeavesAnEmptySolvedBoard) {
    Mode1::CPieceMgr m1(&frame, 0, dir.file("missing.png"), 600, 600, 4, 4);
    Mode2::CPieceMgr m2(&frame, 0, dir.file("missing.png"), 600, 600, 4, 4);
    Mode3::CPieceMgr m3(&frame, 0, dir.file("missing.png"), 600, 600, 4, 4);
    EXPECT_EQ(m1.GetCount() + m2.GetCount() + m3.GetCount(), 0);
    m1.Random();
    m2.Reset();
    m3.Random();
    EXPECT_TRUE(m1.Win() && m2.Win() && m3.Win()) << "nothing to solve, so nothing is ever saved";
    EXPECT_EQ(m1.GetPiece(ve::Vec2(300, 300)), nullptr);
    EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(GridModel, TheManagerTakesItsSpritesAwayWhenItGoes) {
    {
        Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
        EXPECT_EQ(node->getChildren().size(), 9u);
    }
    EXPECT_TRUE(node->getChildren().empty());
}

// ---- hit test ---------------------------------------------------------------------

TEST_F(GridModel, HitTestTakesTheFirstCellInCellOrderOnACommonEdge) {
    Mode1::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    struct {
        ve::Vec2 point;
        int cell;  // -1: none
    } cases[] = {
        {{100, 100}, 0}, {{200, 100}, 0}, {{200.5f, 100}, 1}, {{100, 200}, 0}, {{500, 500}, 8},
        {{0, 0}, 0},     {{600, 600}, 8}, {{-1, 100}, -1},    {{601, 300}, -1},
    };
    for (const auto& c : cases) {
        const Mode1::Piece* hit = mgr.GetPiece(c.point);
        EXPECT_EQ(hit == nullptr ? -1 : mgr.CellOf(hit), c.cell) << c.point.x << "," << c.point.y;
    }
}

// ---- frame lines --------------------------------------------------------------------

// Side 3, solved, then cells 0 and 1 exchanged. Mode 1 rows count from the bottom
// (row - 1 is the bottom side), mode 2 from the top; the outer edge has no line.
TEST_F(GridModel, NumberedFramesFollowTheNeighboursAfterAnExchange) {
    Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 3, 3);
    Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 3, 3);
    const Table solved = Identity(9);
    ASSERT_TRUE(m1.Load(solved.data(), 9));
    ASSERT_TRUE(m2.Load(solved.data(), 9));
    m1.CheckFrame();
    m2.CheckFrame();
    EXPECT_EQ(Masks(m1), std::vector<int>(9, 0)) << "the solved picture shows no line";
    EXPECT_EQ(Masks(m2), std::vector<int>(9, 0));
    m1.Exchange(0, 1);
    m2.Exchange(0, 1);
    m1.CheckFrame();
    m2.CheckFrame();
    EXPECT_EQ(Masks(m1), (std::vector<int>{6, 7, 1, 8, 8, 0, 0, 0, 0}));
    EXPECT_EQ(Masks(m2), (std::vector<int>{12, 13, 1, 2, 2, 0, 0, 0, 0}));
}

// Pieces 5 and 6 of a side-4 grid belong side by side: no line between them wherever
// they lie; 3 and 4 are in different picture rows: always a line.
TEST_F(GridModel, PiecesThatBelongTogetherShowNoLineWhereverTheyLie) {
    Mode1::CPieceMgr mgr(&frame, 0, picture, 600, 600, 4, 4);
    Table table = Identity(16);
    std::swap(table[0], table[5]);   // 5 in cell 0
    std::swap(table[1], table[6]);   // 6 in cell 1
    std::swap(table[9], table[3]);   // 3 in cell 9
    std::swap(table[10], table[4]);  // 4 in cell 10
    ASSERT_TRUE(mgr.Load(table.data(), 16));
    mgr.CheckFrame();
    EXPECT_EQ(mgr.At(0).frame->GetSides() & CFrame::RIGHT, 0);
    EXPECT_EQ(mgr.At(1).frame->GetSides() & CFrame::LEFT, 0);
    EXPECT_NE(mgr.At(9).frame->GetSides() & CFrame::RIGHT, 0);
    EXPECT_NE(mgr.At(10).frame->GetSides() & CFrame::LEFT, 0);
}

// Mode 3: a turned piece has all four sides; upright ones keep the outer edge and
// sides toward turned neighbours.
TEST_F(GridModel, RotationFramesKeepTheOuterEdgeAndCircleTurnedPieces) {
    Mode3::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table upright(9, 0);
    ASSERT_TRUE(mgr.Load(upright.data(), 9));
    EXPECT_TRUE(mgr.Win());
    EXPECT_EQ(Masks(mgr), (std::vector<int>{9, 8, 12, 1, 0, 4, 3, 2, 6}));
    mgr.Turn(4);
    EXPECT_FALSE(mgr.Win());
    EXPECT_EQ(Masks(mgr), (std::vector<int>{9, 10, 12, 5, 15, 5, 3, 10, 6}));
    EXPECT_FLOAT_EQ(mgr.At(4).sprite->getRotation(), 90.0f);
}

TEST_F(GridModel, ShowFrameColoursAndHidesEveryPiecesLines) {
    Mode3::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    mgr.ShowFrame(false, ve::Color4B(255, 0, 0, 255));
    for (const auto& piece : mgr.GetPieces()) EXPECT_FALSE(piece.frame->isVisible());
    mgr.ShowFrame(true, ve::Color4B(0, 0, 255, 255));
    for (const auto& piece : mgr.GetPieces()) EXPECT_TRUE(piece.frame->isVisible());
}

// ---- shuffles -------------------------------------------------------------------------

// Over many seeds: no fresh grid is solved, and a fresh slider grid has its gap in
// the bottom-right cell and an even arrangement of the others, so it can be solved.
TEST_F(GridModel, FreshGridsAreUnsolvedAndFreshSlidersSolvable) {
    for (int side = 3; side <= 4; ++side)
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE("side " + std::to_string(side) + " seed " + std::to_string(seed));
            const int n = side * side;
            std::srand(seed);
            Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, side, side);
            Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, side, side);
            Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, side, side);
            EXPECT_FALSE(m1.IsSolved());
            EXPECT_FALSE(m2.IsSolved());
            EXPECT_FALSE(m3.IsSolved());
            const Table slider = SaveOf(m2);
            EXPECT_EQ(slider.back(), n - 1) << "the gap stays bottom-right";
            EXPECT_FALSE(m2.At(n - 1).sprite->isVisible());
            EXPECT_TRUE(Mode2::CPieceMgr::IsSolvable(slider.data(), side, side));
            for (int angle : SaveOf(m3)) EXPECT_TRUE(angle % 90 == 0 && angle >= 0 && angle < 360) << angle;
        }
}

TEST_F(GridModel, SolvabilityIsTheParityOfThePermutationAndTheGapsDistance) {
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
    for (const auto& c : cases) EXPECT_EQ(Mode2::CPieceMgr::IsSolvable(c.table.data(), 3, 3), c.solvable);
}

// From a grid whose gap lies top-left, Reset brings every piece home before the
// shuffle: it ends exactly as a fresh grid shuffled from the same seed.
TEST_F(GridModel, SliderResetFromAGapTopLeftShufflesFromHome) {
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table gapTopLeft = {8, 0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(mgr.Load(gapTopLeft.data(), 9));
    std::srand(77);
    mgr.Reset();
    std::srand(77);
    Mode2::CPieceMgr fresh(&frame, 0, picture, 600, 600, 3, 3);
    const Table after = SaveOf(mgr);
    EXPECT_EQ(after, SaveOf(fresh));
    EXPECT_EQ(after.back(), 8);
    EXPECT_FALSE(mgr.IsSolved());
    EXPECT_FALSE(mgr.At(8).sprite->isVisible()) << "the gap stays hidden";
}

TEST_F(GridModel, RightMovesOnePieceForwardAndTheOthersBack) {
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table solved = Identity(9);
    ASSERT_TRUE(mgr.Load(solved.data(), 9));
    mgr.Right(1, 3);
    EXPECT_EQ(SaveOf(mgr), (Table{0, 2, 3, 4, 1, 5, 6, 7, 8}));
}

TEST_F(GridModel, SliderNeighboursAreGridNeighboursOnly) {
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    struct {
        int a, b;
        bool neighbours;
    } cases[] = {
        {4, 1, true}, {4, 7, true}, {4, 3, true}, {4, 5, true}, {4, 8, false},
        {3, 2, false},  // first column: the end of the row above is no neighbour
        {2, 3, false},  // last column: the start of the next row is no neighbour
        {0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mgr.IsNeighbor(&mgr.At(c.a), &mgr.At(c.b)), c.neighbours) << c.a << " " << c.b;
}

TEST_F(GridModel, RotationShuffleTurnsEveryPieceAwayFromWhereItWas) {
    Mode3::CPieceMgr mgr(&frame, 0, picture, 600, 600, 4, 4);
    for (int i = 0; i < 20; ++i) {
        const Table before = SaveOf(mgr);
        mgr.Random();
        const Table after = SaveOf(mgr);
        for (size_t k = 0; k < before.size(); ++k) {
            EXPECT_NE(before[k], after[k]);
            EXPECT_FLOAT_EQ(mgr.At(static_cast<int>(k)).sprite->getRotation(), static_cast<float>(after[k]));
        }
    }
}

// A seeded shuffle of each mode, pinned draw for draw: the managers shuffle with the
// C library's rand() unless given another source, so a seed deals the same grids it
// always has (the values are those of this platform's rand()).
TEST_F(GridModel, SeededShufflesStayTheSameDrawForDraw) {
    std::srand(2024);
    Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 4, 4);
    Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 4, 4);
    Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, 4, 4);
    const int next = std::rand();
    EXPECT_EQ(SaveOf(m1), (Table{13, 4, 3, 11, 5, 1, 14, 7, 0, 9, 6, 8, 2, 10, 15, 12})) << "the switch deal of seed 2024";
    EXPECT_EQ(SaveOf(m2), (Table{10, 13, 14, 6, 11, 1, 9, 2, 0, 5, 3, 12, 8, 7, 4, 15})) << "the slider deal of seed 2024";
    EXPECT_EQ(SaveOf(m3), (Table{180, 270, 90, 270, 180, 180, 270, 270, 90, 270, 180, 90, 180, 180, 180, 270}))
        << "the rotation deal of seed 2024";
    EXPECT_EQ(next, 411946897) << "the three deals took as many draws as always";
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(m3.At(k).sprite->getRotation(), static_cast<float>(m3.At(k).angle)) << "cell " << k;
}

// ---- Win and the number labels -----------------------------------------------------

TEST_F(GridModel, SliderWinRevealsTheGapAndHidesTheNumbers) {
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    mgr.ShowSeqNo(true);
    const int labelled = [&] {
        int count = 0;
        for (const auto& piece : mgr.GetPieces()) count += piece.numberLabel != nullptr;
        return count;
    }();
    ASSERT_EQ(labelled, 9) << "the language's font is found";
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(mgr.At(k).numberLabel->isVisible());
    EXPECT_FALSE(mgr.At(8).numberLabel->isVisible()) << "the gap shows no number";
    EXPECT_EQ(mgr.At(0).numberLabel->getString(), std::to_string(mgr.At(0).number + 1));
    EXPECT_FALSE(mgr.Win());
    const Table solved = Identity(9);
    ASSERT_TRUE(mgr.Load(solved.data(), 9));
    EXPECT_TRUE(mgr.Win());
    EXPECT_TRUE(mgr.At(8).sprite->isVisible());
    for (const auto& piece : mgr.GetPieces()) EXPECT_FALSE(piece.numberLabel->isVisible());
}

// ---- save tables ------------------------------------------------------------------------

// A table written as the save file describes it arranges the pieces so, and saves back
// unchanged. Mode 1 counts cells from the bottom-left: piece 8 (the picture's top-right
// corner) in cell 0 shows the top-right of the picture at the bottom-left.
TEST_F(GridModel, SwitchTableRoundTrip) {
    Mode1::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table fixture = {8, 1, 2, 3, 4, 5, 6, 7, 0};
    ASSERT_TRUE(mgr.Load(fixture.data(), 9));
    EXPECT_EQ(SaveOf(mgr), fixture);
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getTextureRect().origin.x, 400);
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getTextureRect().origin.y, 0);
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getPositionY(), 100);
}

// Mode 2 counts from the top-left, the gap as 8: gap in cell 0 (top-left on screen).
TEST_F(GridModel, SliderTableRoundTrip) {
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table fixture = {8, 0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(mgr.Load(fixture.data(), 9));
    EXPECT_EQ(SaveOf(mgr), fixture);
    EXPECT_TRUE(mgr.IsGap(&mgr.At(0)));
    EXPECT_FALSE(mgr.At(0).sprite->isVisible());
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getPositionY(), 500);
    EXPECT_FLOAT_EQ(mgr.At(1).sprite->getTextureRect().origin.y, 0) << "piece 0: the picture's top-left";
}

TEST_F(GridModel, RotationTableRoundTrip) {
    Mode3::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table fixture = {90, 0, 180, 270, 0, 0, 90, 90, 0};
    ASSERT_TRUE(mgr.Load(fixture.data(), 9));
    EXPECT_EQ(SaveOf(mgr), fixture);
    EXPECT_TRUE(mgr.Load(fixture.data(), 9)) << "the same table again changes nothing";
    EXPECT_EQ(SaveOf(mgr), fixture);
    EXPECT_FLOAT_EQ(mgr.At(3).sprite->getRotation(), 270.0f);
    Table small(8);
    EXPECT_FALSE(mgr.Save(small.data(), 8)) << "a table of another size is not written";
}

// A damaged table is no save: Load refuses it whole and the grid stays as it was.
TEST_F(GridModel, DamagedTablesChangeNothing) {
    Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 3, 3);
    Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 3, 3);
    Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, 3, 3);
    struct {
        int mode;
        Table table;
        const char* why;
    } cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 7}, "a repeated piece"},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 9}, "no piece's number"},
        {1, {0, 1, 2, 3, 4, 5, 6, 7}, "cut short"},
        {2, {1, 0, 2, 3, 4, 5, 6, 7, 8}, "an odd permutation"},
        {2, {8, 8, 1, 2, 3, 4, 5, 6, 7}, "a repeated gap"},
        {2, {-1, 0, 1, 2, 3, 4, 5, 6, 7}, "a negative number"},
        {3, {0, 45, 0, 0, 0, 0, 0, 0, 0}, "an angle of 45"},
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 360}, "an angle of 360"},
        {3, {-90, 0, 0, 0, 0, 0, 0, 0, 0}, "an angle of -90"},
        {3, {0, 0, 0}, "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const int n = static_cast<int>(c.table.size());
        if (c.mode == 1) {
            const Table before = SaveOf(m1);
            EXPECT_FALSE(m1.Load(c.table.data(), n));
            EXPECT_EQ(SaveOf(m1), before);
        } else if (c.mode == 2) {
            const Table before = SaveOf(m2);
            EXPECT_FALSE(m2.Load(c.table.data(), n));
            EXPECT_EQ(SaveOf(m2), before);
        } else {
            const Table before = SaveOf(m3);
            EXPECT_FALSE(m3.Load(c.table.data(), n));
            EXPECT_EQ(SaveOf(m3), before);
        }
    }
}

}  // namespace
