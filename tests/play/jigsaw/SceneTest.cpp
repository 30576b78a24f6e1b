// The jigsaw scene played through synthetic touches: drag and join, snap into
// the board, double-tap turns, pinch zoom, autosave, save and restore.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/io/FileUtils.h"
#include "framework/files/SaveWriter.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawPayload.h"
#include "play/jigsaw/rules/PayloadBytes.h"
#include "play/jigsaw/rules/SaveRule.h"
#include "tests/play/jigsaw/JigsawSceneFixture.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"

using Jigsaw::JigsawSprite;
using jigsaw_test::SceneTest;

namespace {

class JigsawScene : public SceneTest {
protected:
    // Opens the game and, once the start arrangement has landed, parks every
    // piece far off the screen, apart, so that a test places only those it uses.
    void OpenParked(int side, bool rotation = false)
    {
        // Open() runs only three frames, so another second is run here to let the arrangement's
        // moves end. A move still running would carry a parked piece away again.
        Open(side, rotation);
        Frames(60);
        int i = 0;
        // The row starts at x = 5000 with 400 between pieces, so piece 3 stands at 6200. That is
        // wider than the 200 unit cell of a 3 x 3 board, so parked neighbours are never close
        // enough to join.
        for (JigsawSprite* p : scene->GetPieces()) p->setPosition(5000.0f + 400 * i++, 5000.0f);
    }
    // Puts a lone piece somewhere (frame coordinates), stopping its move.
    void Place(JigsawSprite* piece, ve::Vec2 at)
    {
        // A running move would go on setting the position in later frames and undo the placement.
        piece->stopAllActions();
        piece->setPosition(at);
    }
};

}  // namespace

TEST_F(JigsawScene, NewPuzzleIsCutAndLaidOut)
{
    Open(3);
    ASSERT_EQ(scene->GetPieces().size(), 9u);
    EXPECT_EQ(scene->GetGroupList().size(), 9u);
    EXPECT_NE(scene->GetLockItem(), nullptr);
    EXPECT_NE(scene->GetEyeItem(), nullptr);
    EXPECT_FALSE(scene->GetEyeItem()->isVisible());
    EXPECT_EQ(scene->GetRotateTip(), nullptr) << "no tip without rotation";
    EXPECT_EQ(scene->GetGroupList().size(), 9u);
    // The call is qualified to reach the base class's toolbar groups; the groups of pieces come
    // from GetGroupList().
    ASSERT_EQ(scene->CPlaySceneBase::GetGroups().size(), 4u) << "hidebar, option, arrangements, preview";
    EXPECT_EQ(scene->CPlaySceneBase::GetGroups()[2].subs.size(), 5u);
    EXPECT_EQ(scene->GetProgress(), 0);
    Frames(60);
    for (JigsawSprite* p : scene->GetPieces()) {
        EXPECT_EQ(p->GetRotation(), 0);
        EXPECT_EQ(p->getNumberOfRunningActions(), 0u) << "the start arrangement has landed";
    }
}

// A seeded game deals and lays out exactly as it always has: the save's seed
// byte, every piece's turn and, once the start arrangement has landed, every
// piece's place, draw for draw.
TEST_F(JigsawScene, SeededDealAndLayoutArePinnedDrawForDraw)
{
    // The seed must be set before Open(), because the deal draws from rand() while the scene is
    // built. One draw more, less or in another place shifts the values after it. The pinned
    // results also rest on the C library, whose rand() sequence is its own.
    std::srand(4242);
    Open(4, true);
    Frames(60);
    std::string turns;
    std::string places;
    for (JigsawSprite* p : scene->GetPieces()) {
        // One digit per piece counts its quarter turns, so 270 degrees is written as 3.
        turns += std::to_string(p->GetRotation() / 90);
        // The cast cuts the fraction, so places are pinned to whole units only.
        places += std::to_string(static_cast<int>(p->getPositionX())) + "," +
                  std::to_string(static_cast<int>(p->getPositionY())) + " ";
    }
    EXPECT_EQ(scene->GetSaveHeader().seed, 180) << "the seed byte is the first draw";
    EXPECT_EQ(turns, "3330221311013012") << "one draw per piece, column by column";
    EXPECT_EQ(places, "674,104 626,461 590,168 628,514 566,229 464,585 382,504 442,325 "
                      "99,373 509,109 91,10 -91,1 227,37 206,262 413,600 377,307 ")
        << "the scatter's draws after the turns";
}

TEST_F(JigsawScene, DragBesideTheNeighbourJoinsAndDropNearHomeSnaps)
{
    OpenParked(3);
    JigsawSprite* a = Piece(1, 1);
    JigsawSprite* b = Piece(2, 1);
    // The frame's lower-left corner is at (180, 20) on the screen.
    Place(a, {-100, 300});
    // b rests straight below a, while its fit is to the right of a, so the two don't join before
    // the drag.
    Place(b, {-100, 100});
    // The cell size of a 3 x 3 board; a 4 x 4 board has cells of 150, and both boards are 600
    // units wide.
    const int w = 200;
    // b dropped 15 units off its fit to the right of a.
    Drag(OnScreen(b), OnScreen(a) + ve::Vec2(w + 15, -10));
    // The drop missed the fit by 15 across and 10 down. Joining removes that error, so b ends
    // exactly one cell from a.
    EXPECT_EQ(b->GetFather(), a) << "the resting group takes the moved one in";
    EXPECT_EQ(b->GetRealPos(), a->getPosition() + ve::Vec2(w, 0));
    EXPECT_EQ(scene->GetGroupList().size(), 8u);
    // One of the eight joins a nine-piece board needs: 100 / 8 = 12.5, cut to 12.
    EXPECT_EQ(scene->GetProgress(), 12);
    EXPECT_EQ(scene->GetSteps(), 1);
    // Two joined interior pieces snap when dropped within 20 units of home.
    const ve::Vec2 home = scene->GetPosition(1, 1);
    // Dropped 12 units off on both axes, about 17 in a straight line, and the group must land on
    // home exactly.
    Drag(OnScreen(a), ScenePoint(home + ve::Vec2(12, -12)));
    EXPECT_EQ(a->getPosition(), home);
    EXPECT_TRUE(Jigsaw::CPlayScene::IsSnapped(a));
    // A snapped group is not picked up again.
    bool near = false;
    EXPECT_EQ(scene->WhichPiece(home, near, Jigsaw::CPlayScene::HitTest::Near), nullptr);
    // A lone interior piece never snaps; a border piece does within 20 units.
    JigsawSprite* corner = Piece(0, 0);
    // The corner is tried from both sides of the limit: 20.5 units off must not snap, while (12,
    // 16) below, exactly 20 units in a straight line, must.
    Place(corner, scene->GetPosition(0, 0) + ve::Vec2(20.5f, 0));
    EXPECT_FALSE(scene->SnapIntoBackground(corner, false));
    Place(corner, scene->GetPosition(0, 0) + ve::Vec2(12, 16));
    EXPECT_TRUE(scene->SnapIntoBackground(corner, false));
}

TEST_F(JigsawScene, DoubleTapTurnsAndLateSecondTapDrags)
{
    OpenParked(3, true);
    ASSERT_NE(scene->GetRotateTip(), nullptr);
    JigsawSprite* p = Piece(1, 2);
    Place(p, {-120, 500});
    // The deal picks the turn at random, so the checks are relative to it; the remainder by 360
    // covers a piece that starts at 270.
    const int before = p->GetRotation();
    const ve::Vec2 at = OnScreen(p);
    Down(at);
    Up(at);
    // The last millisecond at which a second tap still turns the piece; the second half of the
    // test shows that 500 is too late.
    clock.AdvanceMs(499);
    Down(at);
    Up(at);
    EXPECT_EQ(p->GetRotation(), (before + 90) % 360);
    EXPECT_FALSE(scene->GetRotateTip()->isVisible());
    // Two taps give one step: the first counts as a move, the tap that turns the piece does not.
    EXPECT_EQ(scene->GetSteps(), 1) << "the turn is no move";
    // 500 ms after a tap: no turn.
    clock.AdvanceMs(2000);
    Down(at);
    Up(at);
    clock.AdvanceMs(500);
    Down(at);
    Up(at);
    EXPECT_EQ(p->GetRotation(), (before + 90) % 360);
}

TEST_F(JigsawScene, PinchZoomStaysWithinItsBounds)
{
    OpenParked(4);
    const float min = scene->GetMinZoom();
    EXPECT_LT(min, 1.0f);
    // Two fingers on an empty spot of the board, pulled apart, then pushed together.
    const ve::Vec2 c(480, 620);
    // The fingers go from 60 to 300 units either side of the centre, which asks for a zoom of 5
    // and meets the upper bound.
    Pinch(c, 60, 300);
    EXPECT_FLOAT_EQ(scene->GetZoom(), 2.0f) << "never beyond 2";
    // The stored zoom and the board node's scale are separate values and have to stay equal.
    EXPECT_FLOAT_EQ(scene->GetBoard()->getScaleX(), 2.0f);
    // Pushing together from 300 to 30 asks for a tenth of the current 2.0, which is 0.2, and meets
    // the lower bound instead.
    Pinch(c, 300, 30);
    EXPECT_FLOAT_EQ(scene->GetZoom(), min) << "never below the whole board";
}

TEST(JigsawAutosave, RuleAsTable)
{
    // (joins, moves, seconds since the last autosave, solved) -> saved.
    struct Case {
        int joins, moves;
        // Taken off a fixed present time to get the last autosave. A negative value puts that
        // autosave in the future, as after the clock was set back.
        int64_t since;
        bool solved, saved;
    } cases[] = {
        {1, 0, 1700000000, false, true},  // the first join after opening (last autosave 0)
        {1, 3, 60, false, false},        {1, 3, 61, false, true},    {2, 30, -5, false, true},  // the clock went back
        {0, 9, 1000, false, false},      {0, 10, 1000, false, true},  // a pause save without a join
        {8, 40, 1000, true, false},
    };
    const int pieces = 9;
    for (const Case& c : cases) {
        // Each join turns two groups into one, so nine pieces with two joins leave seven groups; a
        // solved board is one group.
        const int groups = c.solved ? 1 : pieces - c.joins;
        // Rows without joins stand for a pause save, which does not ask the time rule. Otherwise
        // 60 seconds is too soon and 61 is enough.
        const bool due = c.joins == 0 || Jigsaw::SaveRule::AutosaveDue(1700000000, 1700000000 - c.since);
        // Both rules must agree. Without a join, 9 moves are not worth a save and 10 are, and a
        // solved board is not written however many moves it took.
        EXPECT_EQ(due && Jigsaw::SaveRule::Writes(groups, pieces, c.moves), c.saved)
            << c.joins << " joins, " << c.moves << " moves, " << c.since << " s";
    }
}

TEST_F(JigsawScene, FirstJoinSavesAndTheSaveRestoresPlacesTurnsAndGroups)
{
    OpenParked(4, true);
    const std::string file = scene->GetSaveFileName();
    ASSERT_FALSE(file.empty());
    EXPECT_FALSE(ve::FileUtils::getInstance()->isFileExist(file));
    JigsawSprite* a = Piece(1, 1);
    JigsawSprite* b = Piece(1, 2);
    // Pieces join only at the same turn, and the deal gave these two random ones.
    a->SetRotation(90);
    b->SetRotation(90);
    Place(a, {-150, 200});
    Place(b, {-150 + 150, 200 + 0.0f});  // one row up, turned a quarter: to the right
    ASSERT_TRUE(scene->PieceCheck(b));
    EXPECT_EQ(b->GetFather(), a);
    // Without this wait the file check could run before the writer has finished.
    SaveWriter::Drain();  // the save is written by the save writer
    EXPECT_TRUE(ve::FileUtils::getInstance()->isFileExist(file)) << "the first join writes the save";
    // Place, turn and seed are copied now, because the next Open() replaces the scene that Piece()
    // and the header are read from.
    const ve::Vec2 lone = Piece(3, 0)->getPosition();
    const int loneTurn = Piece(3, 0)->GetRotation();
    const uint8_t seed = scene->GetSaveHeader().seed;

    // A second scene of the same game takes it over.
    Open(4, true);
    EXPECT_EQ(scene->GetSaveHeader().seed, seed);
    // Sixteen pieces less the one member that was joined.
    EXPECT_EQ(scene->GetGroupList().size(), 15u);
    EXPECT_EQ(Piece(1, 2)->GetFather(), Piece(1, 1));
    EXPECT_EQ(Piece(1, 1)->GetRotation(), 90);
    EXPECT_EQ(Piece(1, 2)->GetRealPos(), Piece(1, 1)->getPosition() + ve::Vec2(150, 0));
    EXPECT_EQ(Piece(3, 0)->GetRotation(), loneTurn);
    // The payload holds whole numbers, so a place comes back with its fraction cut towards zero.
    EXPECT_NEAR(Piece(3, 0)->getPosition().x, std::trunc(lone.x), 0.001);
    // One of fifteen joins: 100 / 15 = 6.67, cut to 6.
    EXPECT_EQ(scene->GetProgress(), 6);
}

TEST_F(JigsawScene, LockedTableReopensLocked)
{
    OpenParked(3);
    scene->OnLockTable(nullptr);
    EXPECT_TRUE(scene->BoardIsLock());
    Place(Piece(0, 0), {-200, 300});
    Place(Piece(1, 0), {-200 + 200, 300});
    // The first join writes the save, and its header carries the lock to the scene opened next.
    ASSERT_TRUE(scene->PieceCheck(Piece(1, 0)));
    Open(3);
    EXPECT_TRUE(scene->BoardIsLock());
    // The mask picks out the lock bit, so other flags in the header don't matter.
    EXPECT_EQ(scene->GetSaveHeader().flags & SaveHeader::kTableLocked, SaveHeader::kTableLocked);
}

TEST_F(JigsawScene, BorderOnlyHidesInteriorGroupsFromTouchAndJoins)
{
    OpenParked(3);
    scene->OnRearrange4(nullptr);
    EXPECT_TRUE(scene->GetEyeItem()->isVisible());
    EXPECT_FALSE(Piece(1, 1)->isVisible());
    EXPECT_TRUE(Piece(0, 1)->isVisible());
    bool near = false;
    // The hidden piece is probed at its very centre, so only its being hidden can explain that
    // nothing is found.
    Place(Piece(1, 1), {-200, 300});
    EXPECT_EQ(scene->WhichPiece({-200, 300}, near, Jigsaw::CPlayScene::HitTest::Near), nullptr);
    // This is an exact fit, one cell of 200 to the left of the centre piece; the join is refused
    // only because that neighbour is hidden.
    Place(Piece(0, 1), {-400, 300});
    EXPECT_FALSE(scene->Connect(Piece(0, 1), false));
    // The same handler works as a switch, and the second call shows the interior pieces again.
    scene->OnRearrange4(nullptr);
    EXPECT_TRUE(Piece(1, 1)->isVisible());
}

TEST_F(JigsawScene, RefusedSaveLeavesAFreshPuzzleAndACutTailKeepsTheEarlierGroups)
{
    struct Case {
        const char* what;
        std::vector<int32_t> tail;  // group records after the piece records
        size_t groups;              // groups after reopening
    } cases[] = {
        {"a nest", {2, 0, 0, 1, 0, 2, 2, 2, 0, 0}, 16},
        {"a cycle", {2, 0, 0, 1, 0, 2, 1, 0, 0, 0}, 16},
        {"a father off the board", {2, 4, 0, 1, 0}, 16},
        {"a self member and a cut tail", {3, 2, 2, 2, 2, 2, 3, 3, 0, 0, 1}, 15},
        {"a count past the end", {2, 0, 0, 1, 0, 9, 1, 1}, 15},
    };
    for (const Case& c : cases) {
        OpenParked(4);
        Jigsaw::JigsawPayload payload;
        // The pieces all lie on one spot, unturned. The groups expected after reopening therefore
        // come from the records, not from how the pieces lie.
        payload.pieces.assign(scene->GetPieces().size(), Jigsaw::PieceRecord{100, 100, 0});
        std::vector<uint8_t> bytes = payload.ToBytes();
        for (int32_t v : c.tail) Jigsaw::PutInt32(bytes, v);
        // In this case the first record joins (2,3) to (2,2) and skips the self member. The second
        // claims three cells but runs out of bytes, so 16 pieces end as 15 groups.
        if (std::string(c.what).find("cut tail") != std::string::npos) bytes.resize(bytes.size() - 2);
        // A mark in the header: reopening shows 12 steps if the save was taken and 0 if it was
        // refused.
        scene->GetSaveHeader().moves = 12;
        ASSERT_TRUE(scene->WriteSave(bytes)) << c.what;
        Open(4);
        EXPECT_EQ(scene->GetGroupList().size(), c.groups) << c.what;
        for (JigsawSprite* p : scene->GetPieces())
            EXPECT_TRUE(!p->GetFather() || !p->GetFather()->GetFather()) << c.what << ": no group in a group";
        EXPECT_EQ(scene->GetSteps(), c.groups == 16 ? 0 : 12) << c.what << ": the clock comes only with the save";
        // The next case opens the same puzzle, and a save left here would be restored in place of
        // a fresh deal.
        ve::FileUtils::getInstance()->removeFile(scene->GetSaveFileName());
    }
}

TEST_F(JigsawScene, TheSmallestSideAStoredRecordOpensWithPlays)
{
    Open(2);
    EXPECT_EQ(scene->GetPieces().size(), 4u);
    EXPECT_EQ(scene->GetGroupList().size(), 4u);
}

TEST_F(JigsawScene, AGroupWhoseFatherHasNoPieceRefusesTheWholeSave)
{
    // Parity copy 3 without texture: its cells get no piece. Find one such cell
    // and two cut neighbours for a good group.
    struct NoFailedParity {
        // A destructor does the reset because a failed ASSERT returns from the test at once, and
        // the setting would otherwise reach the tests that follow.
        ~NoFailedParity() { Jigsaw::JigsawHelper::FailParityTextureForTesting(-1); }
    } reset;
    // This has to be set before Open(), since the pieces are cut there.
    Jigsaw::JigsawHelper::FailParityTextureForTesting(3);
    Open(4);
    const size_t cut = scene->GetPieces().size();
    ASSERT_LT(cut, 16u) << "a parity without texture leaves holes";
    int hole = -1;
    // Cells are numbered row by row from the bottom: cell 6 is column 2, row 1.
    for (int c = 0; c < 16 && hole < 0; ++c)
        if (!scene->GetCutter().At(c % 4, c / 4)) hole = c;
    ASSERT_GE(hole, 0);
    // The records below use these three cells. They must have pieces even with the parity failed,
    // so that the father of the second group is the only piece missing.
    ASSERT_NE(scene->GetCutter().At(0, 0), nullptr);
    ASSERT_NE(scene->GetCutter().At(0, 1), nullptr);
    ASSERT_NE(scene->GetCutter().At(0, 3), nullptr);
    // The save is written from a full cut, so it holds all sixteen piece records.
    Jigsaw::JigsawHelper::FailParityTextureForTesting(-1);

    OpenParked(4);
    Jigsaw::JigsawPayload payload;
    payload.pieces.assign(scene->GetPieces().size(), Jigsaw::PieceRecord{100, 100, 0});
    std::vector<uint8_t> bytes = payload.ToBytes();
    for (int32_t v : {2, 0, 0, 0, 1}) Jigsaw::PutInt32(bytes, v);  // a good group first
    // The father is the cell that gets no piece when parity 3 fails; its member (0,3) does have
    // one.
    for (int32_t v : {2, hole % 4, hole / 4, 0, 3}) Jigsaw::PutInt32(bytes, v);
    scene->GetSaveHeader().moves = 12;
    scene->GetSaveHeader().seconds = 30;
    ASSERT_TRUE(scene->WriteSave(bytes));

    Open(4);
    // Two pairs joined: 16 - 2 = 14. This shows the save itself is good, so the refusal further
    // down comes from the missing piece alone.
    EXPECT_EQ(scene->GetGroupList().size(), 14u) << "with every parity cut the save is taken whole";
    EXPECT_EQ(scene->GetSteps(), 12);

    Jigsaw::JigsawHelper::FailParityTextureForTesting(3);
    Open(4);
    // As many groups as pieces cut means that nothing is joined.
    EXPECT_EQ(scene->GetGroupList().size(), cut) << "nothing of the refused save is joined, not even its good group";
    EXPECT_EQ(scene->GetSteps(), 0) << "the clock comes only with a save taken";
    EXPECT_EQ(scene->GetSeconds(), 0);
    for (JigsawSprite* p : scene->GetPieces())
        EXPECT_NE(p->getPosition(), ve::Vec2(100, 100)) << "the start arrangement, not the save's places";
}

TEST_F(JigsawScene, TapToDragMovesTheLastTappedPiece)
{
    settings()[CGameData::kJigsawTapToDrag] = 1;
    OpenParked(3);
    JigsawSprite* p = Piece(1, 1);
    Place(p, {-100, 400});
    const ve::Vec2 at = OnScreen(p);
    Down(at);
    Up(at);
    EXPECT_EQ(scene->GetTouchedPiece(), p) << "a short tap keeps the piece";
    clock.AdvanceMs(1499);
    // The second tap lands far from the piece, and the distance still applies to it: (-100, 400) +
    // (300, -150) = (200, 250).
    Down(at + ve::Vec2(300, -150));
    Up(at + ve::Vec2(300, -150));
    EXPECT_EQ(p->getPosition(), ve::Vec2(200, 250)) << "the piece jumps by the distance between the taps";
    EXPECT_EQ(scene->GetSteps(), 1) << "only the first tap is a move";
}

TEST_F(JigsawScene, AFingerNearAPieceIsSwallowedButStillPinches)
{
    OpenParked(4);
    JigsawSprite* p = Piece(1, 1);
    Place(p, {300, 300});
    // Cell 150: the hit box reaches 90 units from the centre, the near box 110.
    const ve::Vec2 near = OnScreen(p) + ve::Vec2(100, 0);
    const ve::Vec2 boardBefore = scene->GetBoard()->getPosition();
    Down(near, 1);
    MoveTo(near + ve::Vec2(0, 40), 1);
    EXPECT_EQ(scene->GetBoard()->getPosition(), boardBefore) << "no board drag";
    EXPECT_EQ(p->getPosition(), ve::Vec2(300, 300)) << "no piece drag";
    // The second finger lands 120 units from the first. The moves that follow spread them to 400
    // apart, so the swallowed first finger must still count towards the pinch.
    Down(near + ve::Vec2(0, -80), 2);
    MoveTo(near + ve::Vec2(0, 200), 1);
    MoveTo(near + ve::Vec2(0, -200), 2);
    EXPECT_GT(scene->GetZoom(), 1.0f);
    Up(near, 1);
    Up(near, 2);
    // No piece was ever picked up, so letting go adds no step.
    EXPECT_EQ(scene->GetSteps(), 0);
}

TEST_F(JigsawScene, AutosaveAtTheFirstJoinThenOnlyAfterAMinute)
{
    OpenParked(4);
    const std::string file = scene->GetSaveFileName();
    auto* files = ve::FileUtils::getInstance();
    // Joins a column pair (x, 0) + (x, 1), far from home so nothing snaps; true when it saved.
    auto join = [&](int x) {
        // The file is removed before the join, so finding it afterwards proves that this very join
        // wrote it.
        files->removeFile(file);
        Place(Piece(x, 0), {-2000.0f + 400 * x, -2000});
        // One cell of 150 above its neighbour is the exact fit. The pairs stand 400 apart, so a
        // pair never joins the one beside it.
        Place(Piece(x, 1), {-2000.0f + 400 * x, -2000 + 150});
        EXPECT_TRUE(scene->PieceCheck(Piece(x, 1)));
        SaveWriter::Drain();
        return files->isFileExist(file);
    };
    struct Step {
        int64_t later;  // seconds after the step before
        // The 60 second step saves nothing and does not restart the count, so one more second
        // makes 61 since the last written save. Each step uses up one column, and the board has
        // four.
        bool saved;
    } steps[] = {{0, true}, {60, false}, {1, true}, {-3, true}};  // the last: the clock went back
    int x = 0;
    for (const Step& s : steps) {
        clock.AdvanceSeconds(s.later);
        EXPECT_EQ(join(x), s.saved) << "join " << x;
        ++x;
    }
}

TEST_F(JigsawScene, DraggingAPieceIntoTheScreenEdgeScrollsTheBoard)
{
    settings()[CGameData::kJigsawAutoScroll] = 1;
    OpenParked(3);
    scene->Zoom(2.0f, true);  // the board now reaches past the screen
    scene->ValidateBoard();
    JigsawSprite* p = Piece(1, 1);
    const ve::Vec2 start(480, 320);
    // The screen point is converted to frame coordinates after the zoom, so that the piece lies
    // right under the finger.
    Place(p, scene->ToFramePoint(start));
    const ve::Vec2 board = scene->GetBoard()->getPosition();
    Down(start);
    for (int i = 1; i <= 20; ++i) {
        clock.AdvanceMs(100);  // slow moves: the fastest step, 20 units
        // Twenty steps of 23.5 take the finger from 480 to 950, ten units short of the right edge.
        MoveTo(ve::Vec2(480 + 23.5f * i, 320), 1);
    }
    const ve::Vec2 moved = scene->GetBoard()->getPosition() - board;
    EXPECT_LT(moved.x, -20) << "the board moves left under the finger at the right edge";
    // The finger stays at mid-height, away from the top and bottom edges, so the board scrolls
    // sideways only.
    EXPECT_EQ(moved.y, 0);
    // Converted after the scrolling, since the same screen point now lies over another part of the
    // frame.
    const ve::Vec2 underFinger = scene->ToFramePoint(ve::Vec2(480 + 23.5f * 20, 320));
    EXPECT_NEAR(p->getPosition().x, underFinger.x, 1.0f) << "the piece stays under the finger";
    Up(ve::Vec2(950, 320));
}

TEST_F(JigsawScene, GrayLayerUnderThePiecesAndPreviewOverThem)
{
    settings()[CGameData::kJigsawGreyBackdrop] = 1;
    Open(3);
    ASSERT_NE(scene->GetGrayLayer(), nullptr);
    EXPECT_TRUE(scene->GetGrayLayer()->isGrayscale());
    EXPECT_EQ(scene->GetGrayLayer()->getLocalZOrder(), Jigsaw::CPlayScene::kGrayZ);
    EXPECT_FLOAT_EQ(scene->GetGrayLayer()->getScale(), 0.5f) << "an HD picture";
    scene->OnPreview(nullptr);
    ASSERT_NE(scene->GetPreview(), nullptr);
    EXPECT_TRUE(scene->GetPreview()->isVisible());
    EXPECT_EQ(scene->GetPreview()->getLocalZOrder(), Jigsaw::CPlayScene::kPreviewZ);
    Frames(40);
    Shot("preview");
    // The touch falls in the middle of the screen, on the preview and not on a button.
    Down(ve::Vec2(480, 320));
    Up(ve::Vec2(480, 320));
    EXPECT_FALSE(scene->GetPreview()->isVisible()) << "a touch closes the preview";
}

TEST_F(JigsawScene, AMissingPictureShowsItsTextOnceAndNoPieces)
{
    PackageInfo package;
    package.name = "Nowhere";
    package.location = "sdcard";
    package.count = 3;
    CGData::Instance().SetPackage(package);
    CGData::Instance().SetMode(0);
    CGData::Instance().SetLevel(1);
    CGData::Instance().SetPieceCount(3);
    // The package's folder exists but has no picture in it, so it is the picture that can't be
    // found.
    ve::FileUtils::getInstance()->createDirectory(dir.path() + "Nowhere");
    // A save of this picture exists, so the scene tries the cut twice: for the
    // save and then for a fresh puzzle.
    auto* first = new jigsaw_test::ClockedScene(&callback);
    Jigsaw::JigsawPayload payload;
    // Nine records are what a 3 x 3 payload needs to be long enough to parse.
    payload.pieces.assign(9, Jigsaw::PieceRecord{});
    ASSERT_TRUE(first->WriteSave(payload.ToBytes()));
    first->release();
    auto* broken = new jigsaw_test::ClockedScene(&callback);
    broken->autorelease();
    ve::Director::getInstance()->runWithScene(broken);
    Frames(2);
    EXPECT_TRUE(broken->GetPieces().empty());
    EXPECT_EQ(broken->GetLockItem(), nullptr) << "no tool items";
    int texts = 0;
    // The cast gives null for children of other types, so the sum counts the text labels alone.
    // Two failed cuts must still leave one.
    for (ve::Node* child : broken->getChildren()) texts += dynamic_cast<CTTFLabel*>(child) != nullptr;
    EXPECT_EQ(texts, 1) << "\"Invalid picture, please redownload the image set\"";
    // Nothing is checked after this tap; the test only has to get through a touch on a scene
    // without pieces.
    Down(ve::Vec2(480, 320));
    Up(ve::Vec2(480, 320));
}
