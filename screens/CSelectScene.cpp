/*
 * Lays out numbered picture tiles with their best records and turns touches into page turns or a
 * choice. The constructor sets the page start and the records before the first ShowPage, which
 * reads both. Touches go to m_touch, whose EndedOn calls back PreviousPage, NextPage or Tapped.
 * The choice reaches the level screen as the level number in CGData.
 */
#include "screens/CSelectScene.h"

#include <algorithm>

#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "engine/scene/Node.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CInfoBar.h"
#include "play/base/PlayOptions.h"
#include "screens/CPreviewNode.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "ui/CLabel.h"

namespace {

const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kSelect, &SceneFactoryOf<CSelectScene>);

bool& ToastSent()
{
    // A function-local static outlives each scene, so reopening the picker does not send the hint
    // again.
    static bool sent = false;
    return sent;
}

}  // namespace

CSelectScene::CSelectScene(CSceneCallBack* callback) : CPicturePageScene(callback)
{
    (void)kRegistered;
    const int total = m_package.TotalCount();
    const int picture = CGData::Instance().GetLevel();
    // Clamps the 1-based picture to a 0-based index: of 20 pictures, 0 gives 0, 9 gives 8 and 30
    // gives 19. An empty package can give -1, which the max below lifts to 0.
    const int index = picture < 1 ? 0 : (picture > total ? total - 1 : picture - 1);
    m_records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(m_package);
    m_grid = PageGrid{160, static_cast<int>(2 * Globaldef::PosCenter().y), Globaldef::IsLandscape() ? 3 : 2};
    // Integer division rounds down to the first index of a page: 8 / 6 * 6 is 6.
    m_pageStart = std::max(0, index) / kPageSize * kPageSize;
    ShowPage();
    CPagedTouch::ToastOnce(ToastSent());
}

void CSelectScene::ForgetToastForTesting() { ToastSent() = false; }

void CSelectScene::ShowPage()
{
    const int end = StartPage(kPageSize);
    // These are bare pointers to tiles, so the list is emptied with each rebuild and Tapped tests
    // only the new page.
    m_nodes.clear();

    const CGData& choice = CGData::Instance();
    const int mode = std::clamp(choice.GetMode(), 0, CGPuzzlesData::kModes - 1);
    const int side = choice.GetPieceCount();
    const int slot = PlayOptions::SlotOfSide(side);
    // Converting the slot back to a side shows whether the piece count really has a slot of its
    // own; otherwise no record is shown.
    const bool hasSlot = PlayOptions::SideOfIndex(slot) == side;

    for (int i = m_pageStart; i < end; ++i) {
        const int n = i + 1;
        CPreviewNode* node = AddTile(i);
        m_nodes.push_back(node);

        CLabel* number = CLabel::Create(n, "digit1.png", 20, 40, 34);
        node->addChild(number);
        number->setPosition(30, 30);
        number->SetSize(12);

        // The record tables hold 256 pictures: none past them.
        if (!hasSlot || m_records == nullptr || n > CPuzzleData::kPictures) continue;
        const CPuzzleData& table = m_records->Table(mode);
        // Fewer than one move means there is no record to show. The tables take the 0-based i,
        // while n is the number on the tile.
        if (table.Moves(i, slot) < 1) continue;
        CInfoBar* record = CInfoBar::Create();
        record->SetTime(table.Seconds(i, slot));
        record->SetSteps(table.Moves(i, slot));
        record->setAnchorPoint(ve::Vec2(1.0f, 0.5f));
        // The play scene's bar at three quarters, so the picture's number stays in sight.
        record->setScale(0.75f);
        node->addChild(record);
        record->setPosition(node->getContentSize().width - 14, 30);
    }
}

void CSelectScene::OnClose() { ShowScene(CSceneMgr::kLevels, 0); }

bool CSelectScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    m_touch.Began(touch, m_layer);
    return true;
}

void CSelectScene::onTouchMoved(ve::Touch* touch, ve::Event*) { m_touch.Moved(touch); }

void CSelectScene::onTouchEnded(ve::Touch* touch, ve::Event*) { m_touch.EndedOn(touch, *this); }

void CSelectScene::onTouchCancelled(ve::Touch* touch, ve::Event*) { m_touch.Cancelled(touch); }

void CSelectScene::PreviousPage()
{
    // On the first page the start stays 0 and the same page is rebuilt.
    m_pageStart = std::max(0, m_pageStart - kPageSize);
    ShowPage();
}

bool CSelectScene::Tapped(const ve::Vec2& point)
{
    for (size_t k = 0; k < m_nodes.size(); ++k) {
        if (!m_nodes[k]->IsIn(point)) continue;
        // Tiles are stored in page order, so with page start 6 the tile k = 2 is picture 9. The
        // clamp keeps the level within the record tables.
        CGData::Instance().SetLevel(std::clamp(m_pageStart + static_cast<int>(k) + 1, 1, CPuzzleData::kPictures));
        ShowScene(CSceneMgr::kLevels, 0);
        return true;
    }
    return false;
}

void CSelectScene::NextPage()
{
    // The last page stays as it is: with 12 pictures and start 6, 6 + 6 reaches the total and
    // nothing is rebuilt.
    if (m_pageStart + kPageSize >= m_package.TotalCount()) return;
    m_pageStart += kPageSize;
    ShowPage();
}
