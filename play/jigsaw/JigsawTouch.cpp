/*
 * Turns finger events into piece drags, double-tap turns, tap-to-move, edge scrolling and pinch
 * zoom. Began gives the touch's record a tag, and the later handlers choose their path by it,
 * passing tags they do not know to the base scene. The state lives in the scene: m_touched
 * outlasts a short tap that joins nothing, so the next Began can see which piece was tapped before
 * and how long ago.
 */
#include "play/jigsaw/JigsawTouch.h"

#include <algorithm>

#include "data/CGStorageData.h"
#include "engine/scene/Sprite.h"
#include "framework/input/TouchHelper.h"
#include "framework/input/TouchRecord.h"
#include "framework/platform/CClock.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CNodeWithRect.h"
#include "play/base/TapTiming.h"
#include "play/jigsaw/CPlayScene.h"
#include "play/jigsaw/JigsawSprite.h"
#include "services/CAudio.h"

namespace Jigsaw {

namespace {

CGameData& Settings() { return CGStorageData::Instance()->GameData(); }
void Sound(const char* file) { CAudio::Instance()->PlaySoundFx(file); }

}  // namespace

void JigsawTouch::MovePrevious(JigsawSprite* prev, const ve::Vec2& touchStart)
{
    m_scene.ToFront(prev);
    // The piece moves by the distance from the last lift to this touch, as if the finger had never
    // left the screen. Dividing by the board scale turns it into frame units: 100 on screen is 50
    // at scale 2.
    const ve::Vec2 d = touchStart - m_scene.m_lastTouchEnd;
    const float sx = m_scene.GetBoard()->getScaleX();
    const float sy = m_scene.GetBoard()->getScaleY();
    prev->setPosition(prev->getPosition() + ve::Vec2(d.x / sx, d.y / sy));
    m_scene.PieceCheck(prev);
}

bool JigsawTouch::Began(ve::Touch* touch, ve::Event* event)
{
    if (m_scene.InWaitting()) {
        return false;
    }
    m_scene.ShowAllSubMenuItems(false);
    if (m_scene.m_preview && m_scene.m_preview->isVisible()) {
        m_scene.m_preview->setVisible(false);
        return false;
    }
    int index = 0;
    TouchRecord* rec = m_scene.m_touches.Get(touch, &index);
    if (!rec) {
        return m_scene.CPlaySceneBase::onTouchBegan(touch, event);
    }
    if (index >= 1) {
        TouchRecord* first = m_scene.m_touches.Get(0);
        if (!m_scene.BoardIsLock() && first && first->GetTouch()) {
            rec->Beg(kPinchTag, touch, false);
            // A second finger starts a pinch. The first finger's gesture is ended properly, so a
            // dragged piece is dropped, but ending deletes its record; the copy made beforehand is
            // retagged and added back.
            TouchRecord copy = *first;
            ve::Touch* firstTouch = first->GetTouch();
            m_scene.onTouchEnded(firstTouch, event);
            copy.Beg(kPinchTag, firstTouch, false);
            if (m_scene.m_touches.Add(copy)) {
                // Moved gives Zoom a ratio counted from the start of the pinch, so the zoom at
                // that moment is kept.
                m_scene.m_zoomAtPinch = m_scene.m_zoom;
                return true;
            }
        }
        m_scene.m_touches.Del(touch);
        return false;
    }
    rec->Beg(kPieceDragTag, touch, false);
    const uint32_t now = CClock::Milliseconds();
    m_scene.m_scrollStart = now;
    m_scene.m_lastMove = now;
    m_scene.m_lastScrollX = 0;
    m_scene.m_lastScrollY = 0;
    const ve::Vec2 start = rec->GetBegin();
    const ve::Vec2 p = m_scene.ToFramePoint(start);
    // The earlier piece must be read before m_touched is overwritten; double tap and tap-to-move
    // both depend on it.
    JigsawSprite* prev = m_scene.m_touched;
    bool near = false;
    m_scene.m_touched = m_scene.WhichPiece(p, near, CPlayScene::HitTest::Near);
    // A second, wider test for small cells, from 13 rows up (600 / 12 is 50, 600 / 13 is 46), and
    // only when the finger is already close to a piece.
    if (!m_scene.m_touched && near && 600 / m_scene.GetRows() <= 49) {
        bool near2 = false;
        m_scene.m_touched = m_scene.WhichPiece(p, near2, CPlayScene::HitTest::Wide);
    }
    const uint32_t last = m_scene.m_lastTouchDown;
    m_scene.m_lastTouchDown = CClock::Milliseconds();
    const uint32_t elapsed = TapTiming::Elapsed(last, m_scene.m_lastTouchDown);

    if (JigsawSprite* t = m_scene.m_touched) {
        m_scene.RestDoubleClickBoard();
        m_scene.m_dragOrigin = t->getPosition();
        // Tested before tap-to-move, which would otherwise take a quick second tap on the same
        // piece. Clearing m_touched afterwards means a third quick tap counts as a first one
        // again.
        if (prev == t && m_scene.m_rotationAllowed && elapsed <= TapTiming::kDoubleTapMs) {
            t->Rotate();
            if (m_scene.m_rotateTip && m_scene.m_rotateTip->isVisible()) {
                m_scene.m_rotateTip->setVisible(false);
            }
            Sound(CAudio::kSlide);
            m_scene.PieceCheck(t);
            m_scene.m_touched = nullptr;
            m_scene.m_touches.Del(touch);
            return false;
        }
        if (prev && m_scene.m_tapToDrag && elapsed <= TapTiming::kTapToDragMs) {
            MovePrevious(prev, start);
            m_scene.m_touched = nullptr;
            m_scene.m_touches.Del(touch);
            return false;
        }
        // The offset from finger to piece in frame units, with which AutoScroll puts the piece
        // back under the finger after the board has slid.
        m_scene.m_grab = t->getPosition() - p;
        return true;
    }
    if (prev && m_scene.m_tapToDrag && elapsed <= TapTiming::kTapToDragMs) {
        MovePrevious(prev, start);
        m_scene.m_touched = nullptr;
        m_scene.RestDoubleClickBoard();
        m_scene.m_touches.Del(touch);
        return false;
    }
    if (near) {
        // Close to a piece: neither a piece nor a board drag, but still a finger
        // that a second one can pinch with (on a full board nearly every spot is
        // near a piece).
        rec->SetTag(kHeldTag);
        return true;
    }
    // The record tagged as a piece drag is removed before the base scene takes over, because the
    // later handlers go by that tag.
    m_scene.m_touches.Del(touch);
    return m_scene.CPlaySceneBase::onTouchBegan(touch, event);
}

void JigsawTouch::AutoScroll(TouchRecord* rec, float sx, float sy)
{
    const uint32_t now = CClock::Milliseconds();
    // The margin grows with zoom and cell size: 10 rows at scale 3 give 110, while at scale 1 the
    // 50 is raised to 60.
    int margin = static_cast<int>(std::max(sx, sy) * (300 / m_scene.GetRows()) + 20);
    if (margin <= 60) {
        margin = 60;
    }
    const ve::Vec2 c = Globaldef::PosCenter();
    const ve::Vec2 cur = rec->GetCurrent();
    const ve::Vec2 prevPoint = rec->GetPrevious();
    // Distance into the margin per axis: positive at the low edge, negative at the high one.
    auto into = [margin](float v, float extent) {
        const int high = static_cast<int>(extent) - margin;
        if (v < margin) return static_cast<int>(margin - v);
        if (v > high) return static_cast<int>(high - v);
        return 0;
    };
    int dx = into(cur.x, 2 * c.x);
    int dy = into(cur.y, 2 * c.y);
    // Only while the finger keeps pressing toward the edge.
    auto keep = [this, now](int& d, float v, float previous, int lastStep) {
        if (d >= 1) {
            const float t = lastStep > 0 ? -2.0f : 0.0f;
            if (previous < v + t) {
                d = 0;
                m_scene.m_scrollStart = now;
            }
        } else if (d < 0) {
            const float t = lastStep < 0 ? -2.0f : 0.0f;
            if (v < previous + t) {
                d = 0;
                m_scene.m_scrollStart = now;
            }
        }
    };
    keep(dx, cur.x, prevPoint.x, m_scene.m_lastScrollX);
    keep(dy, cur.y, prevPoint.y, m_scene.m_lastScrollY);
    // The step follows the time since the last move event, so sparse events do not slow the
    // scroll: 10 ms gives 2, 50 ms gives 12, and 20 is the cap. After a second of scrolling it
    // doubles.
    const uint32_t e = TapTiming::Elapsed(m_scene.m_lastMove, now) * 240u;
    m_scene.m_lastMove = now;
    int speed = e < 2000 ? 2 : (e >= 21000 ? 20 : static_cast<int>(e / 1000));
    if (TapTiming::Elapsed(m_scene.m_scrollStart, now) > 1000) {
        speed *= 2;
    }
    // The depth into the margin limits the step as well, so the scroll starts gently: 5 units in
    // moves by 5 at most.
    dx = std::clamp(dx, -speed, speed);
    dy = std::clamp(dy, -speed, speed);
    m_scene.MoveBoard(dx, dy);
    m_scene.m_lastScrollX = dx;
    m_scene.m_lastScrollY = dy;
    if (dx != 0 || dy != 0) {
        // Moved adds the finger's travel since Begin to m_dragOrigin. Taking that travel off here
        // makes the sum come out at the finger's frame point plus m_grab, and it has to follow
        // MoveBoard to use the board's new place.
        const ve::Vec2 back = rec->GetBegin() - rec->GetCurrent();
        m_scene.m_dragOrigin =
            m_scene.ToFramePoint(rec->GetCurrent()) + m_scene.m_grab + ve::Vec2(back.x / sx, back.y / sy);
    }
}

void JigsawTouch::Moved(ve::Touch* touch, ve::Event* event)
{
    TouchRecord* rec = m_scene.m_touches.Get(touch);
    if (!rec || !rec->IsInRecord()) {
        if (rec && !rec->IsInRecord()) {
            m_scene.m_touches.Del(touch);
        }
        return;
    }
    if (rec->GetTag() == kPinchTag) {
        rec->Record(touch);
        TouchRecord* a = m_scene.m_touches.Get(0);
        TouchRecord* b = m_scene.m_touches.Get(1);
        if (m_scene.m_touches.Size() >= 2 && a && b) {
            // The ratio is taken against the starting distance, not the last event, so errors do
            // not add up: 100 apart at first and 150 now gives 1.5. Two fingers starting on one
            // point would divide by zero.
            const float from = TouchHelper::Distance(a->GetBegin(), b->GetBegin());
            if (from > 0) {
                m_scene.Zoom(TouchHelper::Distance(a->GetCurrent(), b->GetCurrent()) / from, false);
            }
        }
        return;
    }
    if (rec->GetTag() == kHeldTag) {
        return;
    }
    if (rec->GetTag() != kPieceDragTag) {
        m_scene.CPlaySceneBase::onTouchMoved(touch, event);
        return;
    }
    rec->Record(touch);
    if (!m_scene.m_touched) {
        return;
    }
    const float sx = m_scene.GetBoard()->getScaleX();
    const float sy = m_scene.GetBoard()->getScaleY();
    // Scrolling comes before the piece is placed, since it may rewrite m_dragOrigin.
    if (Settings()[CGameData::kJigsawAutoScroll] != 0 && !m_scene.BoardIsLock()) {
        AutoScroll(rec, sx, sy);
    }
    const ve::Vec2 d = rec->GetCurrent() - rec->GetBegin();
    m_scene.m_touched->setPosition(m_scene.m_dragOrigin + ve::Vec2(d.x / sx, d.y / sy));
}

void JigsawTouch::Ended(ve::Touch* touch, ve::Event* event)
{
    TouchRecord* rec = m_scene.m_touches.Get(touch);
    if (!rec) {
        return;
    }
    if (!rec->IsInRecord() && rec->GetTag() != kPinchTag) {
        m_scene.m_touches.Del(touch);  // a blank record the lookup just made
        return;
    }
    // Only the lifted finger's record goes. The other keeps its pinch tag and does nothing while
    // alone, because Moved zooms with two records, so it cannot start dragging a piece by
    // surprise.
    if (rec->GetTag() == kPinchTag || rec->GetTag() == kHeldTag) {
        m_scene.m_touches.Del(touch);
        return;
    }
    if (rec->GetTag() != kPieceDragTag) {
        m_scene.CPlaySceneBase::onTouchEnded(touch, event);
        return;
    }
    rec->End(touch);
    // The end point and distance are read before Del removes the record.
    m_scene.m_lastTouchEnd = rec->GetCurrent();
    const float moved = rec->Distance();
    m_scene.m_touches.Del(touch);
    m_scene.Move();
    if (m_scene.PieceCheck(m_scene.m_touched)) {
        m_scene.m_touched = nullptr;
    } else if (m_scene.m_touched && moved > TapTiming::kTapDistance) {
        m_scene.m_touched = nullptr;
    }
}

void JigsawTouch::Cancelled(ve::Touch* touch, ve::Event* event)
{
    TouchRecord* rec = m_scene.m_touches.Get(touch);
    if (!rec) {
        return;
    }
    if (rec->GetTag() == kPinchTag || rec->GetTag() == kHeldTag) {
        m_scene.m_touches.Del(touch);
        return;
    }
    if (rec->GetTag() == kPieceDragTag && rec->IsInRecord()) {
        rec->End(touch);
        // The piece stays where the drag left it without a join check, and the next tap cannot
        // pair with this one.
        m_scene.m_touched = nullptr;
        m_scene.m_touches.Del(touch);
        return;
    }
    m_scene.CPlaySceneBase::onTouchCancelled(touch, event);
}

}  // namespace Jigsaw
