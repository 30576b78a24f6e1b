// A game closed as the window's close button (or a signal, or the exit
// dialog) closes it: the host's close path sends it to the background, its
// process ends, and a new process resumes it from the title just as it was.
// Also the wheel's zoom over an empty spot of the jigsaw's board.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "data/CGStorageData.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "play/base/CNodeWithRect.h"
#include "play/base/CPlaySceneBase.h"
#include "play/grid/Mode1PlayScene.h"
#include "play/grid/Mode2PlayScene.h"
#include "play/grid/Mode3PlayScene.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawSprite.h"
#include "screens/CLevelScene.h"
#include "shell/CMainScene.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/Roads.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kModeNames[] = {"jigsaw", "switch", "slider", "rotation"};

// Real time spent minimised: more than a second of the play-time count, whose
// unit is the whole second.
constexpr auto kMinimised = std::chrono::milliseconds(2300);

// The seed of the wheel road's jigsaw layout.
constexpr unsigned kLayoutSeed = 7;

int32_t PlayTime() { return CGStorageData::Instance()->Statistics().PlayTime(); }

// The game as one text: "seconds S moves M", then the jigsaw's pieces (place,
// turn, group) or each grid cell's piece number or angle.
std::string PlayState(CPlaySceneBase* scene)
{
    if (dynamic_cast<Jigsaw::CPlayScene*>(scene) != nullptr) return e2e_test::JigsawState(scene);
    std::ostringstream out;
    out << "seconds " << scene->GetSeconds() << " moves " << scene->GetSteps() << "\n";
    if (auto* s1 = dynamic_cast<Mode1::CPlayScene*>(scene)) {
        const Mode1::CPieceMgr& mgr = *s1->GetPieceMgr();
        for (int k = 0; k < mgr.GetCount(); ++k) out << "cell " << k << " piece " << mgr.At(k).number << "\n";
    } else if (auto* s2 = dynamic_cast<Mode2::CPlayScene*>(scene)) {
        const Mode2::CPieceMgr& mgr = *s2->GetPieceMgr();
        for (int k = 0; k < mgr.GetCount(); ++k) out << "cell " << k << " piece " << mgr.At(k).number << "\n";
    } else if (auto* s3 = dynamic_cast<Mode3::CPlayScene*>(scene)) {
        const Mode3::CPieceMgr& mgr = *s3->GetPieceMgr();
        for (int k = 0; k < mgr.GetCount(); ++k) out << "cell " << k << " angle " << mgr.At(k).angle << "\n";
    }
    return out.str();
}

// The seconds of a PlayState text, and the text with its clock taken out.
int SecondsOf(const std::string& state) { return std::atoi(state.c_str() + std::string("seconds ").size()); }
std::string WithoutClock(const std::string& state) { return state.substr(state.find(" moves ")); }

// A few moves of the mode that a save keeps (the jigsaw saves from 10 moves on).
void MakeMoves(e2e_test::GameRun& run, CPlaySceneBase* scene, int mode)
{
    switch (mode) {
    case 0: e2e_test::MoveJigsawPiecesAbout(run, dynamic_cast<Jigsaw::CPlayScene*>(scene), 10); break;
    case 1: {
        Mode1::CPieceMgr& mgr = *dynamic_cast<Mode1::CPlayScene*>(scene)->GetPieceMgr();
        for (int k : {0, 4}) {
            run.Drag(e2e_test::GameRun::OnScreen(mgr.At(k).sprite), e2e_test::GameRun::OnScreen(mgr.At(k + 1).sprite));
            run.Frames(30);
        }
        break;
    }
    case 2: {
        Mode2::CPieceMgr& mgr = *dynamic_cast<Mode2::CPlayScene*>(scene)->GetPieceMgr();
        int last = -1;
        for (int slide = 0; slide < 2; ++slide) {
            int gap = 0;
            while (!mgr.IsGap(&mgr.At(gap))) ++gap;
            const int cols = mgr.GetCols();
            int from = -1;
            const int left = gap % cols > 0 ? gap - 1 : -1, right = gap % cols < cols - 1 ? gap + 1 : -1;
            for (int cell : {gap - cols, gap + cols, left, right})
                if (cell >= 0 && cell < mgr.GetCount() && cell != last) from = cell;
            const ve::Vec2 at = e2e_test::GameRun::OnScreen(mgr.At(from).sprite);
            run.Drag(at, at + (e2e_test::GameRun::OnScreen(mgr.At(gap).sprite) - at) * 0.7f);
            run.Frames(20);
            last = gap;
        }
        break;
    }
    case 3: {
        Mode3::CPieceMgr& mgr = *dynamic_cast<Mode3::CPlayScene*>(scene)->GetPieceMgr();
        for (int k : {0, 4, 8}) {
            run.Tap(e2e_test::GameRun::OnScreen(mgr.At(k).sprite));
            run.Frames(30);
        }
        break;
    }
    default: run.Stop("no such mode");
    }
    if (scene->GetSteps() < (mode == 0 ? 10 : 2)) run.Stop("the moves were not counted");
    if (scene->IsWon()) run.Stop("the moves solved the puzzle");
}

// The close path of the host's frame loop, as the window's close button takes it.
void CloseTheWindow(e2e_test::GameRun& run)
{
    run.host().requestClose();
    run.host().close();
    if (!run.host().isClosed()) run.Stop("the host did not close");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A new process: the title, Resume, and the game as it was closed (`saved`,
// a PlayState text): the same cells, turns, groups and moves, the clock within
// the second it ticks. Returns the storage file's play time at the launch.
void ResumeAndCompare(e2e_test::GameRun& run, const std::string& saved, int32_t* playTimeAtLaunch = nullptr)
{
    run.Launch();
    if (playTimeAtLaunch != nullptr) *playTimeAtLaunch = PlayTime();
    run.Frames(30);
    run.WaitFor<CMainScene>("title", 3000);
    CMainScene* title = run.RunningAs<CMainScene>();
    if (title->GetResumeItem() == nullptr || !title->GetResumeItem()->isEnabled())
        run.Stop("Resume is gray: the closed game was not saved");
    run.TapItem("main_Resume");
    run.FramesUntil([&run] { return run.RunningAs<CPlaySceneBase>() != nullptr; }, 120, "the resumed game");
    run.Frames(10);
    CPlaySceneBase* scene = run.RunningAs<CPlaySceneBase>();
    run.Shot("resumed");
    const std::string now = PlayState(scene);
    EXPECT_TRUE(e2e_test::SameJigsawState(WithoutClock(now), WithoutClock(saved)))
        << "the same cells, turns, groups and moves; closed:\n"
        << saved << "resumed:\n"
        << now;
    EXPECT_LE(std::abs(SecondsOf(now) - SecondsOf(saved)), 1) << "the clock within the second it ticks";
}

class CloseRoad : public ::testing::TestWithParam<int> {};

TEST_P(CloseRoad, AClosedWindowKeepsTheGameForResume)
{
    const int mode = GetParam();
    testsupport::TempDir data;
    const std::string road = std::string("close-") + kModeNames[mode];
    const std::string closed = data.file("closed.txt");
    ASSERT_NO_FATAL_FAILURE(e2e_test::RunFreshProcess(road + "-a", data.path(), [&](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CPlaySceneBase* scene = e2e_test::StartSmallest(run, e2e_test::TitleToLevelScreen(run, mode), mode);
        MakeMoves(run, scene, mode);
        run.Frames(150);  // the clock runs on
        run.Shot("before-the-close");
        const int32_t before = PlayTime();
        std::ofstream(closed) << PlayState(scene);
        CloseTheWindow(run);
        EXPECT_GE(PlayTime(), before) << "the play time was counted on the close";
        EXPECT_GE(scene->GetSeconds(), 2);
    }));
    e2e_test::RunFreshProcess(road + "-b", data.path(),
                              [&](e2e_test::GameRun& run) { ResumeAndCompare(run, ReadFile(closed)); });
}

std::string ModeName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Jigsaw", "Switch", "Slider", "Rotation"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CloseRoad, ::testing::Values(0, 1, 2, 3), ModeName);

// Minimised, then closed: the close makes no second background call, so the
// time spent minimised is neither play time nor on the game's clock.
TEST(CloseRoadMinimised, ClosingAMinimisedWindowCountsNoMinimisedTime)
{
    testsupport::TempDir data;
    const std::string closed = data.file("closed.txt"), playTime = data.file("playtime.txt");
    ASSERT_NO_FATAL_FAILURE(e2e_test::RunFreshProcess("close-minimised-a", data.path(), [&](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CPlaySceneBase* scene = e2e_test::StartSmallest(run, e2e_test::TitleToLevelScreen(run, 0), 0);
        MakeMoves(run, scene, 0);
        run.Frames(150);
        run.Shot("before-minimising");
        run.Background();
        const int32_t atMinimise = PlayTime();
        std::ofstream(closed) << PlayState(scene);
        std::ofstream(playTime) << atMinimise;
        std::this_thread::sleep_for(kMinimised);
        CloseTheWindow(run);
        EXPECT_EQ(PlayTime(), atMinimise) << "no play time added for the minimised seconds";
    }));
    e2e_test::RunFreshProcess("close-minimised-b", data.path(), [&](e2e_test::GameRun& run) {
        int32_t atLaunch = -1;
        ResumeAndCompare(run, ReadFile(closed), &atLaunch);
        EXPECT_EQ(atLaunch, std::atoi(ReadFile(playTime).c_str()))
            << "the storage file holds the play time up to the minimise, no more";
    });
}

// The pause board open, the window minimised and restored, then closed: the
// close saves the game again, and the minimised seconds are not play time.
TEST(CloseRoadPaused, ClosingWithThePauseBoardOpenCountsNoMinimisedTime)
{
    testsupport::TempDir data;
    const std::string closed = data.file("closed.txt"), playTime = data.file("playtime.txt");
    ASSERT_NO_FATAL_FAILURE(e2e_test::RunFreshProcess("close-paused-a", data.path(), [&](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CPlaySceneBase* scene = e2e_test::StartSmallest(run, e2e_test::TitleToLevelScreen(run, 0), 0);
        MakeMoves(run, scene, 0);
        run.Frames(150);
        run.BackKey();
        run.FramesUntil([scene] { return scene->IsOnPause(); }, 60, "the pause board");
        run.Frames(30);
        run.Shot("pause-board");
        run.Background();
        const int32_t atMinimise = PlayTime();
        std::this_thread::sleep_for(kMinimised);
        run.host().enterForeground();
        run.Frames(5);
        if (!scene->IsOnPause()) run.Stop("the pause board went with the minimise");
        std::ofstream(closed) << PlayState(scene);
        std::ofstream(playTime) << atMinimise;
        CloseTheWindow(run);
        EXPECT_LE(PlayTime() - atMinimise, 1) << "only the moment since the restore is play time";
    }));
    e2e_test::RunFreshProcess("close-paused-b", data.path(), [&](e2e_test::GameRun& run) {
        int32_t atLaunch = -1;
        ResumeAndCompare(run, ReadFile(closed), &atLaunch);
        const int32_t atMinimise = std::atoi(ReadFile(playTime).c_str());
        EXPECT_GE(atLaunch, atMinimise);
        EXPECT_LE(atLaunch - atMinimise, 1) << "the minimised seconds are not play time";
    });
}

// A notch of the wheel over an empty spot of the board: the zoom changes, no
// piece moves and no move is counted.
TEST(WheelRoad, NotchesOverAnEmptySpotOnlyZoom)
{
    testsupport::TempDir data;
    e2e_test::RunFreshProcess("wheel", data.path(), [](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CLevelScene* level = e2e_test::TitleToLevelScreen(run, 0);
        // One layout every run (the game draws it with rand()), with room between the pieces.
        std::srand(kLayoutSeed);
        auto* scene = dynamic_cast<Jigsaw::CPlayScene*>(e2e_test::StartSmallest(run, level, 0));
        if (scene == nullptr) run.Stop("the classic jigsaw did not open");
        run.Frames(60);
        // An empty spot of the board's part of the screen (below the info bar and
        // the corner menu), at least 30 units from every piece's box; best one
        // with a piece 80 units to its left, where a pinch centred on the spot
        // would put its first finger.
        const ve::Size design = ve::Director::getInstance()->getView()->getDesignResolutionSize();
        const ve::Node* frame = scene->GetFrameNode()->GetNode();
        const float cell = frame->convertToWorldSpace(scene->GetPosition(1, 0)).x -
                           frame->convertToWorldSpace(scene->GetPosition(0, 0)).x;
        // False when no spot is empty.
        auto emptySpot = [&](ve::Vec2& spot, bool& pieceToTheLeft) {
            float best = -1;
            for (float x = 30; x < design.width - 30; x += 10) {
                for (float y = 150; y < design.height - 200; y += 10) {
                    float nearest = 1e9f;
                    bool left = false;
                    for (const Jigsaw::JigsawSprite* piece : scene->GetPieces()) {
                        const ve::Rect box = piece->getBoundingBox();
                        const ve::Node* parent = piece->getParent();
                        const ve::Vec2 a = parent->convertToWorldSpace(ve::Vec2(box.getMinX(), box.getMinY()));
                        const ve::Vec2 b = parent->convertToWorldSpace(ve::Vec2(box.getMaxX(), box.getMaxY()));
                        const float dx = std::max({a.x - x, 0.0f, x - b.x});
                        const float dy = std::max({a.y - y, 0.0f, y - b.y});
                        nearest = std::min(nearest, std::max(dx, dy));
                        const ve::Vec2 centre = frame->convertToWorldSpace(piece->GetRealPos());
                        // Within the piece's hit box (1.2 cells), well inside.
                        const float offX = std::abs(centre.x - (x - 80)), offY = std::abs(centre.y - y);
                        left = left || (offX < cell * 0.5f && offY < cell * 0.5f);
                    }
                    const float score = nearest < 30 ? -1 : nearest + (left ? 1000 : 0);
                    if (score > best) {
                        best = score;
                        spot = ve::Vec2(x, y);
                        pieceToTheLeft = left;
                    }
                }
            }
            return best >= 0;
        };
        bool pieceToTheLeft = false;
        ve::Vec2 spot;
        if (!emptySpot(spot, pieceToTheLeft)) run.Stop("no empty spot on the board");
        // The tip over a new board takes the first touch: a tap on the spot sends it away.
        run.Tap(spot);
        run.Frames(60);
        const std::string before = PlayState(scene);
        const float zoom = scene->GetZoom();
        const ve::Vec2 at = run.host().designToWindow(spot);
        run.host().wheel(at.x, at.y, 3);
        run.Frames(30);
        run.Shot("zoomed");
        EXPECT_GT(scene->GetZoom(), zoom) << "three notches up zoom in";
        const std::string after = PlayState(scene);
        EXPECT_TRUE(e2e_test::SameJigsawState(WithoutClock(after), WithoutClock(before)))
            << "no move counted and every piece where it was" << (pieceToTheLeft ? ", a piece 80 to the left" : "")
            << "; before:\n"
            << before << "after:\n"
            << after;

        // Out again, where the grown board still leaves a spot empty (none
        // may be left on a small screen).
        const float zoomedIn = scene->GetZoom();
        if (emptySpot(spot, pieceToTheLeft)) {
            const ve::Vec2 back = run.host().designToWindow(spot);
            // The board's first drag (the pinch's first finger) brings the lock tip.
            run.Tap(spot);
            run.Frames(60);
            run.host().wheel(back.x, back.y, -2);
            run.Frames(30);
            EXPECT_LT(scene->GetZoom(), zoomedIn) << "notches down zoom out";
            EXPECT_EQ(scene->GetSteps(), 0) << "still no move";
        }
    });
}

}  // namespace
