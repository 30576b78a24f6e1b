/*
 * Builds a trash entry in two steps, an empty framed node and later its content, and passes a
 * click on its item to the catalogue and then to the owner's callback.
 */
#include "screens/CTrashNode.h"

#include "data/PackageData.h"
#include "engine/scene/Menu.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "ui/CMenuItemFrame.h"

CTrashNode* CTrashNode::CreateInstance()
{
    auto* node = new CTrashNode();
    node->InitFrame();
    node->autorelease();
    return node;
}

bool CTrashNode::SetInfo(ve::Sprite* picture, const PackageInfo& package, const PutBackCallback& onPutBack)
{
    m_package = package;
    m_onPutBack = onPutBack;
    removeAllChildren();
    // The old item went with the children, so its pointer is cleared before the early return.
    m_putBackItem = nullptr;
    if (!picture) return false;

    AddPictureAndTitle(picture);
    m_putBackItem = CMenuItemFrame::Create("PutBack", [this](ve::Ref*) { OnPutBack(); });
    if (m_putBackItem) {
        ve::Menu* menu = ve::Menu::createWithItem(m_putBackItem);
        menu->setPosition(ve::Vec2(FrameWidth() / 2.0f, 36.0f));
        m_putBackItem->setPosition(ve::Vec2(0.0f, 0.0f));
        addChild(menu);
    }
    AddHdMark();
    return true;
}

void CTrashNode::OnPutBack()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    CTrashPackageData::Instance()->Del(m_package);
    // The catalogue entry is already gone here, so the save that ends CTrashScene::OnPutBack
    // writes the catalogue without it.
    if (m_onPutBack) m_onPutBack(this);
    Analytics::Event("Trash", "pushback", m_package.name);
}
