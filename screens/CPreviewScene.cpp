/*
 * Shows a page of pictures with a counter and turns the page as soon as a finger goes down. The
 * constructor picks the grid for the orientation, then Init draws the first page. ShowPage moves
 * m_pageStart on after drawing, so between touches it names the page to come. The other touch
 * handlers only keep m_touch up to date.
 */
#include "screens/CPreviewScene.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "framework/platform/Globaldef.h"
#include "screens/CPreviewNode.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "ui/CTTFLabel.h"

namespace {

// Initialising this constant registers the scene's factory under its id; nothing else here does.
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kPreview, &SceneFactoryOf<CPreviewScene>);

}  // namespace

CPreviewScene::CPreviewScene(CSceneCallBack* callback) : CPicturePageScene(callback)
{
    (void)kRegistered;
    const ve::Vec2 centre = Globaldef::PosCenter();
    const bool landscape = Globaldef::IsLandscape();
    m_grid = PageGrid{landscape ? 320 : 160, static_cast<int>(landscape ? 2 * centre.y : 2 * centre.y - 100), 2};
    Init();
}

void CPreviewScene::Init()
{
    ShowPage();
    if (!Globaldef::IsLandscape()) AddSprite("nextpage", ve::Vec2(Globaldef::PosCenter().x, 140));
}

void CPreviewScene::ShowPage()
{
    const int total = m_package.TotalCount();
    const int end = StartPage(kPageSize);

    const ve::Vec2 centre = Globaldef::PosCenter();
    const std::string text =
        "  (" + std::to_string(m_pageStart + 1) + "-" + std::to_string(end) + ") / " + std::to_string(total);
    m_counter = CTTFLabel::Create(text, 24, ve::TextHAlignment::LEFT, "font.ttf", 0);
    if (m_counter != nullptr) {
        m_layer->addChild(m_counter);
        // Anchored at its right edge, the counter grows to the left, so longer numbers keep the
        // same right margin.
        m_counter->setAnchorPoint(ve::Vec2(1.0f, 0.5f));
        m_counter->setPosition(Globaldef::IsLandscape() ? ve::Vec2(centre.x - m_grid.cellWidth - 10, 2 * centre.y - 30)
                                                        : ve::Vec2(2 * centre.x - 10, 2 * centre.y - 84));
    }
    for (int i = m_pageStart; i < end; ++i) AddTile(i);
    // With 10 pictures the start runs 0, 4, 8; the next step gives 12, which is past the end and
    // wraps to 0.
    m_pageStart += kPageSize;
    if (m_pageStart >= total) m_pageStart = 0;
}

void CPreviewScene::OnClose() { ShowScene(CSceneMgr::kShop, 0); }

bool CPreviewScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    m_touch.Beg(0, touch, false);
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    ShowPage();
    return false;
}

void CPreviewScene::onTouchMoved(ve::Touch* touch, ve::Event*) { m_touch.Record(touch); }
void CPreviewScene::onTouchEnded(ve::Touch* touch, ve::Event*) { m_touch.End(touch); }
void CPreviewScene::onTouchCancelled(ve::Touch* touch, ve::Event*) { m_touch.End(touch); }
