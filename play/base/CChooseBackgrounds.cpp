/*
 * Lays out a grid of background thumbnails and turns a touch into a change of background. The
 * panel's constructor builds the frames, marks the stored choice and then joins the touch input. A
 * touch is tested against the frames in index order; SetBackground asks the callback first and
 * stores the index only when it agrees, and the active mark moves after that.
 */
#include "play/base/CChooseBackgrounds.h"

#include <string>

#include "data/CGStorageData.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "framework/image/FrameMgr.h"
#include "framework/platform/Globaldef.h"
#include "play/base/PlayOptions.h"

namespace {

constexpr const char* kActiveFrame = "bg_frame1.png";
constexpr const char* kInactiveFrame = "bg_frame2.png";

// A frame that can't be found leaves the sprite with the look it already has.
void ShowFrame(ve::Sprite* sprite, const char* name)
{
    if (ve::SpriteFrame* frame = CFrameMgr::Instance()->GetFrame(name)) sprite->setSpriteFrame(frame);
}

}  // namespace

CBackgroundFrame* CBackgroundFrame::Create(int index)
{
    CBackgroundFrame* frame = new CBackgroundFrame(index);
    frame->autorelease();
    return frame;
}

CBackgroundFrame::CBackgroundFrame(int index) : m_index(index)
{
    ve::SpriteFrame* look = CFrameMgr::Instance()->GetFrame(kActiveFrame);
    if (look == nullptr) return;
    m_frame = ve::Sprite::createWithSpriteFrame(look);
    addChild(m_frame);
    // Taken once, from the active look, so the touch area keeps this size when the look changes.
    m_rect = m_frame->getTextureRect();
    if (ve::SpriteFrame* thumb = CFrameMgr::Instance()->GetFrame("bg_thumb" + std::to_string(index) + ".png")) {
        m_thumbnail = ve::Sprite::createWithSpriteFrame(thumb);
        const ve::Size size = m_frame->getContentSize();
        m_thumbnail->setPosition(ve::Vec2(size.width / 2, size.height / 2));
        m_thumbnail->setScaleY(0.95f);
        m_frame->addChild(m_thumbnail);
    }
    // The sprite was made with the active look; this brings it in line with m_active, which starts
    // false.
    ShowFrame(m_frame, kInactiveFrame);
}

void CBackgroundFrame::Active()
{
    if (m_active || m_frame == nullptr) return;
    ShowFrame(m_frame, kActiveFrame);
    m_active = true;
}

void CBackgroundFrame::Deactive()
{
    if (!m_active || m_frame == nullptr) return;
    ShowFrame(m_frame, kInactiveFrame);
    m_active = false;
}

bool CBackgroundFrame::IsIn(const ve::Vec2& worldPoint) const
{
    const ve::Vec2 p = convertToNodeSpace(worldPoint);
    // Only the size of m_rect counts here, not its origin. A size of 140 x 90 accepts points from
    // -70 to 70 across and -45 to 45 up, around the node's own origin.
    const ve::Rect centred(ve::Vec2(-m_rect.size.width / 2, -m_rect.size.height / 2), m_rect.size);
    return centred.containsPoint(p);
}

CChooseBackgrounds* CChooseBackgrounds::Create(int count, int mode, const Callback& callback)
{
    CChooseBackgrounds* panel = new CChooseBackgrounds(count, mode, callback);
    panel->autorelease();
    return panel;
}

CChooseBackgrounds::CChooseBackgrounds(int count, int mode, const Callback& callback)
    : Korvo::CTouchTarget(this), m_mode(mode), m_callback(callback)
{
    const float x0 = Globaldef::IsLandscape() ? 160.0f : 90.0f;
    for (int i = 0; i < count; ++i) {
        CBackgroundFrame* frame = CBackgroundFrame::Create(i);
        // Four to a row, with rows going down: index 5 in landscape is column 1, row 1, so x = 150
        // + 160 = 310 and y = -100.
        frame->setPosition(ve::Vec2(static_cast<float>(i % 4) * 150.0f + x0, -static_cast<float>(i / 4) * 100.0f));
        addChild(frame);
        m_frames.push_back(frame);
    }
    const int active = GetBackgound();
    // A stored index outside the panel's range leaves no thumbnail marked.
    if (active >= 0 && active < count) m_frames[static_cast<size_t>(active)]->Active();
    JoinTouch();
}

int CChooseBackgrounds::GetBackgound() const
{
    return PlayOptions::Background(CGStorageData::Instance()->GameData(), m_mode);
}

bool CChooseBackgrounds::SetBackground(int index)
{
    // An empty callback counts as a refusal. Nothing is stored before the callback agrees, so the
    // saved index does not run ahead of the scene.
    if (!m_callback || !m_callback(index)) return false;
    PlayOptions::SetBackground(CGStorageData::Instance()->GameData(), m_mode, index);
    CGStorageData::Instance()->SetDirty(true);
    return true;
}

bool CChooseBackgrounds::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    const ve::Vec2 point = touch->getLocation();
    for (CBackgroundFrame* frame : m_frames) {
        if (!frame->IsIn(point)) continue;
        // A touch on the thumbnail already marked skips both the callback and the storing.
        if (!frame->IsActive()) {
            if (!SetBackground(frame->GetIndex())) return true;  // the scene kept its background
            frame->Active();
        }
        // Reached only once the touched frame is active, so exactly one mark remains; Deactive
        // does nothing on frames that are already inactive.
        for (CBackgroundFrame* other : m_frames)
            if (other != frame) other->Deactive();
        return true;
    }
    setVisible(false);
    return true;
}
