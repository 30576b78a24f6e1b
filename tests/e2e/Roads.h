// Steps the roads share: from the title to a level screen, the start of the
// smallest puzzle, and each mode's puzzle solved by touches computed from the
// pieces' positions. Each stops the road (GameRun::Stop) where it fails.
#pragma once

#include <string>

#include "tests/e2e/GameRun.h"

class CLevelScene;
class CPackageScene;
class CPlaySceneBase;
namespace Jigsaw {
class CPlayScene;
}

namespace e2e_test {

// Launches and waits for the title screen past the company splash.
void ToTitle(GameRun& run);
// From the title: Play, the mode's item on the mode choice; returns the
// package screen.
CPackageScene* TitleToPackages(GameRun& run, int mode);
// Taps the tile of the package `name` ("" for the first installed package);
// returns the level screen it opens, whose screenshot is `screen`.
CLevelScene* OpenPackage(GameRun& run, CPackageScene* packages, const std::string& name, const std::string& screen);
// TitleToPackages, then the first installed package.
CLevelScene* TitleToLevelScreen(GameRun& run, int mode);
// Drags the piece-count slider to its smallest count and taps Start; returns
// the play scene of `mode`.
CPlaySceneBase* StartSmallest(GameRun& run, CLevelScene* level, int mode);
// Moves one loose jigsaw group home by a drag; false when no loose piece shows.
bool PlaceOneJigsawGroup(GameRun& run, CPlaySceneBase* scene);
// Short drags of loose jigsaw pieces, none of them home, until `moves` moves
// were counted.
void MoveJigsawPiecesAbout(GameRun& run, Jigsaw::CPlayScene* scene, int moves);
// Solves the puzzle of `mode` by touches, with a screenshot part way.
void SolveByTouches(GameRun& run, CPlaySceneBase* scene, int mode);
// From a level screen: the smallest puzzle started, solved by touches, its
// time and moves in the package's records on disk, the win menu's Next
// tapped. Returns the picture that was played.
int PlaySmallestToTheWinAndNext(GameRun& run, CLevelScene* level, int mode);
// The pieces, clock and moves of a jigsaw as one text, to compare a game
// before and after a restart.
std::string JigsawState(CPlaySceneBase* scene);

// Whether two JigsawState texts name the same game: the same clock, moves, pieces,
// turns and groups, each place within one unit (a save keeps whole units, and a
// group's members are placed again from their father's saved place).
bool SameJigsawState(const std::string& a, const std::string& b);

}  // namespace e2e_test
