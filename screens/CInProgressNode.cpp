/*
 * Builds one saved-game tile in steps: the factory takes just the removal callback, SetInfo then
 * adds picture, number and "x", and SetProgress adds or rewrites the percentage. A press on the
 * "x" asks a question on the screen, and a confirmed answer reaches the owner through the
 * callback. The tile leaves its own removal to that owner.
 */
#include "screens/CInProgressNode.h"

#include "engine/scene/Menu.h"
#include "services/CAudio.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CMessageBox.h"
#include "ui/CTTFLabel.h"

namespace {

CTTFLabel* OutlinedLabel(const std::string& text, ve::TextHAlignment alignment)
{
    CTTFLabel* label = CTTFLabel::Create(text, 24, alignment, "font.ttf", 0);
    if (label != nullptr) label->enableOutline(ve::Color4B(0, 0, 0, 255), 1);
    return label;
}

}  // namespace

CInProgressNode* CInProgressNode::CreateInstance(const RemoveCallback& onRemove)
{
    auto* tile = new CInProgressNode(onRemove);
    tile->autorelease();
    return tile;
}

CInProgressNode::CInProgressNode(const RemoveCallback& onRemove) : m_onRemove(onRemove) {}

void CInProgressNode::SetInfo(ImagePackageInterface* atlas, const std::string& key, int id)
{
    CPreviewNode::SetInfo(atlas, key, id);
    // Forgets the former label, so the next SetProgress creates a new one.
    m_progress = nullptr;
    if (CTTFLabel* number = OutlinedLabel(std::to_string(id), ve::TextHAlignment::LEFT)) {
        addChild(number, 1);
        number->setPosition(30, 30);
    }
    if (CMenuItemFrame* x = CMenuItemFrame::Create("x", [this](ve::Ref*) { OnRemoveItem(); })) {
        ve::Menu* menu = ve::Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(x);
        x->setPosition(40, 290);
        addChild(menu, 2);
    }
}

void CInProgressNode::SetProgress(int percent)
{
    const std::string text = std::to_string(percent) + "%";
    if (m_progress != nullptr) {
        m_progress->setString(text);
        return;
    }
    m_progress = OutlinedLabel(text, ve::TextHAlignment::RIGHT);
    if (m_progress == nullptr) return;
    addChild(m_progress, 1);
    m_progress->setPosition(280, 30);
}

void CInProgressNode::OnRemoveItem()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    // The tile hangs on the page layer and the layer on the screen, so the box goes to the
    // grandparent; without one nothing is asked.
    ve::Node* screen = getParent() != nullptr ? getParent()->getParent() : nullptr;
    if (screen == nullptr) return;
    // The box is modal; the tile stays until the answer came (the page is only
    // rebuilt by the answer itself).
    retain();
    CInfoMessageBox<MessageBoxFunction>::CreateInstance(
        "messagebox", screen, "Do you want to remove?",
        [this](void* box, int button) {
            Remove(box, button);
            // Pairs with the retain() above and must come last: Remove may have rebuilt the page,
            // and this can then be the reference that keeps the tile alive.
            release();
        },
        "Ok", "Cancel");
}

void CInProgressNode::Remove(void* /*box*/, int button)
{
    if (button == 1 && m_onRemove) m_onRemove(GetId());
}
