// CChooseBackgrounds: the play scene's panel of background thumbnails in four
// columns; touching one changes the background at once and stores the choice
// in the mode's background byte. CBackgroundFrame: one thumbnail in its frame,
// "bg_frame1.png" when active, "bg_frame2.png" otherwise, holding the thumbnail
// frame "bg_thumb<index>.png".
//
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "framework/input/CTouchTarget.h"

namespace ve {
class Sprite;
}

class CBackgroundFrame : public ve::Node {
public:
    // Autoreleased; never null (a missing frame leaves the node empty).
    static CBackgroundFrame* Create(int index);
    explicit CBackgroundFrame(int index);

    // Show the active / inactive frame (nothing when already in that look or
    // without the frame sprite).
    void Active();
    void Deactive();
    bool IsActive() const { return m_active; }
    int GetIndex() const { return m_index; }
    // Whether a world point lies in the frame's rectangle centred on the node.
    bool IsIn(const ve::Vec2& worldPoint) const;

    ve::Sprite* GetThumbnail() const { return m_thumbnail; }
    ve::Sprite* GetFrameSprite() const { return m_frame; }

private:
    bool m_active = false;
    int m_index;
    ve::Rect m_rect;
    ve::Sprite* m_thumbnail = nullptr;  // a child of the frame sprite
    ve::Sprite* m_frame = nullptr;      // a child
};

class CChooseBackgrounds : public ve::Node, public Korvo::CTouchTarget {
public:
    // Takes a new background index; true when the scene now shows it.
    using Callback = std::function<bool(int index)>;

    // Autoreleased panel of `count` thumbnails for the mode's byte.
    static CChooseBackgrounds* Create(int count, int mode, const Callback& callback);
    CChooseBackgrounds(int count, int mode, const Callback& callback);

    // The mode's stored background index (0 for a mode outside 0..3).
    int GetBackgound() const;
    // Hands the index to the callback; when the scene took it, stores it in the
    // mode's byte and writes the storage file. True when taken.
    bool SetBackground(int index);

    // A touch on an inactive thumbnail that the scene takes moves the active
    // mark there; a touch on the active one changes nothing; a touch outside
    // every thumbnail hides the panel. Every touch is taken.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;

    const std::vector<CBackgroundFrame*>& GetFrames() const { return m_frames; }

private:
    std::vector<CBackgroundFrame*> m_frames;  // children, in index order
    int m_mode;
    Callback m_callback;
};
