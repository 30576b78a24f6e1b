/*
 * Holds the grid helpers that do not depend on the piece type: adding frame lines and logging
 * table faults.
 */
#include "play/grid/GridPieceMgr.h"

namespace Grid {

CFrame* AddFrameLines(ve::Sprite* sprite)
{
    const ve::Size size = sprite->getTextureRect().size;
    CFrame* frame = CFrame::CreateInstance(static_cast<int>(size.width), static_cast<int>(size.height), 0,
                                           ve::Color4B(0, 0, 0, 255));
    // Half the unscaled size, because a child's position is in the sprite's own coordinates.
    frame->setPosition(size.width / 2, size.height / 2);
    sprite->addChild(frame);
    return frame;
}

bool Accept(const char* what, const std::string& fault)
{
    if (fault.empty()) return true;
    ve::log("%s: %s", what, fault.c_str());
    return false;
}

}  // namespace Grid
