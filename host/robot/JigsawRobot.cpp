/*
 * Answers the script player's questions about the puzzle. Each call looks up the running scene
 * again and keeps no pointer to it, so a change of scene between calls is harmless, and each
 * answers false when no classic jigsaw runs.
 */
#include "host/robot/JigsawRobot.h"

#include "host/robot/JigsawHand.h"
#include "play/jigsaw/CPlayScene.h"

namespace vhost {

bool JigsawRobot::puzzleRunning() const { return JigsawHand::running() != nullptr; }

bool JigsawRobot::puzzleSolved() const
{
    const Jigsaw::CPlayScene* scene = JigsawHand::running();
    return scene != nullptr && scene->IsWon();
}

bool JigsawRobot::grip(int skip, ve::Vec2& at) const
{
    const Jigsaw::CPlayScene* scene = JigsawHand::running();
    return scene != nullptr && JigsawHand::grip(*scene, skip, at);
}

bool JigsawRobot::home(const ve::Vec2& at, ve::Vec2& to) const
{
    const Jigsaw::CPlayScene* scene = JigsawHand::running();
    const Jigsaw::JigsawSprite* held = scene != nullptr ? scene->GetTouchedPiece() : nullptr;
    // Without a running jigsaw or a held piece `to` is left untouched, so callers must check the
    // result.
    if (held == nullptr) return false;
    to = JigsawHand::home(*scene, *held, at);
    return true;
}

}  // namespace vhost
