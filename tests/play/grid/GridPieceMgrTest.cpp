// The three grid managers without a scene: the cut, the hit test, the sprites and
// frame lines following the table rules (play/grid/rules, tested on their own), the
// seeded deals, the slider's Reset, Win, number labels and the save tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "play/grid/GridPlayScene.h"
#include "play/grid/Mode1PieceMgr.h"
#include "play/grid/Mode2PieceMgr.h"
#include "play/grid/Mode3PieceMgr.h"
#include "tests/play/grid/GridTestSupport.h"

namespace {

using grid_test::GridModel;
using Table = std::vector<Grid::SaveItemData>;

template <class Mgr>
Table SaveOf(const Mgr& mgr)
{
    Table table(static_cast<size_t>(mgr.GetCount()), -1);
    EXPECT_TRUE(mgr.Save(table.data(), mgr.GetCount()));
    return table;
}

Table Identity(int n)
{
    Table table(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) table[static_cast<size_t>(k)] = k;
    return table;
}

template <class Mgr>
std::vector<int> Masks(const Mgr& mgr)
{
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
TEST_P(GridCut, SpritesShowTheirHomeRectangleAtTheCellCentre)
{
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
                         ::testing::Values(CutCase{3, false}, CutCase{4, false}, CutCase{7, false}, CutCase{4, true}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             return "Side" + std::to_string(info.param.side) + (info.param.hd ? "Hd" : "");
                         });

TEST_F(GridModel, APictureThatDoesNotLoadLeavesAnEmptySolvedBoard)
{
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

TEST_F(GridModel, TheManagerTakesItsSpritesAwayWhenItGoes)
{
    {
        Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
        EXPECT_EQ(node->getChildren().size(), 9u);
    }
    EXPECT_TRUE(node->getChildren().empty());
}

// ---- hit test ---------------------------------------------------------------------

TEST_F(GridModel, HitTestTakesTheFirstCellInCellOrderOnACommonEdge)
{
    Mode1::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    struct {
        ve::Vec2 point;
        int cell;  // -1: none
    } cases[] = {
        {{100, 100}, 0}, {{200, 100}, 0}, {{200.5f, 100}, 1}, {{100, 200}, 0},  {{500, 500}, 8},
        {{0, 0}, 0},     {{600, 600}, 8}, {{-1, 100}, -1},    {{601, 300}, -1},
    };
    for (const auto& c : cases) {
        const Mode1::Piece* hit = mgr.GetPiece(c.point);
        EXPECT_EQ(hit == nullptr ? -1 : mgr.CellOf(hit), c.cell) << c.point.x << "," << c.point.y;
    }
}

// ---- frame lines --------------------------------------------------------------------

// The frame lines show the sides the table rules give for the grid as it lies: rows
// from the bottom in mode 1, from the top in mode 2, turns in mode 3.
TEST_F(GridModel, FrameLinesShowTheSidesOfTheTable)
{
    Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 3, 3);
    Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 3, 3);
    Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, 3, 3);
    const Table solved = Identity(9);
    ASSERT_TRUE(m1.Load(solved.data(), 9));
    ASSERT_TRUE(m2.Load(solved.data(), 9));
    m1.Exchange(0, 1);
    m2.Exchange(0, 1);
    m1.CheckFrame();
    m2.CheckFrame();
    EXPECT_EQ(Masks(m1), (std::vector<int>{6, 7, 1, 8, 8, 0, 0, 0, 0})) << "row - 1 is the bottom side";
    EXPECT_EQ(Masks(m2), (std::vector<int>{12, 13, 1, 2, 2, 0, 0, 0, 0})) << "row - 1 is the top side";
    m1.Exchange(0, 1);
    m1.SetFrame(0, 0);
    EXPECT_EQ(m1.At(0).frame->GetSides(), 0) << "SetFrame alone follows the table too";
    const Table upright(9, 0);
    ASSERT_TRUE(m3.Load(upright.data(), 9));
    m3.Turn(4);
    EXPECT_FALSE(m3.Win());
    EXPECT_EQ(Masks(m3), (std::vector<int>{9, 10, 12, 5, 15, 5, 3, 10, 6}));
    EXPECT_FLOAT_EQ(m3.At(4).sprite->getRotation(), 90.0f);
}

TEST_F(GridModel, ShowFrameColoursAndHidesEveryPiecesLines)
{
    Mode3::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    mgr.ShowFrame(false, ve::Color4B(255, 0, 0, 255));
    for (const auto& piece : mgr.GetPieces()) EXPECT_FALSE(piece.frame->isVisible());
    mgr.ShowFrame(true, ve::Color4B(0, 0, 255, 255));
    for (const auto& piece : mgr.GetPieces()) EXPECT_TRUE(piece.frame->isVisible());
}

// ---- shuffles -------------------------------------------------------------------------

// A fresh grid follows its deal: unsolved, and a slider's gap sprite hidden in the
// bottom-right cell. (The deals themselves are the table rules'.)
TEST_F(GridModel, FreshGridsAreUnsolvedWithTheSlidersGapHidden)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 3, 3);
        Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 3, 3);
        Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, 3, 3);
        EXPECT_FALSE(m1.IsSolved());
        EXPECT_FALSE(m2.IsSolved());
        EXPECT_FALSE(m3.IsSolved());
        EXPECT_EQ(SaveOf(m2).back(), 8) << "the gap stays bottom-right";
        EXPECT_FALSE(m2.At(8).sprite->isVisible());
    }
}

// A seeded shuffle of each mode, pinned draw for draw: the managers shuffle with the
// C library's rand() unless given another source, so a seed deals the same grids it
// always has (the values are those of this platform's rand()).
TEST_F(GridModel, SeededShufflesStayTheSameDrawForDraw)
{
    std::srand(2024);
    Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 4, 4);
    Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 4, 4);
    Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, 4, 4);
    const int next = std::rand();
    EXPECT_EQ(SaveOf(m1), (Table{13, 4, 3, 11, 5, 1, 14, 7, 0, 9, 6, 8, 2, 10, 15, 12}))
        << "the switch deal of seed 2024";
    EXPECT_EQ(SaveOf(m2), (Table{10, 13, 14, 6, 11, 1, 9, 2, 0, 5, 3, 12, 8, 7, 4, 15}))
        << "the slider deal of seed 2024";
    EXPECT_EQ(SaveOf(m3), (Table{180, 270, 90, 270, 180, 180, 270, 270, 90, 270, 180, 90, 180, 180, 180, 270}))
        << "the rotation deal of seed 2024";
    EXPECT_EQ(next, 411946897) << "the three deals took as many draws as always";
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(m3.At(k).sprite->getRotation(), static_cast<float>(m3.At(k).angle)) << "cell " << k;
}

// A source given to the manager deals in place of rand(): two managers given the
// same draws deal the same grid, whatever rand() is seeded with.
TEST_F(GridModel, AGivenRandomSourceDeals)
{
    // A small generator of its own, in the C library's range.
    auto counting = [] {
        auto state = std::make_shared<unsigned>(12345u);
        return [state] {
            *state = *state * 1103515245u + 12345u;
            return static_cast<int>((*state >> 16) & 0x7fffu);
        };
    };
    std::srand(1);
    Mode1::CPieceMgr a(&frame, 0, picture, 600, 600, 4, 4, counting());
    std::srand(2);
    Mode1::CPieceMgr b(&frame, 0, picture, 600, 600, 4, 4, counting());
    EXPECT_EQ(SaveOf(a), SaveOf(b));
    EXPECT_FALSE(a.IsSolved());
    std::srand(3);
    Mode3::CPieceMgr c(&frame, 0, picture, 600, 600, 3, 3, counting());
    std::srand(4);
    Mode3::CPieceMgr d(&frame, 0, picture, 600, 600, 3, 3, counting());
    EXPECT_EQ(SaveOf(c), SaveOf(d));
}

// From a grid whose gap lies top-left, Reset brings every piece home before the
// shuffle: it ends exactly as a fresh grid shuffled from the same seed.
TEST_F(GridModel, SliderResetFromAGapTopLeftShufflesFromHome)
{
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

// The slider's Right moves the pieces' sprites with their records.
TEST_F(GridModel, SliderRightMovesTheSpritesWithThePieces)
{
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table solved = Identity(9);
    ASSERT_TRUE(mgr.Load(solved.data(), 9));
    const ve::Vec2 cell4 = mgr.At(4).sprite->getPosition();
    const ve::Sprite* piece1 = mgr.At(1).sprite;
    mgr.Right(1, 3);
    EXPECT_EQ(SaveOf(mgr), (Table{0, 2, 3, 4, 1, 5, 6, 7, 8}));
    EXPECT_EQ(mgr.At(4).sprite, piece1);
    EXPECT_FLOAT_EQ(piece1->getPositionX(), cell4.x);
    EXPECT_FLOAT_EQ(piece1->getPositionY(), cell4.y);
    EXPECT_TRUE(mgr.IsNeighbor(&mgr.At(4), &mgr.At(1)));
    EXPECT_FALSE(mgr.IsNeighbor(&mgr.At(3), &mgr.At(2)));
}

// ---- Win and the number labels -----------------------------------------------------

TEST_F(GridModel, SliderWinRevealsTheGapAndHidesTheNumbers)
{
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
TEST_F(GridModel, SwitchTableRoundTrip)
{
    Mode1::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table fixture = {8, 1, 2, 3, 4, 5, 6, 7, 0};
    ASSERT_TRUE(mgr.Load(fixture.data(), 9));
    EXPECT_EQ(SaveOf(mgr), fixture);
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getTextureRect().origin.x, 400);
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getTextureRect().origin.y, 0);
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getPositionY(), 100);
}

// Mode 2 counts from the top-left, the gap as 8: gap in cell 0 (top-left on screen).
TEST_F(GridModel, SliderTableRoundTrip)
{
    Mode2::CPieceMgr mgr(&frame, 0, picture, 600, 600, 3, 3);
    const Table fixture = {8, 0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(mgr.Load(fixture.data(), 9));
    EXPECT_EQ(SaveOf(mgr), fixture);
    EXPECT_TRUE(mgr.IsGap(&mgr.At(0)));
    EXPECT_FALSE(mgr.At(0).sprite->isVisible());
    EXPECT_FLOAT_EQ(mgr.At(0).sprite->getPositionY(), 500);
    EXPECT_FLOAT_EQ(mgr.At(1).sprite->getTextureRect().origin.y, 0) << "piece 0: the picture's top-left";
}

TEST_F(GridModel, RotationTableRoundTrip)
{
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
TEST_F(GridModel, DamagedTablesChangeNothing)
{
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

// Each refusal goes to the log as one line: the save's name, then the rule's fault.
TEST_F(GridModel, ARefusedTableIsLoggedInOneLine)
{
    Mode1::CPieceMgr m1(&frame, 0, picture, 600, 600, 3, 3);
    Mode2::CPieceMgr m2(&frame, 0, picture, 600, 600, 3, 3);
    Mode3::CPieceMgr m3(&frame, 0, picture, 600, 600, 3, 3);
    std::vector<std::string> lines;
    ve::platform::setLogHandler([&lines](const std::string& line) { lines.push_back(line); });
    const Table repeated = {0, 1, 2, 3, 4, 5, 6, 7, 7};
    const Table odd = {1, 0, 2, 3, 4, 5, 6, 7, 8};
    const Table turned = {0, 45, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(m1.Load(repeated.data(), 8));
    EXPECT_FALSE(m1.Load(repeated.data(), 9));
    EXPECT_FALSE(m2.Load(odd.data(), 9));
    EXPECT_FALSE(m3.Load(turned.data(), 9));
    Table table;
    EXPECT_FALSE(Grid::TableOf(std::vector<uint8_t>(35), 9, table));
    EXPECT_TRUE(m1.Load(odd.data(), 9)) << "an accepted table logs nothing";
    ve::platform::setLogHandler(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "switch puzzle save: 8 cells where the grid has 9",
                         "switch puzzle save: cell 8 repeats piece 7",
                         "slider puzzle save: the arrangement cannot be solved by sliding",
                         "rotation puzzle save: cell 1 holds the angle 45",
                         "grid save: 35 bytes of table where 9 cells need 36",
                     }));
}

}  // namespace
