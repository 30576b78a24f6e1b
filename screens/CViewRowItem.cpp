/*
 * Lays out a row around its own centre and tests touches against its height. The icon is a child
 * of the row and the label a child of the icon, or of the row itself when there is no icon.
 */
#include "screens/CViewRowItem.h"

#include "engine/scene/Sprite.h"
#include "framework/platform/Globaldef.h"
#include "ui/CLabel.h"
#include "ui/CTTFLabel.h"

const ve::Color4B CViewRowItem::kRestColour(0, 0, 0, 0);
const ve::Color4B CViewRowItem::kHighlight(0, 128, 175, 255);

namespace {

constexpr float kIconCentre = 50.0f;  // from the row's left edge
constexpr float kLabelGap = 10.0f;    // between the icon and the label

}  // namespace

CViewRowItem::CViewRowItem(TYPE type, const std::string& text, const std::string& data, const std::string& icon0,
                           const std::string& icon1, bool ttf)
    : CRect(static_cast<int>(Globaldef::PosCenter().x * 2), kHeight, kRestColour, true), m_type(type), m_data(data)
{
    const float cx = Globaldef::PosCenter().x;
    ve::Sprite* icon = ve::Sprite::createWithSpriteFrameName(type == kType0 ? icon0 : icon1);
    // Child x 0 is the row's centre, so its left edge is at -cx: with a design width of 640 the
    // icon stands at 50 - 320 = -270.
    if (icon != nullptr) {
        icon->setPosition(kIconCentre - cx, 0);
        addChild(icon);
        m_icon = icon;
    }

    ve::Node* label = nullptr;
    if (ttf) {
        label = CTTFLabel::Create(text, 28, ve::TextHAlignment::LEFT, "font.ttf", 0);
    } else {
        CLabel* charMap = CLabel::Create(text, "char.png", 20, 40, 32);
        charMap->SetSize(14);
        label = charMap;
    }
    if (label == nullptr) return;
    label->setAnchorPoint(ve::Vec2(0, 0.5f));
    if (icon != nullptr) {
        // In the icon's own space: to its right, centred on a square icon.
        const float w = icon->getContentSize().width;
        // An icon 60 wide and high puts the label at (70, 30), counted from the icon's lower left
        // corner.
        label->setPosition(w + kLabelGap, w / 2);
        icon->addChild(label);
    } else {
        label->setPosition(kIconCentre - cx, 0);
        addChild(label);
    }
    m_label = label;
}

bool CViewRowItem::IsIn(const ve::Vec2& point) const
{
    const float y = getPosition().y;
    // The upper bound is excluded so that neighbours 80 apart never share a point: a row at y 400
    // takes 360 up to, but not including, 440.
    return point.y >= y - kHeight / 2 && point.y < y + kHeight / 2;
}
