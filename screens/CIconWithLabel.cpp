#include "screens/CIconWithLabel.h"

#include "engine/scene/Sprite.h"
#include "ui/CTTFLabel.h"

CIconWithLabel::CIconWithLabel(ve::Node* parent, ve::Sprite* icon, const std::string& caption, const std::string& datum)
    : m_datum(datum), m_icon(icon)
{
    if (!icon) return;
    if (parent) parent->addChild(this);
    addChild(icon, 0);
    m_label = CTTFLabel::Create(caption, 28, ve::TextHAlignment::LEFT, "font.ttf", 0);
    if (m_label) {
        const ve::Size& size = icon->getContentSize();
        m_label->setAnchorPoint(ve::Vec2(0.0f, 0.5f));
        m_label->setPosition(ve::Vec2(size.width + 10.0f, size.height / 2.0f));
        icon->addChild(m_label, 0);
    }
}

CIconWithLabel* CIconWithLabel::Create(ve::Node* parent, ve::Sprite* icon, const std::string& caption,
                                       const std::string& datum)
{
    auto* row = new CIconWithLabel(parent, icon, caption, datum);
    row->autorelease();
    return row;
}

void CIconWithLabel::setPosition(const ve::Vec2& point)
{
    if (!m_icon) return;
    const ve::Size& size = m_icon->getContentSize();
    m_icon->setPosition(ve::Vec2(point.x + 10.0f + size.width / 2.0f, point.y - size.height / 2.0f));
}
