#include "screens/CFilterMenuItem.h"

#include "engine/scene/Scale9Sprite.h"
#include "ui/CTTFLabel.h"

namespace {

constexpr int kStates = 3;

// The item when it has its normal picture (autoreleased), else null (freed).
template <class Item>
Item* Finish(Item* item)
{
    if (!item->GetSprite()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace

CFilterMenuItem::CFilterMenuItem(const FilterCallback& callback)
    : CMenuItemFrame(
          "filter_icon", [this](ve::Ref*) { OnFilter(); }, kStates),
      m_callback(callback)
{
}

CFilterMenuItem* CFilterMenuItem::Create(const FilterCallback& callback)
{
    return Finish(new CFilterMenuItem(callback));
}

void CFilterMenuItem::OnFilter()
{
    if (!m_editBox) {
        m_editBox = ve::EditBox::create(ve::Size(480.0f, 54.0f),
                                        ve::Scale9Sprite::createWithSpriteFrameName("filter_edit.png"));
        m_editBox->setFontSize(42.0f);
        m_editBox->setFontColor(ve::Color4B(0, 0, 0, 255));
        m_editBox->setInputMode(ve::EditBoxInputMode::SINGLE_LINE);
        AddNode(m_editBox, ve::Vec2(-60.0f, -40.0f));
        m_editBox->setFocusEnabled(true);
        m_editBox->setDelegate(this);
    }
    m_editBox->setText("");
    m_editBox->setVisible(true);
    m_editBox->setFocused(true);
}

void CFilterMenuItem::editBoxReturn(ve::EditBox* box)
{
    box->setVisible(false);
    if (!m_label) {
        m_label = CTTFLabel::Create("", 32, ve::TextHAlignment::LEFT, "font.ttf", 0);
        if (m_label) {
            m_label->setAnchorPoint(ve::Vec2(1.0f, 0.5f));
            AddNode(m_label, ve::Vec2(0.0f, 36.0f));
        }
    }
    const std::string text = box->getText();
    if (m_label) m_label->SetVal(text);
    if (m_callback) m_callback(text);
}

CTrashMenuItem::CTrashMenuItem(const std::string& frameName, const Callback& callback)
    : CMenuItemFrame(frameName, callback, kStates)
{
    m_label = CTTFLabel::Create("0", 32, ve::TextHAlignment::LEFT, "font.ttf", 0);
    if (m_label) AddNode(m_label, ve::Vec2(84.0f, 35.0f));
}

CTrashMenuItem* CTrashMenuItem::Create(const std::string& frameName, const Callback& callback)
{
    return Finish(new CTrashMenuItem(frameName, callback));
}

void CTrashMenuItem::SetVal(int value)
{
    if (m_label) m_label->SetVal(value);
}
