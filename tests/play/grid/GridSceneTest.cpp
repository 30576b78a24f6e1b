// The three grid scenes on the real play scene base: solved through synthetic
// touches, saved and resumed, damaged saves, rearrange, the frame items, and the
// touch rules of each mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "framework/files/Help.h"
#include "play/base/CInfoBar.h"
#include "play/base/PlaySaveFile.h"
#include "play/grid/Mode1PlayScene.h"
#include "play/grid/Mode2PlayScene.h"
#include "play/grid/Mode3PlayScene.h"
#include "tests/play/grid/GridSceneFixture.h"
#include "ui/CMenuItemFrame.h"
#include "ui/Shapes.h"

namespace {

using grid_test::GridScene;
using Table = std::vector<Grid::SaveItemData>;

template <class Mgr>
Table SaveOf(const Mgr& mgr) {
    Table table(static_cast<size_t>(mgr.GetCount()));
    EXPECT_TRUE(mgr.Save(table.data(), mgr.GetCount()));
    return table;
}

// Where cell k's piece lies on the screen.
template <class Mgr>
ve::Vec2 CellOnScreen(const Mgr& mgr, int cell) {
    return grid_test::OnScreen(mgr.At(cell).sprite);
}

// The slides that solve a 3 x 3 slider table (rows from the top, gap 8): for each,
// the cell whose piece moves into the gap. Breadth-first over the arrangements.
std::vector<int> SolveSlider(const Table& start) {
    auto key = [](const Table& t) { return std::string(t.begin(), t.end()); };
    const Table goal = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::map<std::string, std::pair<std::string, int>> from;  // arrangement -> (previous, moved cell)
    std::deque<Table> queue{start};
    from[key(start)] = {"", -1};
    while (!queue.empty()) {
        const Table t = queue.front();
        queue.pop_front();
        if (t == goal) break;
        const int gap = static_cast<int>(std::find(t.begin(), t.end(), 8) - t.begin());
        const int r = gap / 3, c = gap % 3;
        const int near[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& n : near) {
            if (n[0] < 0 || n[0] > 2 || n[1] < 0 || n[1] > 2) continue;
            Table next = t;
            std::swap(next[static_cast<size_t>(gap)], next[static_cast<size_t>(n[0] * 3 + n[1])]);
            if (from.emplace(key(next), std::make_pair(key(t), n[0] * 3 + n[1])).second) queue.push_back(next);
        }
    }
    std::vector<int> moves;
    for (std::string k = key(goal); from.count(k) && from[k].second >= 0; k = from[k].first)
        moves.push_back(from[k].second);
    std::reverse(moves.begin(), moves.end());
    return moves;
}

// ---- solved by touches -------------------------------------------------------------

// Drags each missing piece onto its home cell, cell by cell, until the completion.
TEST_F(GridScene, SwitchPuzzleSolvedByDragsReachesCompletion) {
    Choose(Globaldef::MODE_SWITCH, 4);
    auto* scene = Show<Mode1::CPlayScene>(Globaldef::MODE_SWITCH);
    ASSERT_NE(scene, nullptr);
    Mode1::CPieceMgr& mgr = *scene->GetPieceMgr();
    ASSERT_EQ(mgr.GetCount(), 16);
    int moves = 0;
    for (int k = 0; k < 16; ++k) {
        if (mgr.At(k).number == k) continue;
        int from = 0;
        while (mgr.At(from).number != k) ++from;
        Drag(CellOnScreen(mgr, from), CellOnScreen(mgr, k));
        ++moves;
        ASSERT_EQ(mgr.At(k).number, k) << "the dragged piece traded places with the one under it";
        if (moves == 3) Screenshot("switch_mid_game");
    }
    EXPECT_TRUE(scene->IsWon());
    EXPECT_EQ(scene->GetSaveHeader().moves, moves) << "the solving move counts";
    EXPECT_FALSE(scene->GetFrameItems().GetFrameItem()->isVisible());
    EXPECT_FALSE(scene->GetFrameItems().GetSwatch()->isVisible());
    Step(0.5f);
    Screenshot("switch_solved");
}

// Slides the pieces along the shortest solution, cell by cell; the last slide shows
// the missing piece.
TEST_F(GridScene, SliderPuzzleSolvedBySlidesReachesCompletion) {
    Choose(Globaldef::MODE_SLIDER, 3, 1, true, 0);
    auto* scene = Show<Mode2::CPlayScene>(Globaldef::MODE_SLIDER);
    ASSERT_NE(scene, nullptr);
    Mode2::CPieceMgr& mgr = *scene->GetPieceMgr();
    ASSERT_EQ(mgr.GetCount(), 9);
    const std::vector<int> slides = SolveSlider(SaveOf(mgr));
    ASSERT_FALSE(slides.empty());
    for (size_t i = 0; i < slides.size(); ++i) {
        const int gap = static_cast<int>(std::find_if(mgr.GetPieces().begin(), mgr.GetPieces().end(),
                                                      [&](const Mode2::Piece& p) { return mgr.IsGap(&p); }) -
                                         mgr.GetPieces().begin());
        // Drag the piece most of the way into the gap.
        const ve::Vec2 from = CellOnScreen(mgr, slides[i]);
        const ve::Vec2 to = from + (CellOnScreen(mgr, gap) - from) * 0.7f;
        Drag(from, to);
        ASSERT_TRUE(mgr.IsGap(&mgr.At(slides[i]))) << "slide " << i << " moved the piece into the gap";
        if (i == 2) Screenshot("slider_mid_game");
    }
    EXPECT_TRUE(scene->IsWon());
    EXPECT_EQ(scene->GetSaveHeader().moves, static_cast<int>(slides.size()));
    for (const auto& piece : mgr.GetPieces()) {
        EXPECT_TRUE(piece.sprite->isVisible()) << "the missing piece completes the picture";
        EXPECT_FALSE(piece.numberLabel->isVisible());
    }
    Step(0.5f);
    Screenshot("slider_solved");
}

// Taps each piece until it stands upright.
TEST_F(GridScene, RotationPuzzleSolvedByTapsReachesCompletion) {
    Choose(Globaldef::MODE_ROTATE, 4, 0, true, 5);
    auto* scene = Show<Mode3::CPlayScene>(Globaldef::MODE_ROTATE);
    ASSERT_NE(scene, nullptr);
    Mode3::CPieceMgr& mgr = *scene->GetPieceMgr();
    ASSERT_EQ(mgr.GetCount(), 16);
    int moves = 0;
    for (int k = 0; k < 16; ++k) {
        while (mgr.At(k).angle != 0) {
            Tap(CellOnScreen(mgr, k));
            ++moves;
        }
        if (k == 5) Screenshot("rotation_mid_game");
    }
    EXPECT_TRUE(scene->IsWon());
    EXPECT_EQ(scene->GetSaveHeader().moves, moves);
    Step(0.5f);
    Screenshot("rotation_solved");
}

}  // namespace
