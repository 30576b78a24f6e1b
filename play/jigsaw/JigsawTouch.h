// Jigsaw::JigsawTouch: the touch handling of the classic jigsaw scene: picking
// a group up and dragging it, the double tap that turns it, tap to drag, the
// two-finger pinch zoom and scrolling the board while a group is dragged near
// the screen edge. It keeps no state of its own: it works on the scene's touch
// records and fields (touched piece, drag origin, grab offset, touch-down and
// touch-end times and points, scroll times and steps, zoom at pinch start) and
// reads the time from CClock. The scene's four touch overrides forward here;
// a touch the jigsaw does not take goes to the base's versions. Main thread only.
#pragma once

namespace ve {
class Event;
class Touch;
struct Vec2;
}  // namespace ve
class TouchRecord;

namespace Jigsaw {

class CPlayScene;
class JigsawSprite;

class JigsawTouch {
public:
    // Touch tags of the scene's records (0 is the base's board drag).
    static constexpr int kPieceDragTag = 1;
    static constexpr int kPinchTag = 2;
    // A finger close to a piece that took neither it nor the board.
    static constexpr int kHeldTag = 3;

    // The scene whose fields the handling reads and writes; it must outlive this.
    explicit JigsawTouch(CPlayScene& scene) : m_scene(scene) {}

    // The scene's onTouchBegan: true when the touch is taken (a piece, a pinch
    // or a held finger), else what the base's version returns.
    bool Began(ve::Touch* touch, ve::Event* event);
    void Moved(ve::Touch* touch, ve::Event* event);
    void Ended(ve::Touch* touch, ve::Event* event);
    void Cancelled(ve::Touch* touch, ve::Event* event);

private:
    // Tap to drag: prev follows from where the last tap ended to where this began.
    void MovePrevious(JigsawSprite* prev, const ve::Vec2& touchStart);
    // Scrolls the board while the dragged finger presses into the screen's margin.
    void AutoScroll(TouchRecord* rec, float sx, float sy);

    CPlayScene& m_scene;
};

}  // namespace Jigsaw
