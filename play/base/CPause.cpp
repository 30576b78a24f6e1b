/*
 * Shows a modal board that adds itself to its parent and takes itself off again. Entering the
 * scene graph joins touch and key input and calls the pause function; leaving undoes both and
 * calls the resume function, so Close only has to remove the nodes.
 */
#include "play/base/CPause.h"

#include "engine/base/Color.h"
#include "engine/scene/LayerColor.h"
#include "framework/platform/Globaldef.h"
#include "ui/CMenuItemFrame.h"

CPause* CPause::Create(const std::string& itemName, ve::Node* parent, const Function& onPause, const Function& onResume,
                       bool fixRatio, int dimAlpha)
{
    CPause* board = new CPause(itemName, parent, onPause, onResume, fixRatio, dimAlpha);
    board->autorelease();
    return board;
}

CPause::CPause(const std::string& itemName, ve::Node* parent, const Function& onPause, const Function& onResume,
               bool fixRatio, int dimAlpha)
    : CMenuBoard(fixRatio), Korvo::CTouchTarget(this), m_parent(parent), m_dimAlpha(dimAlpha), m_onPause(onPause),
      m_onResume(onResume)
{
    if (parent == nullptr) return;
    if (dimAlpha > 0) {
        // The colour's alpha is one byte; the cap keeps 300, say, from wrapping to 44.
        m_dim = ve::LayerColor::create(ve::Color4B(63, 63, 63, static_cast<uint8_t>(dimAlpha > 255 ? 255 : dimAlpha)));
        parent->addChild(m_dim, kZOrder);
    }
    // Added after the dim layer at the same z, so the board is drawn above it.
    parent->addChild(this, kZOrder);
    m_closeItem = CMenuItemFrame::Create(itemName, [this](ve::Ref* sender) { OnClose(sender); });
    if (m_closeItem != nullptr) AddMenuItem(m_closeItem, Globaldef::PosCenter());
}

CPause::~CPause()
{
    LeaveTouch();
    LeaveKeyMgr();
}

void CPause::Close()
{
    if (m_parent == nullptr) return;
    retain();  // the board may be closing from its own item's callback
    if (m_dim != nullptr) {
        m_dim->removeFromParentAndCleanup(true);
        m_dim = nullptr;
    }
    if (getParent() != nullptr) removeFromParentAndCleanup(true);
    // Makes a second Close return at once; the release must come last, as it may delete the board.
    m_parent = nullptr;
    release();
}

void CPause::OnClose(ve::Ref*) { Close(); }

void CPause::onEnter()
{
    CMenuBoard::onEnter();
    JoinTouch();
    JoinKeyMgr();
    if (m_onPause) m_onPause();
}

void CPause::onExit()
{
    CMenuBoard::onExit();
    LeaveTouch();
    LeaveKeyMgr();
    if (m_onResume) m_onResume();
}

bool CPause::onKeyDown(ve::KeyCode code)
{
    if (code == ve::KeyCode::BACK) Close();
    // Keys other than back are consumed too, so the scene below does not react to them.
    return true;
}

bool CPause::onTouchBegan(ve::Touch*, ve::Event*) { return true; }
