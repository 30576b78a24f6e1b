// Jigsaw::JigsawGroupList: the work on the jigsaw scene's group list (one entry
// per group father, front first): drawing order, picking the group under a
// finger, bringing one to the front, and joining a let-go group into those it
// fits. It keeps nothing of its own: it is made over the scene's list, which
// must outlive it, and the scene's operations of the same names forward here.
// Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "play/jigsaw/JigsawSpriteProxy.h"

namespace ve {
struct Vec2;
}

namespace Jigsaw {

class JigsawGroupList {
public:
    explicit JigsawGroupList(std::vector<JigsawSpriteProxy>& groups) : m_groups(groups) {}

    // Smallest groups first (stable), then each group added again to its parent
    // from the back of the list, so the front one is drawn on top.
    void Reorder();
    // Drops the piece's entry (nothing when it has none).
    void Remove(JigsawSprite* piece);
    // Moves entry index to the front and draws it on top (nothing for 0 or out of range).
    void MoveToFront(size_t index);
    // The unsnapped visible group under the frame point, brought to the front;
    // near is set when the point lies in any group's near box on the way. wide:
    // the larger hit box of small cells (IsIn2) in place of the hit box (IsIn).
    JigsawSprite* WhichPiece(const ve::Vec2& point, bool& near, bool wide);
    // Brings the piece's entry to the front (nothing when it has none).
    void ToFront(JigsawSprite* piece);
    // Joins piece into the first visible group it fits, then the grown group
    // into the next, as long as one fits; "hit.wav" on the first join when
    // sound is set. True when anything joined.
    bool Connect(JigsawSprite* piece, bool sound);

private:
    std::vector<JigsawSpriteProxy>& m_groups;
};

}  // namespace Jigsaw
