/*
 * Finds the running jigsaw scene, picks a loose piece to touch and works out where the finger must
 * carry it. The scene lookup gives null when another kind of scene runs, and the other two steps
 * take a reference, so the caller has to check first.
 */
#include "host/JigsawHand.h"

#include "engine/core/Director.h"
#include "play/base/CNodeWithRect.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawSprite.h"

namespace vhost {

namespace {

bool onTheScreen(const ve::Vec2& p)
{
    const ve::Size size = ve::Director::getInstance()->getWinSize();
    return p.x > 5 && p.y > 5 && p.x < size.width - 5 && p.y < size.height - 5;
}

}  // namespace

Jigsaw::CPlayScene* JigsawHand::running()
{
    return dynamic_cast<Jigsaw::CPlayScene*>(ve::Director::getInstance()->getRunningScene());
}

bool JigsawHand::grip(const Jigsaw::CPlayScene& scene, int skip, ve::Vec2& at)
{
    const ve::Node* frame = scene.GetFrameNode()->GetNode();
    for (const Jigsaw::JigsawSpriteProxy& group : scene.GetGroupList()) {
        const Jigsaw::JigsawSprite* piece = group.sprite;
        const ve::Vec2 p = frame->convertToWorldSpace(piece->GetRealPos());
        if (Jigsaw::CPlayScene::IsSnapped(piece) || !onTheScreen(p)) continue;
        // Only loose groups on the screen use up skip: with skip 1 the first is passed over and
        // the second gives the point.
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
    // The finger moves by the piece's own shift, keeping its grip offset: at (110, 100) on a piece
    // at (100, 100) bound for (300, 200), it goes to (310, 200).
    return at + (target - frame->convertToWorldSpace(held.GetRealPos()));
}

}  // namespace vhost
