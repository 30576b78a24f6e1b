/*
 * Puts a time label, a move icon and a move label on the progress bar it derives from. The
 * constructor places them left to right at mid height; the setters later rewrite the labels and
 * skip one that could not be made.
 */
#include "play/base/CInfoBar.h"

#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/image/FrameMgr.h"
#include "ui/CTTFLabel.h"

namespace {

constexpr int kFontSize = 24;
constexpr const char* kFont = "font.ttf";

CTTFLabel* AddLabel(ve::Node* bar, const std::string& text, const ve::Vec2& position)
{
    CTTFLabel* label = CTTFLabel::Create(text, kFontSize, ve::TextHAlignment::LEFT, kFont, 0);
    if (label == nullptr) return nullptr;
    // Anchored at its left middle, so longer text grows to the right and does not run over what
    // stands before it.
    label->setAnchorPoint(ve::Vec2(0.0f, 0.5f));
    label->setPosition(position);
    bar->addChild(label);
    return label;
}

}  // namespace

CInfoBar* CInfoBar::Create()
{
    CInfoBar* bar = new CInfoBar();
    bar->autorelease();
    return bar;
}

CInfoBar::CInfoBar() : CProgressBar("timebar", 100)
{
    const float h = getContentSize().height;
    m_time = AddLabel(this, Help::HHMMSS(0, ':', false), ve::Vec2(5.0f, h / 2));
    if (ve::SpriteFrame* frame = CFrameMgr::Instance()->GetFrame("info_steps.png")) {
        ve::Sprite* icon = ve::Sprite::createWithSpriteFrame(frame);
        icon->setPosition(ve::Vec2(115.0f, h / 2));
        addChild(icon);
    }
    m_stepsLabel = AddLabel(this, "0", ve::Vec2(135.0f, h / 2));
    SetVal(0);
}

void CInfoBar::SetTime(int seconds)
{
    if (m_time != nullptr) m_time->setString(Help::HHMMSS(seconds, ':', false));
}

std::string CInfoBar::GetTimeString() const { return m_time != nullptr ? m_time->getString() : ""; }

void CInfoBar::SetSteps(int steps)
{
    // Stored before the label is tested, so GetSteps is right without a font.
    m_steps = steps;
    if (m_stepsLabel != nullptr) m_stepsLabel->SetVal(steps);
}
