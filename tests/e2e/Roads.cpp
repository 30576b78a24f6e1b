/*
 * Walks the game from the title to a level screen, starts the smallest puzzle and solves it with
 * taps and drags. The walking functions wait for the next screen and hand its scene on, so each
 * step relies on the one before having arrived. The solvers read the pieces' state from the play
 * scene but change it only by touches, and check that state after their moves. One mode number, 0
 * to 3, picks the mode item, the screenshot name, the solver and the record table. Jigsaw games
 * can also be written as text and compared with a small tolerance.
 */
#include "tests/e2e/Roads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <sstream>
#include <vector>

#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "host/robot/JigsawHand.h"
#include "play/base/CPlaySceneBase.h"
#include "play/base/PlayOptions.h"
#include "play/grid/Mode1PlayScene.h"
#include "play/grid/Mode2PlayScene.h"
#include "play/grid/Mode3PlayScene.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawSprite.h"
#include "screens/CLevelScene.h"
#include "screens/CPackageNode.h"
#include "screens/CPackageScene.h"
#include "shell/CMainScene.h"
#include "shell/CModeScene.h"
#include "ui/CSliderBar.h"

namespace e2e_test {

namespace {

// Indexed by the mode number without a bounds check, so callers must pass 0 to 3.
constexpr const char* kModeNames[] = {"jigsaw", "switch", "slider", "rotation"};

// The cells whose pieces slide into the gap, in order, that solve a slider
// puzzle of `cols` columns: breadth-first over its arrangements (cell k holds
// piece table[k]; the gap is the piece count - 1; solved when table[k] == k).
std::vector<int> SliderSolution(std::vector<int> table, int cols)
{
    const int count = static_cast<int>(table.size());
    const int rows = count / cols;
    // The goal has each piece in its own cell, which also puts the gap last.
    std::vector<int> goal(table.size());
    for (int k = 0; k < count; ++k) goal[static_cast<size_t>(k)] = k;
    // This map is also the set of arrangements already seen. The start is entered with cell -1,
    // which ends the walk back.
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> cameFrom;  // -> (before, cell moved)
    std::deque<std::vector<int>> open{table};
    cameFrom[table] = {{}, -1};
    // The search ends at the goal, or when nothing is left to open, which is the case for an
    // arrangement that no slides can solve. A 3 by 3 board has 181440 arrangements within reach,
    // so the whole search stays small.
    while (!open.empty() && cameFrom.count(goal) == 0) {
        const std::vector<int> t = open.front();
        open.pop_front();
        const int gap = static_cast<int>(std::find(t.begin(), t.end(), count - 1) - t.begin());
        // With 3 columns a gap in cell 5 is at row 1, column 2.
        const int r = gap / cols, c = gap % cols;
        const int near[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& n : near) {
            // Row and column are tested apart, because a cell number alone would wrap: right of
            // cell 5 comes cell 6, which is in the next row.
            if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols) continue;
            std::vector<int> next = t;
            const int cell = n[0] * cols + n[1];
            std::swap(next[static_cast<size_t>(gap)], next[static_cast<size_t>(cell)]);
            // emplace keeps an entry that is already there, so each arrangement remembers the
            // first and therefore shortest way to it, and is opened only once.
            if (cameFrom.emplace(next, std::make_pair(t, cell)).second) open.push_back(next);
        }
    }
    std::vector<int> slides;
    // Walks back from the goal to the start. For 0 1 2 3 4 5 6 8 7 in 3 columns the gap is in cell
    // 7, one slide of cell 8 reaches the goal, and the result is just 8. The result is empty for a
    // solved start and for an unreachable goal alike.
    for (std::vector<int> k = goal; cameFrom.count(k) != 0 && cameFrom[k].second >= 0; k = cameFrom[k].first)
        slides.push_back(cameFrom[k].second);
    std::reverse(slides.begin(), slides.end());
    return slides;
}

void SolveSwitch(GameRun& run, Mode1::CPlayScene* scene)
{
    Mode1::CPieceMgr& mgr = *scene->GetPieceMgr();
    bool shot = false;
    // Cells are filled in rising order, and a cell once right is not touched again, because the
    // piece sought can only be in a later cell. From 2 0 1, the first drag gives 0 2 1 and the
    // second 0 1 2.
    for (int k = 0; k < mgr.GetCount() && !scene->IsWon(); ++k) {
        if (mgr.At(k).number == k) continue;
        int from = 0;
        while (from < mgr.GetCount() && mgr.At(from).number != k) ++from;
        run.Drag(GameRun::OnScreen(mgr.At(from).sprite), GameRun::OnScreen(mgr.At(k).sprite));
        run.Frames(30);
        // The check comes after some frames, as the swap has to be finished before the numbers are
        // read for the next cell.
        if (mgr.At(k).number != k) run.Stop("dragging piece " + std::to_string(k) + " onto its cell swapped nothing");
        if (!shot && !scene->IsWon()) {
            shot = true;
            run.Shot("switch-part-way");
        }
    }
}

void SolveSlider(GameRun& run, Mode2::CPlayScene* scene)
{
    Mode2::CPieceMgr& mgr = *scene->GetPieceMgr();
    std::vector<int> table;
    // The pieces are taken in cell order, so the entry at k is the piece number in cell k, as
    // SliderSolution expects.
    for (const Mode2::Piece& piece : mgr.GetPieces()) table.push_back(piece.number);
    const std::vector<int> slides = SliderSolution(table, mgr.GetCols());
    // No slides can also mean that the puzzle is already solved, so the win is asked before
    // stopping.
    if (slides.empty() && !scene->IsWon()) run.Stop("the slider puzzle has no solution");
    for (size_t i = 0; i < slides.size(); ++i) {
        // Each slide moves the gap, so its cell is looked up again every time.
        int gap = 0;
        while (!mgr.IsGap(&mgr.At(gap))) ++gap;
        const ve::Vec2 from = GameRun::OnScreen(mgr.At(slides[i]).sprite);
        // The finger lifts at 0.7 of the way, past the middle but short of the gap; from x 100 to
        // a gap at 200 it ends at 170. The game has to bring the piece the rest of the way.
        const ve::Vec2 to = from + (GameRun::OnScreen(mgr.At(gap).sprite) - from) * 0.7f;
        run.Drag(from, to);
        run.Frames(20);
        // The cell the piece left must now be the gap. The remaining slides were planned from that
        // arrangement and would not fit another one.
        if (!mgr.IsGap(&mgr.At(slides[i]))) run.Stop("slide " + std::to_string(i) + " did not move into the gap");
        if (i == 2) run.Shot("slider-part-way");
    }
}

void SolveRotation(GameRun& run, Mode3::CPlayScene* scene)
{
    Mode3::CPieceMgr& mgr = *scene->GetPieceMgr();
    for (int k = 0; k < mgr.GetCount() && !scene->IsWon(); ++k) {
        // The angle is read anew before each tap, so an upright piece gets none. A piece that
        // comes upright with the fourth tap still passes, since the loop ends before the limit is
        // tested.
        for (int taps = 0; mgr.At(k).angle != 0; ++taps) {
            if (taps == 4) run.Stop("four taps did not turn piece " + std::to_string(k) + " upright");
            run.Tap(GameRun::OnScreen(mgr.At(k).sprite));
            run.Frames(30);
        }
        if (k == 2) run.Shot("rotation-part-way");
    }
}

}  // namespace

void ToTitle(GameRun& run)
{
    run.Launch();
    run.Frames(30);
    run.Shot("splash");
    run.WaitFor<CMainScene>("title", 3000);  // the splash waits for the sheets' loading thread
}

CPackageScene* TitleToPackages(GameRun& run, int mode)
{
    if (run.RunningAs<CMainScene>() == nullptr) run.Stop("the road to the packages starts on the title");
    run.TapItem("main_Play");
    run.WaitFor<CModeScene>("mode-choice");
    // Modes count from 0 but the item names from 1, so mode 0 taps "mode1_1".
    run.TapItem("mode" + std::to_string(mode + 1) + "_1");
    return run.WaitFor<CPackageScene>("packages");
}

CLevelScene* OpenPackage(GameRun& run, CPackageScene* packages, const std::string& name, const std::string& screen)
{
    CPackageNode* tile = nullptr;
    for (CPackageNode* t : packages->GetTiles()) {
        const PackageInfo& package = t->GetPackage();
        // An empty name takes the first tile that is neither an inner package nor a gallery; any
        // other name must match exactly.
        if (name.empty() ? !package.IsInner() && !package.IsGallery() : package.name == name) {
            tile = t;
            break;
        }
    }
    if (tile == nullptr) run.Stop("no tile of the package \"" + name + "\" shows");
    run.TapUntil(
        GameRun::OnScreen(tile), [&run] { return run.RunningAs<CLevelScene>() != nullptr; }, "the level screen");
    return run.WaitFor<CLevelScene>(screen);
}

CLevelScene* TitleToLevelScreen(GameRun& run, int mode)
{
    return OpenPackage(run, TitleToPackages(run, mode), "", std::string("level-") + kModeNames[mode]);
}

CPlaySceneBase* StartSmallest(GameRun& run, CLevelScene* level, int mode)
{
    CSliderBar* slider = level->GetSlider();
    if (slider == nullptr) run.Stop("the level screen has no piece-count slider");
    // A hint showing over the screen takes the first touch.
    for (int drags = 0; drags < 3 && slider->GetVal() != slider->GetMin(); ++drags) {
        const ve::Vec2 thumb = GameRun::CentreOnScreen(slider->GetThumb());
        // The target lies 40 units left of the slider's own left edge, so the thumb is pulled
        // beyond the end and not just up to it. Only its x is used; y stays the thumb's, which
        // keeps the drag level.
        const ve::Vec2 leftEnd = slider->convertToWorldSpace(ve::Vec2(-40, slider->getContentSize().height / 2));
        run.Drag(thumb, ve::Vec2(leftEnd.x, thumb.y), 12);
        run.Frames(10);
    }
    if (slider->GetVal() != slider->GetMin()) run.Stop("the slider did not reach its smallest count");
    run.Shot(std::string("level-smallest-") + kModeNames[mode]);
    if (level->GetStartItem() == nullptr) run.Stop("the level screen has no Start");
    run.TapUntil(
        GameRun::CentreOnScreen(level->GetStartItem()), [&run] { return run.RunningAs<CPlaySceneBase>() != nullptr; },
        "the play scene");
    CPlaySceneBase* scene = run.WaitFor<CPlaySceneBase>(std::string("play-") + kModeNames[mode]);
    // The wait above accepts the play scene of any mode, so the mode is checked here before a
    // solver casts the scene.
    if (scene->GetSaveHeader().head.mode != mode) run.Stop("the play scene is not of the chosen mode");
    return scene;
}

bool PlaceOneJigsawGroup(GameRun& run, CPlaySceneBase* base)
{
    auto* scene = dynamic_cast<Jigsaw::CPlayScene*>(base);
    if (scene == nullptr) run.Stop("the play scene is not the classic jigsaw");
    ve::Vec2 at;
    // A touch that picked up no piece raises skip, so the next round asks for another grip. The
    // loop ends when no grip is left.
    for (int skip = 0; vhost::JigsawHand::grip(*scene, skip, at); ++skip) {
        run.Down(at);
        const Jigsaw::JigsawSprite* held = scene->GetTouchedPiece();
        if (held == nullptr) {
            // A tip over the board took the touch; it goes on the touch's end.
            run.Up(at);
            run.Frames(60);
            continue;
        }
        // The target is worked out while the piece is held, from the piece and the point where the
        // finger took it.
        const ve::Vec2 to = vhost::JigsawHand::home(*scene, *held, at);
        run.Frame();
        // Eight equal steps with a frame after each let the game follow the finger; the last one,
        // 8 / 8, lands exactly on the target.
        for (int i = 1; i <= 8; ++i) {
            run.MoveTo(at + (to - at) * (i / 8.0f));
            run.Frame();
        }
        run.Up(to);
        run.Frames(10);
        return true;
    }
    return false;
}

void MoveJigsawPiecesAbout(GameRun& run, Jigsaw::CPlayScene* scene, int moves)
{
    ve::Vec2 at;
    for (int done = 0, tries = 0; done < moves; ++tries) {
        // Tries that find no grip or count no move still use up the allowance, so the loop ends:
        // with 5 moves wanted it stops once 21 tries were not enough.
        if (tries > 4 * moves) run.Stop("the pieces would not move");
        if (!vhost::JigsawHand::grip(*scene, tries % 3, at)) continue;
        const int before = scene->GetSteps();
        // The sideways part alternates between 24 and -24, so the pieces do not wander off to one
        // side.
        run.Drag(at, at + ve::Vec2(tries % 2 == 0 ? 24.0f : -24.0f, 16.0f), 4);
        run.Frames(30);  // apart, so that no two touches make a double tap
        // Only a drag that the game's own step counter took counts as done.
        if (scene->GetSteps() > before) ++done;
    }
}

void SolveByTouches(GameRun& run, CPlaySceneBase* scene, int mode)
{
    switch (mode) {
    case 0: {
        bool shot = false;
        // The limit ends a game whose groups are placed again and again without a win.
        for (int step = 0; step < 200 && !scene->IsWon(); ++step) {
            if (!PlaceOneJigsawGroup(run, scene)) run.Stop("no loose piece shows on the screen");
            if (!shot && scene->GetProgress() >= 40 && !scene->IsWon()) {
                shot = true;
                run.Shot("jigsaw-part-way");
            }
        }
        break;
    }
    // The casts give null for a scene of another mode and the solvers use the pointer at once, so
    // mode must be the one the scene was started with.
    case 1: SolveSwitch(run, dynamic_cast<Mode1::CPlayScene*>(scene)); break;
    case 2: SolveSlider(run, dynamic_cast<Mode2::CPlayScene*>(scene)); break;
    case 3: SolveRotation(run, dynamic_cast<Mode3::CPlayScene*>(scene)); break;
    default: run.Stop("no such mode");
    }
    if (!scene->IsWon()) run.Stop("the puzzle was put together but shows no win");
}

int PlaySmallestToTheWinAndNext(GameRun& run, CLevelScene* level, int mode)
{
    // Read before the play scene replaces the level screen. Pictures count from 1, hence the
    // picture - 1 in the record lookups.
    const int picture = level->GetCurrent();
    CPlaySceneBase* scene = StartSmallest(run, level, mode);
    const int side = scene->GetRows();
    EXPECT_EQ(side, 3) << "the smallest piece count";
    SolveByTouches(run, scene, mode);
    run.Frames(120);
    run.Shot("solved");

    // The records on disk: the picture's time and moves at this piece count.
    CGPuzzlesData records(CGData::Instance().GetPackage());
    // The records are loaded into an object of their own, so the numbers come from the file and
    // not from the game's memory.
    EXPECT_TRUE(records.Load()) << "the package's record file";
    const CPuzzleData& table = records.Table(mode);
    const int slot = PlayOptions::SlotOfSide(side);
    // Without this, a game that counted nothing would match an empty record of 0 moves.
    EXPECT_GT(scene->GetSteps(), 0);
    // Best and current are equal only when this is the first win at this piece count, so the run
    // needs data without an earlier one.
    EXPECT_EQ(table.Moves(picture - 1, slot), scene->GetSteps()) << "the fewest moves";
    EXPECT_EQ(table.Seconds(picture - 1, slot), scene->GetSeconds()) << "the best time";

    run.FramesUntil([&run] { return run.FindItem("Next") != nullptr; }, 600, "the win menu's Next");
    run.TapItem("Next");
    return picture;
}

std::string JigsawState(CPlaySceneBase* base)
{
    std::ostringstream out;
    out << "seconds " << base->GetSeconds() << " moves " << base->GetSteps() << "\n";
    // For the other modes the text ends after the line with clock and moves.
    if (auto* scene = dynamic_cast<Jigsaw::CPlayScene*>(base)) {
        for (const Jigsaw::JigsawSprite* piece : scene->GetPieces()) {
            const ve::Vec2 p = piece->GetRealPos();
            // Places are cut to whole units, 12.9 to 12. A group is named by its father's cell as
            // column * 1000 + row, so column 2, row 1 gives 2001, and a piece without a father
            // gives -1.
            out << piece->GetColumn() << "," << piece->GetRow() << " at " << static_cast<int>(p.x) << ","
                << static_cast<int>(p.y) << " turn " << piece->GetRotation() << " group "
                << (piece->GetFather() != nullptr
                        ? piece->GetFather()->GetColumn() * 1000 + piece->GetFather()->GetRow()
                        : -1)
                << "\n";
        }
    }
    return out.str();
}

bool SameJigsawState(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string l, r;
    while (true) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        // One text has more lines than the other, so the pieces differ in number.
        if (moreLeft != moreRight) return false;
        if (!moreLeft) return true;
        // Equal lines need no parsing. The clock line does not fit the format below, so any
        // difference in it makes the texts differ.
        if (l == r) continue;
        int lc, lr, lx, ly, rc, rr, rx, ry;
        char rest[128], restR[128];
        // The fifth field takes the remainder of the line, turn and group, up to 127 characters,
        // which leaves room for the closing zero.
        if (std::sscanf(l.c_str(), "%d,%d at %d,%d %127[^\n]", &lc, &lr, &lx, &ly, rest) != 5 ||
            std::sscanf(r.c_str(), "%d,%d at %d,%d %127[^\n]", &rc, &rr, &rx, &ry, restR) != 5)
            return false;
        // Cell, turn and group must be equal, while x and y may differ by one: 120 matches 121 but
        // not 122.
        if (lc != rc || lr != rr || std::abs(lx - rx) > 1 || std::abs(ly - ry) > 1 ||
            std::string(rest) != std::string(restR))
            return false;
    }
}

}  // namespace e2e_test
