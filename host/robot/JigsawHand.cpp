#include "host/robot/JigsawHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "play/base/CNodeWithRect.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawSprite.h"

namespace vhost {

namespace {

// A point of the piece centred at `centre` (a cell of `cell` units on the
// screen) that lies on the screen: the centre itself, else the nearest point
// a little inside the screen's edge while that is still well within the cell.
bool pointOnTheScreen(const ve::Vec2& centre, float cell, ve::Vec2& at)
{
    const ve::Size size = ve::Director::getInstance()->getWinSize();
    const float margin = 12;
    at =
        ve::Vec2(std::clamp(centre.x, margin, size.width - margin), std::clamp(centre.y, margin, size.height - margin));
    return std::abs(at.x - centre.x) < cell * 0.35f && std::abs(at.y - centre.y) < cell * 0.35f;
}

}  // namespace

Jigsaw::CPlayScene* JigsawHand::running()
{
    return dynamic_cast<Jigsaw::CPlayScene*>(ve::Director::getInstance()->getRunningScene());
}

bool JigsawHand::grip(const Jigsaw::CPlayScene& scene, int skip, ve::Vec2& at)
{
    const ve::Node* frame = scene.GetFrameNode()->GetNode();
    const float cell =
        frame->convertToWorldSpace(scene.GetPosition(1, 0)).x - frame->convertToWorldSpace(scene.GetPosition(0, 0)).x;
    for (const Jigsaw::JigsawSpriteProxy& group : scene.GetGroupList()) {
        const Jigsaw::JigsawSprite* piece = group.sprite;
        ve::Vec2 p;
        if (Jigsaw::CPlayScene::IsSnapped(piece) ||
            !pointOnTheScreen(frame->convertToWorldSpace(piece->GetRealPos()), cell, p))
            continue;
        if (skip-- > 0) continue;
        at = p;
        return true;
    }
    return false;
}

ve::Vec2 JigsawHand::home(const Jigsaw::CPlayScene& scene, const Jigsaw::JigsawSprite& held, const ve::Vec2& at)
{
    const ve::Node* frame = scene.GetFrameNode()->GetNode();
    const ve::Vec2 target = frame->convertToWorldSpace(scene.GetPosition(held.GetColumn(), held.GetRow()));
    return at + (target - frame->convertToWorldSpace(held.GetRealPos()));
}

}  // namespace vhost
