/*
 * Passes touches, converted to GL points, to the scrolling list and reports tapped rows to the
 * derived screen. The list decides at the release whether the gesture was a tap.
 */
#include "screens/CRowListScene.h"

#include "framework/input/TouchHelper.h"
#include "framework/platform/Globaldef.h"
#include "screens/CViewRowItem.h"
#include "services/CAudio.h"
#include "shell/ChooseBackground.h"

CRowListScene::CRowListScene(CSceneCallBack* callback, int topRowY)
    : CBaseScene(callback, ChooseBackground(), true, true, false),
      m_list(static_cast<int>(Globaldef::PosCenter().x), topRowY, 2 * Globaldef::PosCenter().y)
{
}

bool CRowListScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    // The list's answer decides whether the touch is claimed.
    return m_list.Began(TouchHelper::GetGlTouchPoint(touch));
}

void CRowListScene::onTouchMoved(ve::Touch* touch, ve::Event*) { m_list.Moved(TouchHelper::GetGlTouchPoint(touch)); }

void CRowListScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    const int tapped = m_list.Ended(TouchHelper::GetGlTouchPoint(touch));
    // The lookup doubles as the tap test: an index without a row gives null, and neither click nor
    // OnRowTapped follows.
    CViewRowItem* row = m_list.At(tapped);
    if (row == nullptr) return;
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    OnRowTapped(tapped, row);
}

void CRowListScene::onTouchCancelled(ve::Touch*, ve::Event*) { m_list.Cancelled(); }
