// Jigsaw::JigsawSpriteProxy: one entry of the scene's group list, the father
// of a group; ordered by the group's piece count.
#pragma once

#include "play/jigsaw/JigsawSprite.h"

namespace Jigsaw {

struct JigsawSpriteProxy {
    JigsawSprite* sprite = nullptr;

    bool operator<(const JigsawSpriteProxy& other) const { return sprite->PieceCount() < other.sprite->PieceCount(); }
    bool operator==(const JigsawSprite* piece) const { return sprite == piece; }
};

}  // namespace Jigsaw
