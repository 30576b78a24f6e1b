// CPreviewNode: a framed picture tile ("packageframe3.png") with an id and a hit
// test, used by the picture picker, the package preview and (through
// CInProgressNode) the in-progress screen. Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class ImagePackageInterface;

class CPreviewNode : public ve::Sprite {
public:
    // A new autoreleased tile, scaled by the layout scales.
    static CPreviewNode* CreateInstance();
    CPreviewNode();

    // Stores the id and shows the atlas's picture of the key centred in the
    // frame; without one the tile stays an empty frame.
    virtual void SetInfo(ImagePackageInterface* atlas, const std::string& key, int id);
    int GetId() const { return m_id; }
    // Whether the point (in the parent's space) lies on the tile as drawn.
    bool IsIn(const ve::Vec2& point) const;

private:
    int m_id = 0;
    ve::Rect m_rect;  // the frame's rectangle at its size on screen
};
