/*
 * Builds the rows once, in the constructor, inside a single container node, so scrolling moves
 * that container and leaves the rows where they are. A touch stores the container's height at its
 * start, drags it freely while moving, and at its end is taken for a tap if it hardly moved. Both
 * ending and cancelling then pull the container back within the scroll bounds that Init worked
 * out.
 */
#include "screens/CMoreScene.h"

#include <algorithm>

#include "data/CGOptions.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "screens/CIconWithLabel.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "services/CPushAppList.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "shell/ChooseBackground.h"

namespace {

// A touch that moved less than this is a tap.
constexpr float kTapDistance = 10.0f;

const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kMore, &CMoreScene::Create);

}  // namespace

CMoreScene::CMoreScene(CSceneCallBack* callback) : CBaseScene(callback, ChooseBackground(), true, true, true)
{
    // The margin must be final before Init below, which copies it into each row's position.
    if (CGOptions::Instance()->GetLandscapeMode()) m_leftMargin += Globaldef::GetSafeAreaLeftWidth();
    m_container = ve::Node::create();
    m_container->setPosition(ve::Vec2(0.0f, 0.0f));
    addChild(m_container, 0);
    Help::FixRatio(m_container);
    Init();
}

ve::Scene* CMoreScene::Create(CSceneCallBack* callback, int)
{
    auto* scene = new CMoreScene(callback);
    scene->autorelease();
    return scene;
}

int CMoreScene::Init()
{
    const float designHeight = 2.0f * Globaldef::PosCenter().y;
    const float scaleY = CEnviroment::Instance()->GetScaleY();
    for (const Korvo::PushAppItem& item : *Korvo::CPushAppList::Instance()) {
        CIconWithLabel* row =
            CIconWithLabel::Create(m_container, item.CreateIcon(), "(Ad)\n" + item.GetName(), item.GetId());
        // A row without an icon takes no slot, so the next one moves up and k in onTouchEnded
        // counts kept rows only.
        if (!row->GetIcon()) continue;
        if (m_rows.empty()) {
            m_rowHeight = static_cast<int>(row->GetIcon()->getContentSize().height);
            // Needs the row height set just above. With a design height of 640, rows of 100 and
            // scaleY 1 the first row sits at 640; with scaleY 0.5 it sits at 640 + 740 * 0.5 =
            // 1010.
            m_topY = static_cast<int>(designHeight + (designHeight + m_rowHeight) * (1.0f - scaleY));
        }
        row->setPosition(ve::Vec2(static_cast<float>(m_leftMargin),
                                  static_cast<float>(m_topY - static_cast<int>(m_rows.size()) * m_rowHeight)));
        m_rows.push_back(row);
    }
    // Ten rows of 100 at scaleY 1 over a design height of 640 give 1100 - 640 = 460. A short or
    // empty list gives 0, so it springs back to its start.
    m_scrollBound = std::max(0.0f, m_rowHeight * (m_rows.size() + 1.0f) * scaleY - designHeight);
    return static_cast<int>(m_rows.size());
}

void CMoreScene::OnClose()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    ShowScene(CSceneMgr::kMainMenu, 0);
}

bool CMoreScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    m_touch.Beg(0, touch, false);
    m_containerStart = m_container->getPosition().y;
    return true;
}

void CMoreScene::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.Record(touch)) return;
    m_container->setPositionY(m_containerStart + m_touch.GetCurrent().y - m_touch.GetBegin().y);
}

void CMoreScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.End(touch)) return;
    if (m_touch.MaxDistance() < kTapDistance) {
        for (size_t k = 0; k < m_rows.size(); ++k) {
            ve::Sprite* icon = m_rows[k]->GetIcon();
            // Only the row's band counts: a tap right of the caption still hits it.
            const float y = icon->convertToNodeSpace(m_touch.GetCurrent()).y;
            // The band includes its lower edge but not its upper one. Converting to the icon's own
            // space already accounts for the scroll and the container's scale.
            if (y < 0.0f || y >= icon->getContentSize().height) continue;
            const std::string& id = m_rows[k]->GetDatum();
            if (Korvo::PushAppItem::IsStoreId(id)) Help::OpenStore(id);
            Analytics::Event("more", id, static_cast<int>(k));
            break;
        }
    }
    ClampScroll();
}

void CMoreScene::onTouchCancelled(ve::Touch* touch, ve::Event*)
{
    if (m_touch.End(touch)) ClampScroll();
}

void CMoreScene::ClampScroll()
{
    const float y = m_container->getPosition().y;
    // Moving does not limit the drag, so it may overshoot: with a bound of 460, -30 returns to 0
    // and 500 to 460.
    m_container->setPositionY(std::min(std::max(y, 0.0f), m_scrollBound));
}
