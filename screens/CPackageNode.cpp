/*
 * Shows one package as a tile and carries out its removal. Create gives the bare frame and SetInfo
 * fills it, and may be called again to refill it. The erase button leads through OnErase and the
 * message box to OnRemoveAnswer, which has CPackageRemover delete the package and then tells the
 * owner through m_onRemoved. Children are placed in unscaled frame units, while IsIn applies the
 * layout scales itself.
 */
#include "screens/CPackageNode.h"

#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "framework/image/ImagePackageInterface.h"
#include "framework/platform/CEnviroment.h"
#include "screens/CPackageRemover.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CMessageBox.h"
#include "ui/CTTFLabel.h"

namespace {

constexpr float kThumbWidth = 150.0f;

}  // namespace

CPackageNode* CPackageNode::Create()
{
    auto* tile = new CPackageNode();
    tile->autorelease();
    return tile;
}

CPackageNode::CPackageNode()
{
    setSpriteFrame("packageframe.png");
    m_frameRect = ve::Rect(ve::Vec2(0, 0), getContentSize());
    CEnviroment* env = CEnviroment::Instance();
    setScale(env->GetScaleX(), env->GetScaleY());
}

bool CPackageNode::SetInfo(ImagePackageInterface* atlases, const PackageInfo& package, const RemovedCallback& onRemoved)
{
    m_package = package;
    m_onRemoved = onRemoved;
    removeAllChildren();
    // The old tag went with the other children, so the pointer must be cleared or AddTag would use
    // a sprite that is no longer the tile's.
    m_tag = nullptr;

    const bool fixed = m_package.IsInner() || m_package.IsGallery();
    ve::Sprite* thumb = nullptr;
    if (fixed) {
        thumb = ve::Sprite::createWithSpriteFrameName(m_package.GetThumb());
    } else if (atlases != nullptr) {
        thumb = atlases->CreateSprite(m_package.GetThumb());
    }
    // A zero width would be divided by below. On false the package is already stored, but the tile
    // has no children.
    if (thumb == nullptr || thumb->getContentSize().width <= 0) return false;

    const ve::Size& size = m_frameRect.size;
    thumb->setScale(kThumbWidth / thumb->getContentSize().width);
    thumb->setPosition(size.width / 2, size.height / 2);
    addChild(thumb);

    if (CTTFLabel* title = CTTFLabel::Create(m_package.GetTitle(), 20, ve::TextHAlignment::LEFT, "font.ttf", 0)) {
        title->setPosition(size.width / 2, -10);
        addChild(title);
    }
    if (m_package.hd != 0 && !m_package.IsGallery()) {
        if (ve::Sprite* badge = ve::Sprite::createWithSpriteFrameName("HD.png")) {
            badge->setPosition(32, 26);
            addChild(badge);
        }
    }
    if (!fixed) {
        if (CMenuItemFrame* erase = CMenuItemFrame::Create("erase", [this](ve::Ref*) { OnErase(); })) {
            ve::Menu* menu = ve::Menu::create();
            menu->setPosition(0, 0);
            menu->addChild(erase);
            erase->setPosition(37, size.height - 40);
            addChild(menu);
        }
    }
    return true;
}

bool CPackageNode::IsIn(const ve::Vec2& point) const
{
    CEnviroment* env = CEnviroment::Instance();
    const float w = m_frameRect.size.width * env->GetScaleX();
    const float h = m_frameRect.size.height * env->GetScaleY();
    const ve::Vec2& p = getPosition();
    // The position is the tile's centre: at x 300 and a scaled width of 200 the tile covers 200 to
    // 400.
    return ve::Rect(p.x - w / 2, p.y - h / 2, w, h).containsPoint(point);
}

void CPackageNode::AddTag(const char* frame)
{
    const std::string name = std::string(frame) + ".png";
    if (m_tag != nullptr) {
        // Only the frame changes; the tag keeps the position computed from the size of its first
        // frame.
        m_tag->setSpriteFrame(name);
        return;
    }
    m_tag = ve::Sprite::createWithSpriteFrameName(name);
    if (m_tag == nullptr) return;
    const ve::Size& tile = m_frameRect.size;
    const ve::Size& tag = m_tag->getContentSize();
    // On a 200 by 200 tile a tag of 40 by 20 is centred at (172, 176).
    m_tag->setPosition(tile.width - tag.width / 2 - 8, tile.height - tag.height / 2 - 14);
    addChild(m_tag);
}

void CPackageNode::OnErase()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    // The tile's parent is the grid layer and the layer's parent the scene, so the box does not
    // scroll with the grid.
    ve::Node* screen = getParent() != nullptr ? getParent()->getParent() : nullptr;
    if (screen == nullptr) return;
    // The box is modal and the tile lives as long as the screen, which owns the box.
    CInfoMessageBox<MessageBoxFunction>::CreateInstance(
        "messagebox", screen, "Do you want to remove\n" + m_package.name + "?",
        [this](void*, int button) { OnRemoveAnswer(button); }, "Ok", "Cancel");
}

void CPackageNode::OnRemoveAnswer(int button)
{
    if (button != 1) {
        Analytics::Event("Delete", m_package.name, "0");
        return;
    }
    // After a refusal the tile stays, and neither the callback nor the event follows.
    if (!CPackageRemover::Remove(m_package)) return;
    // m_package is read again after the callback, so the callback must not destroy the tile.
    if (m_onRemoved) m_onRemoved(this);
    Analytics::Event("Delete", m_package.name, "1");
}
