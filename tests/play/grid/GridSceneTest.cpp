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
#include "framework/files/SaveWriter.h"
#include "play/base/CInfoBar.h"
#include "play/base/PlaySaveFile.h"
#include "play/grid/Mode1PlayScene.h"
#include "play/grid/Mode2PlayScene.h"
#include "play/grid/Mode3PlayScene.h"
#include "shell/CSceneMgr.h"
#include "tests/play/grid/GridSceneFixture.h"
#include "ui/CMenuItemFrame.h"
#include "ui/Shapes.h"

namespace {

using grid_test::GridScene;
using Table = std::vector<Grid::SaveItemData>;

template <class Mgr>
Table SaveOf(const Mgr& mgr)
{
    Table table(static_cast<size_t>(mgr.GetCount()));
    EXPECT_TRUE(mgr.Save(table.data(), mgr.GetCount()));
    return table;
}

// Where cell k's piece lies on the screen.
template <class Mgr>
ve::Vec2 CellOnScreen(const Mgr& mgr, int cell)
{
    return grid_test::OnScreen(mgr.At(cell).sprite);
}

// The slides that solve a 3 x 3 slider table (rows from the top, gap 8): for each,
// the cell whose piece moves into the gap. Breadth-first over the arrangements.
std::vector<int> SolveSlider(const Table& start)
{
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
TEST_F(GridScene, SwitchPuzzleSolvedByDragsReachesCompletion)
{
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
TEST_F(GridScene, SliderPuzzleSolvedBySlidesReachesCompletion)
{
    Choose(Globaldef::MODE_SLIDER, 3, 1, true, 0);
    auto* scene = Show<Mode2::CPlayScene>(Globaldef::MODE_SLIDER);
    ASSERT_NE(scene, nullptr);
    Mode2::CPieceMgr& mgr = *scene->GetPieceMgr();
    ASSERT_EQ(mgr.GetCount(), 9);
    for (const auto& piece : mgr.GetPieces())
        EXPECT_EQ(piece.numberLabel->isVisible(), !mgr.IsGap(&piece)) << "numbers on: every piece but the gap";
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
TEST_F(GridScene, RotationPuzzleSolvedByTapsReachesCompletion)
{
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

// ---- saves ----------------------------------------------------------------------------

// Writes a save file of the current choice with the table as its payload.
void WriteGame(const Table& table, int seconds, int moves)
{
    CGData& choice = CGData::Instance();
    SaveHeader header;
    header.head.mode = choice.GetMode();
    header.head.side = choice.GetPieceCount();
    header.head.picture = choice.GetLevel();
    header.head.paramEx = choice.GetParamEx();
    header.seconds = seconds;
    header.moves = moves;
    ASSERT_TRUE(PlaySaveFile::Write(header.head.GetSaveFileName(), header, Grid::PayloadOf(table)));
}

// The save file of the current choice: its header and table (false when none reads).
bool ReadGame(SaveHeader& header, Table& table)
{
    CGData& choice = CGData::Instance();
    SaveDataHead head;
    head.mode = choice.GetMode();
    head.side = choice.GetPieceCount();
    head.picture = choice.GetLevel();
    head.paramEx = choice.GetParamEx();
    std::vector<uint8_t> payload;
    return PlaySaveFile::Read(head.GetSaveFileName(), head, header, payload) &&
           Grid::TableOf(payload, head.side * head.side, table);
}

template <class Scene>
struct ModeOf;
template <>
struct ModeOf<Mode1::CPlayScene> {
    static constexpr int kMode = Globaldef::MODE_SWITCH;
};
template <>
struct ModeOf<Mode2::CPlayScene> {
    static constexpr int kMode = Globaldef::MODE_SLIDER;
};
template <>
struct ModeOf<Mode3::CPlayScene> {
    static constexpr int kMode = Globaldef::MODE_ROTATE;
};

template <class Scene>
class GridSceneOfMode : public GridScene {
protected:
    static constexpr int kMode = ModeOf<Scene>::kMode;
    Scene* ShowMode(int side = 3)
    {
        this->Choose(kMode, side, kMode == Globaldef::MODE_SLIDER ? 1 : 0);
        return Show<Scene>(kMode);
    }
};

using SceneTypes = ::testing::Types<Mode1::CPlayScene, Mode2::CPlayScene, Mode3::CPlayScene>;
class SceneNames {
public:
    template <class T>
    static std::string GetName(int)
    {
        return ModeOf<T>::kMode == Globaldef::MODE_SWITCH   ? "Switch"
               : ModeOf<T>::kMode == Globaldef::MODE_SLIDER ? "Slider"
                                                            : "Rotation";
    }
};
TYPED_TEST_SUITE(GridSceneOfMode, SceneTypes, SceneNames);

// The smallest side and the largest the level screen offers both build a whole,
// shuffled grid (the largest is the bound a stored side is held to).
TYPED_TEST(GridSceneOfMode, TheSmallestAndTheLargestOfferedSidesPlay)
{
    const int largest = this->kMode == Globaldef::MODE_SLIDER ? 8 : 10;
    for (int side : {2, largest}) {
        auto* scene = this->ShowMode(side);
        ASSERT_NE(scene, nullptr) << "side " << side;
        EXPECT_EQ(scene->GetRows(), side);
        EXPECT_EQ(scene->GetPieceMgr()->GetCount(), side * side) << "side " << side;
    }
}

// The file holds the header with clock and moves and one value a cell in cell
// order; a new scene of the same game takes all of it back.
TYPED_TEST(GridSceneOfMode, SaveAndResumeKeepTheGridClockAndMoves)
{
    auto* first = this->ShowMode(3);
    ASSERT_NE(first, nullptr);
    first->GetSaveHeader().seconds = 75;
    first->GetSaveHeader().moves = 4;
    first->Save();
    const Table played = SaveOf(*first->GetPieceMgr());
    SaveHeader header;
    Table table;
    ASSERT_TRUE(ReadGame(header, table));
    EXPECT_EQ(table, played);
    EXPECT_EQ(header.seconds, 75);
    EXPECT_EQ(header.moves, 4);

    auto* resumed = this->template Show<TypeParam>(this->kMode);
    EXPECT_EQ(SaveOf(*resumed->GetPieceMgr()), played);
    EXPECT_EQ(resumed->GetSaveHeader().seconds, 75);
    EXPECT_EQ(resumed->GetSaveHeader().moves, 4);
    EXPECT_EQ(resumed->GetInfoBar()->GetSteps(), 4);
    EXPECT_NE(resumed->GetInfoBar()->GetTimeString().find("01:15"), std::string::npos);
}

// A save that fails part way keeps the previous save whole.
TYPED_TEST(GridSceneOfMode, AFailedSaveKeepsThePreviousOne)
{
    auto* scene = this->ShowMode(3);
    scene->GetSaveHeader().moves = 2;
    scene->Save();
    SaveWriter::Drain();  // written before the fault below
    const Table first = SaveOf(*scene->GetPieceMgr());
    scene->OnRearrange(nullptr);
    scene->GetSaveHeader().moves = 7;
    Help::SetWriteFaultHook([](const std::string&, size_t) { return 30L; });
    scene->Save();
    SaveWriter::Drain();  // the fault meets the save writer's write
    Help::SetWriteFaultHook(nullptr);
    SaveHeader header;
    Table table;
    ASSERT_TRUE(ReadGame(header, table));
    EXPECT_EQ(header.moves, 2);
    EXPECT_EQ(table, first);
}

// Damaged tables, a table of a solved grid and a table of the wrong length are no
// save: the scene starts a fresh, unsolved shuffle with clock and moves at 0.
TYPED_TEST(GridSceneOfMode, DamagedOrSolvedSavesGiveAFreshGame)
{
    const bool slider = this->kMode == Globaldef::MODE_SLIDER;
    const bool rotation = this->kMode == Globaldef::MODE_ROTATE;
    const Table solved = rotation ? Table(9, 0) : Table{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::pair<const char*, Table>> cases = {
        {"solved", solved},
        {"cut short", Table(solved.begin(), solved.end() - 1)},
        {"one value more",
         [&] {
             Table t = solved;
             t.push_back(0);
             return t;
         }()},
    };
    if (rotation)
        cases.push_back({"an angle of 45", {0, 45, 90, 0, 0, 0, 0, 0, 0}});
    else
        cases.push_back({"a repeated piece", {1, 1, 2, 3, 4, 5, 6, 7, 8}});
    if (slider) cases.push_back({"an odd permutation", {1, 0, 2, 3, 4, 5, 6, 7, 8}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        this->Choose(this->kMode, 3, slider ? 1 : 0);
        WriteGame(c.second, 300, 20);
        auto* scene = this->template Show<TypeParam>(this->kMode);
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->GetPieceMgr()->IsSolved());
        EXPECT_NE(SaveOf(*scene->GetPieceMgr()), c.second);
        EXPECT_EQ(scene->GetSaveHeader().seconds, 0);
        EXPECT_EQ(scene->GetSaveHeader().moves, 0);
        if (slider) EXPECT_EQ(SaveOf(*scene->GetPieceMgr()).back(), 8) << "the gap starts bottom-right";
    }
}

// A save of another game (here: another side) is not this game's.
TYPED_TEST(GridSceneOfMode, ASaveOfAnotherSideIsIgnored)
{
    this->Choose(this->kMode, 4, this->kMode == Globaldef::MODE_SLIDER ? 1 : 0);
    WriteGame(Table(16, 0), 300, 20);
    auto* scene = this->ShowMode(3);
    EXPECT_EQ(scene->GetSaveHeader().moves, 0);
    EXPECT_EQ(scene->GetPieceMgr()->GetCount(), 9);
}

// Rearrange shuffles anew with clock and moves at 0; the old save stays until the
// next one.
TYPED_TEST(GridSceneOfMode, RearrangeStartsAgainFromZero)
{
    auto* scene = this->ShowMode(3);
    scene->GetSaveHeader().seconds = 42;
    scene->Move();
    scene->Save();
    scene->OnRearrange(nullptr);
    EXPECT_EQ(scene->GetSaveHeader().seconds, 0);
    EXPECT_EQ(scene->GetSaveHeader().moves, 0);
    EXPECT_EQ(scene->GetInfoBar()->GetSteps(), 0);
    EXPECT_NE(scene->GetInfoBar()->GetTimeString().find("00:00"), std::string::npos);
    EXPECT_FALSE(scene->GetPieceMgr()->IsSolved());
    if (this->kMode == Globaldef::MODE_SLIDER) EXPECT_EQ(SaveOf(*scene->GetPieceMgr()).back(), 8);
    SaveHeader header;
    Table table;
    ASSERT_TRUE(ReadGame(header, table));
    EXPECT_EQ(header.moves, 1) << "the old save stands until the next save";
}

// The frames item turns frame lines, check mark, swatch and colour item on and off for
// every later game of the mode; the colour item steps through eight colours.
TYPED_TEST(GridSceneOfMode, FrameItemsFollowAndWriteTheModeBytes)
{
    auto* scene = this->ShowMode(3);
    const Grid::CFrameItems& items = scene->GetFrameItems();
    CGameData& settings = CGStorageData::Instance()->GameData();
    const int shownByte = PlayOptions::FrameShownByte(this->kMode);
    const int colourByte = PlayOptions::FrameColourByte(this->kMode);
    ASSERT_TRUE(items.GetCheckMark()->isVisible());
    EXPECT_TRUE(scene->GetPieceMgr()->At(0).frame->isVisible());

    scene->OnShowFrame(nullptr);
    EXPECT_EQ(settings[shownByte], 0);
    EXPECT_FALSE(items.GetCheckMark()->isVisible());
    EXPECT_FALSE(items.GetSwatch()->isVisible());
    EXPECT_FALSE(items.GetColourItem()->isVisible());
    for (const auto& piece : scene->GetPieceMgr()->GetPieces()) EXPECT_FALSE(piece.frame->isVisible());
    EXPECT_FALSE(this->template Show<TypeParam>(this->kMode)->GetFrameItems().GetSwatch()->isVisible())
        << "the next game keeps frames off";

    scene = this->template Show<TypeParam>(this->kMode);
    scene->OnShowFrame(nullptr);
    EXPECT_EQ(settings[shownByte], 1);
    settings[colourByte] = 6;
    std::vector<int> colours;
    for (int i = 0; i < 3; ++i) {
        scene->OnFrameColor(nullptr);
        colours.push_back(settings[colourByte]);
    }
    EXPECT_EQ(colours, (std::vector<int>{7, 0, 1}));
    EXPECT_EQ(scene->GetFrameItems().GetSwatch()->GetColor(), ve::Color4B(255, 255, 255, 255));
}

// After the completion, "Next" leads to the level screen of the next picture, or to
// the shop after the package's last picture.
TYPED_TEST(GridSceneOfMode, NextAfterCompletionReportsTheLevelOrTheShop)
{
    for (int picture : {1, 14}) {
        SCOPED_TRACE(picture);
        this->Choose(this->kMode, 3, this->kMode == Globaldef::MODE_SLIDER ? 1 : 0);
        CGData::Instance().SetLevel(picture);
        // A save one move from the solution: the last piece goes home by touch.
        const Table nearly = this->kMode == Globaldef::MODE_ROTATE ? Table{0, 0, 0, 0, 0, 0, 0, 0, 270}
                                                                   : Table{0, 1, 2, 3, 4, 5, 6, 8, 7};
        WriteGame(nearly, 10, 3);
        auto* scene = this->template Show<TypeParam>(this->kMode);
        ASSERT_NE(scene, nullptr);
        auto& mgr = *scene->GetPieceMgr();
        if (this->kMode == Globaldef::MODE_ROTATE)
            this->Tap(CellOnScreen(mgr, 8));
        else
            this->Drag(CellOnScreen(mgr, 8), CellOnScreen(mgr, 7));
        ASSERT_TRUE(scene->IsWon());
        EXPECT_EQ(scene->GetSaveHeader().moves, 4);
        SaveHeader header;
        Table table;
        EXPECT_FALSE(ReadGame(header, table)) << "completion deletes the save";
        scene->OnNext(nullptr);
        ASSERT_FALSE(this->callback.ids.empty());
        EXPECT_EQ(this->callback.ids.back(), picture == 14 ? CSceneMgr::kShop : CSceneMgr::kLevels);
    }
}

// ---- touch rules of each mode ---------------------------------------------------------

// A frame-node point on the screen.
ve::Vec2 FrameOnScreen(const CPlaySceneBase* scene, const ve::Vec2& p)
{
    return scene->GetFrameNode()->GetNode()->convertToWorldSpace(p);
}

// The piece rises above the others while dragged; the drop target is the cell under
// the piece's centre, not under the finger; a drop on its own cell or off the board
// changes nothing.
TEST_F(GridScene, SwitchDropsByThePiecesCentre)
{
    Choose(Globaldef::MODE_SWITCH, 3);
    WriteGame({1, 0, 2, 3, 4, 5, 6, 7, 8}, 0, 0);
    auto* scene = Show<Mode1::CPlayScene>(Globaldef::MODE_SWITCH);
    Mode1::CPieceMgr& mgr = *scene->GetPieceMgr();
    const Table start = SaveOf(mgr);
    ASSERT_EQ(start, (Table{1, 0, 2, 3, 4, 5, 6, 7, 8}));
    const ve::Vec2 cell0 = mgr.At(0).sprite->getPosition();  // frame node points; a cell is 200 wide

    // Grabbed 80 units right of its centre, let go with the finger over cell 1 but the
    // centre still over cell 0: no exchange.
    Began(FrameOnScreen(scene, cell0 + ve::Vec2(80, 0)));
    EXPECT_EQ(mgr.At(0).sprite->getLocalZOrder(), 1);
    Moved(FrameOnScreen(scene, cell0 + ve::Vec2(170, 0)));
    Ended(FrameOnScreen(scene, cell0 + ve::Vec2(170, 0)));
    EXPECT_EQ(SaveOf(mgr), start);
    EXPECT_EQ(mgr.At(0).sprite->getLocalZOrder(), 0);
    EXPECT_EQ(mgr.At(0).sprite->getPosition(), cell0);
    // Off the board: back home.
    Drag(FrameOnScreen(scene, cell0), FrameOnScreen(scene, cell0 + ve::Vec2(-400, 0)));
    EXPECT_EQ(SaveOf(mgr), start);
    EXPECT_EQ(scene->GetSaveHeader().moves, 0);
    // Centre over cell 1 (finger only 120 units on from a grab 80 left of the centre).
    Began(FrameOnScreen(scene, cell0 - ve::Vec2(80, 0)));
    Moved(FrameOnScreen(scene, cell0 + ve::Vec2(40, 0)));
    Moved(FrameOnScreen(scene, cell0 + ve::Vec2(120, 0)));
    Ended(FrameOnScreen(scene, cell0 + ve::Vec2(120, 0)));
    EXPECT_TRUE(scene->IsWon()) << "the two traded places and the picture is whole";
    EXPECT_EQ(scene->GetSaveHeader().moves, 1);
}

// Slider moves from a save with the gap in cell 5 (middle row, right): rows count
// from the top, so cell 4 is its left neighbour and cell 2 the one above it.
TEST_F(GridScene, SliderSlidesTowardTheDragOnlyIntoTheGap)
{
    Choose(Globaldef::MODE_SLIDER, 3, 1);
    const Table gapMiddleRight = {0, 1, 2, 3, 4, 8, 6, 7, 5};
    struct {
        const char* what;
        int cell;
        ve::Vec2 grab;  // from the piece's centre
        ve::Vec2 move;  // of the finger
        int gapAfter;
    } cases[] = {
        {"v = (30, 10) points right, into the gap", 4, {0, 0}, {30, 10}, 4},
        {"v = (10, 30) points up, where the gap is not", 4, {0, 0}, {10, 30}, 5},
        {"a tap near the top edge gives v downward: the gap is above", 8, {5, 60}, {0, 0}, 5},
        {"a tap near the bottom edge gives v upward, into the gap above", 8, {5, -60}, {0, 0}, 8},
        {"a tap near the left edge gives v rightward: off the board", 2, {-60, 0}, {0, 0}, 5},
        {"the gap itself cannot be taken", 5, {0, 0}, {-60, 0}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteGame(gapMiddleRight, 0, 0);
        auto* scene = Show<Mode2::CPlayScene>(Globaldef::MODE_SLIDER);
        Mode2::CPieceMgr& mgr = *scene->GetPieceMgr();
        ASSERT_EQ(SaveOf(mgr), gapMiddleRight);
        const ve::Vec2 from = mgr.At(c.cell).sprite->getPosition() + c.grab;
        // Screen moves are 0.9 of frame moves (the board's landscape scale).
        Began(FrameOnScreen(scene, from));
        Moved(FrameOnScreen(scene, from) + c.move * 0.9f);
        Ended(FrameOnScreen(scene, from) + c.move * 0.9f);
        EXPECT_TRUE(mgr.IsGap(&mgr.At(c.gapAfter)));
        EXPECT_EQ(scene->GetSaveHeader().moves, c.gapAfter != 5 ? 1 : 0);
        if (!scene->IsWon())
            for (int k = 0; k < 9; ++k)
                EXPECT_EQ(mgr.At(k).sprite->isVisible(), !mgr.IsGap(&mgr.At(k))) << "only the gap is hidden";
    }
}

// A piece in the first column never slides left into the last cell of the row above.
TEST_F(GridScene, SliderNeverSlidesAcrossARowEnd)
{
    Choose(Globaldef::MODE_SLIDER, 3, 0);
    WriteGame({0, 1, 8, 3, 4, 2, 6, 7, 5}, 0, 0);  // gap in cell 2, top right
    auto* scene = Show<Mode2::CPlayScene>(Globaldef::MODE_SLIDER);
    Mode2::CPieceMgr& mgr = *scene->GetPieceMgr();
    const ve::Vec2 from = FrameOnScreen(scene, mgr.At(3).sprite->getPosition());
    Drag(from, from + ve::Vec2(-60, 0));
    EXPECT_TRUE(mgr.IsGap(&mgr.At(2)));
    EXPECT_EQ(scene->GetSaveHeader().moves, 0);
    for (const auto& piece : mgr.GetPieces()) EXPECT_FALSE(piece.numberLabel->isVisible()) << "numbers off";
}

// Each touch turns its piece once, when it begins; four bring it back, four moves.
TEST_F(GridScene, RotationTurnsOnceAtTheTouchsBeginning)
{
    Choose(Globaldef::MODE_ROTATE, 3);
    WriteGame({90, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0);
    auto* scene = Show<Mode3::CPlayScene>(Globaldef::MODE_ROTATE);
    Mode3::CPieceMgr& mgr = *scene->GetPieceMgr();
    const ve::Vec2 at = CellOnScreen(mgr, 4);
    Began(at);
    EXPECT_EQ(mgr.At(4).angle, 90);
    EXPECT_EQ(mgr.At(4).frame->GetSides(), 15) << "a turned piece shows all four lines";
    Moved(at + ve::Vec2(100, 0));
    Ended(at + ve::Vec2(100, 0));
    EXPECT_EQ(mgr.At(4).angle, 90) << "moving and lifting do nothing more";
    for (int i = 0; i < 3; ++i) Tap(at);
    EXPECT_EQ(mgr.At(4).angle, 90 * 4 % 360);
    EXPECT_EQ(scene->GetSaveHeader().moves, 4);
    EXPECT_FLOAT_EQ(mgr.At(4).sprite->getRotation(), 0.0f);
    Tap(FrameOnScreen(scene, ve::Vec2(-50, -50)));  // beside the board
    EXPECT_EQ(scene->GetSaveHeader().moves, 4);
    EXPECT_FALSE(scene->IsWon());
}

// The scene manager builds the grid scenes for their modes through the registry.
TEST_F(GridScene, TheSceneManagerShowsEachGridModesScene)
{
    CSceneMgr::Instance();  // made first: making it resets the current mode
    for (int mode : {Globaldef::MODE_SWITCH, Globaldef::MODE_SLIDER, Globaldef::MODE_ROTATE}) {
        Choose(mode, 3);
        CSceneMgr::Instance()->OnSceneEnd(nullptr, CSceneMgr::kPlay, 0);
        Step();
        ve::Scene* running = director->getRunningScene();
        const bool right = mode == Globaldef::MODE_SWITCH   ? dynamic_cast<Mode1::CPlayScene*>(running) != nullptr
                           : mode == Globaldef::MODE_SLIDER ? dynamic_cast<Mode2::CPlayScene*>(running) != nullptr
                                                            : dynamic_cast<Mode3::CPlayScene*>(running) != nullptr;
        EXPECT_TRUE(right) << "mode " << mode;
    }
}

// Upright, the frame items stand below the board and nothing covers it.
TYPED_TEST(GridSceneOfMode, PortraitItemsStayOffTheBoard)
{
    this->Portrait();
    auto* scene = this->ShowMode(4);
    ASSERT_NE(scene, nullptr);
    const auto& pieces = scene->GetPieceMgr()->GetPieces();
    const ve::Vec2 low = grid_test::OnScreen(pieces.front().sprite);  // cell 0: bottom-left, or top-left in mode 2
    const float boardBottom = std::min(low.y, grid_test::OnScreen(pieces.back().sprite).y) - 60;
    const Grid::CFrameItems& items = scene->GetFrameItems();
    for (const ve::Node* item :
         {static_cast<const ve::Node*>(items.GetFrameItem()), static_cast<const ve::Node*>(items.GetSwatch()),
          static_cast<const ve::Node*>(items.GetColourItem())})
        EXPECT_LT(grid_test::OnScreen(item).y + 40, boardBottom);
    this->Screenshot(std::string("portrait_") + SceneNames::GetName<TypeParam>(0));
}

}  // namespace
