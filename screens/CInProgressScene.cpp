/*
 * Reads the mode's unfinished games once and shows a window of that list starting at m_pageStart.
 * ShowPage builds new tiles whose ids are 1-based places in the whole list, so a tap or a removal
 * finds its entry at id minus one. Resuming writes the entry into the shared CGData choice before
 * the play scene opens. Removing deletes the save, the registry entry and the list entry, then
 * rebuilds the page.
 */
#include "screens/CInProgressScene.h"

#include <algorithm>
#include <string>

#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "data/PackageData.h"
#include "data/SideTable.h"
#include "engine/scene/Node.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "screens/CInProgressNode.h"
#include "screens/CLevelScene.h"
#include "screens/PictureThumbs.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "shell/ChooseBackground.h"

namespace {

constexpr int kAtlasSize = 1024;

const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kInProgress, &SceneFactoryOf<CInProgressScene>);

// A function-local static outlives the screen, so reopening the screen finds the flag as it was
// left.
bool& ToastSent()
{
    static bool sent = false;
    return sent;
}

}  // namespace

CInProgressScene::CInProgressScene(CSceneCallBack* callback)
    : CBaseScene(callback, ChooseBackground(), true, true, false), m_atlas(kAtlasSize, kAtlasSize, true),
      m_own(PackageInfo::GalleryPackage()), m_daily2(PackageInfo::Daily2Package()), m_mode(CGData::Instance().GetMode())
{
    (void)kRegistered;
    m_grid = PageGrid{160, static_cast<int>(2 * Globaldef::PosCenter().y), Globaldef::IsLandscape() ? 3 : 2};
    Init();
    CPagedTouch::ToastOnce(ToastSent());
}

void CInProgressScene::ForgetToastForTesting() { ToastSent() = false; }

void CInProgressScene::Init()
{
    m_layer = ve::Node::create();
    m_layer->setPosition(0, 0);
    addChild(m_layer, 0);
    CInprogressMgr::Instance()->GetList(m_mode, m_entries, kMaxEntries);
    ShowPage(true);
}

// Compares with the two packages held by the screen first, so these win over an installed package
// of the same name. On false, package is left as it was.
bool CInProgressScene::Resolve(const InprogressData& entry, PackageInfo& package) const
{
    if (entry.name == m_own.name) {
        package = m_own;
    } else if (entry.name == m_daily2.name) {
        package = m_daily2;
    } else if (const PackageInfo* installed = CLocalPackageData::Instance().Find(entry.name)) {
        package = *installed;
    } else {
        return false;
    }
    return true;
}

bool CInProgressScene::AddImage(int index)
{
    // OnRemove relies on this test: it asks for the entry after the page, which may not exist.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return false;
    const InprogressData& entry = m_entries[static_cast<size_t>(index)];
    PackageInfo package;
    if (!Resolve(entry, package)) return false;
    // Packed under the same name that ShowPage later hands to SetInfo as the key.
    return PictureThumbs::Add(m_atlas, package, entry.picture, entry.ToUnicodeName());
}

void CInProgressScene::ShowPage(bool reload)
{
    // The last page may be short: with 8 games and a start of 6, end is 8 and two tiles are built.
    const int end = std::min(m_pageStart + kPageSize, static_cast<int>(m_entries.size()));
    if (reload) {
        m_atlas.Reset();
        for (int i = m_pageStart; i < end; ++i) AddImage(i);
    }
    m_layer->removeAllChildren();
    // The layer owns the tiles and has just dropped them, so the raw pointers must go too.
    m_tiles.clear();
    for (int i = m_pageStart; i < end; ++i) {
        const int k = i - m_pageStart;
        CInProgressNode* tile = CInProgressNode::CreateInstance([this](int n) { OnRemove(n); });
        m_layer->addChild(tile);
        const InprogressData& entry = m_entries[static_cast<size_t>(i)];
        tile->SetInfo(&m_atlas, entry.ToUnicodeName(), i + 1);
        if (m_mode == Globaldef::MODE_JIGSAW) tile->SetProgress(entry.percent);
        tile->setPosition(m_grid.At(k));
        m_tiles.push_back(tile);
    }
}

void CInProgressScene::OnClose() { ShowScene(CSceneMgr::kPackage, 0); }

bool CInProgressScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    m_touch.Began(touch, m_layer);
    return true;
}

void CInProgressScene::onTouchMoved(ve::Touch* touch, ve::Event*) { m_touch.Moved(touch); }

void CInProgressScene::onTouchEnded(ve::Touch* touch, ve::Event*) { m_touch.EndedOn(touch, *this); }

void CInProgressScene::onTouchCancelled(ve::Touch* touch, ve::Event*) { m_touch.Cancelled(touch); }

void CInProgressScene::PreviousPage()
{
    m_pageStart = std::max(0, m_pageStart - kPageSize);
    ShowPage(true);
}

bool CInProgressScene::Tapped(const ve::Vec2& point)
{
    for (CInProgressNode* tile : m_tiles) {
        if (!tile->IsIn(point)) continue;
        Resume(tile->GetId());
        return true;
    }
    return false;
}

void CInProgressScene::NextPage()
{
    // With 12 games and a start of 6, 12 <= 12 holds and the page stays.
    if (static_cast<int>(m_entries.size()) <= m_pageStart + kPageSize) return;
    m_pageStart += kPageSize;
    ShowPage(true);
}

void CInProgressScene::Resume(int n)
{
    if (n < 1 || n > static_cast<int>(m_entries.size())) return;
    const InprogressData entry = m_entries[static_cast<size_t>(n - 1)];
    // A side above what the level screen offers comes only from a damaged
    // registry and would freeze the grid games' shuffle: such a game does not open.
    if (!SideTable::Opens(m_mode, entry.side)) return;
    PackageInfo package;
    if (!Resolve(entry, package)) return;
    // The player's own pictures can have changed since the game was saved, so they are counted
    // again and capped at the level screen's limit.
    if (package.IsGallery()) {
        package.CalcCount(0);
        if (package.TotalCount() > CLevelScene::kOwnPictureLimit) {
            package.count = CLevelScene::kOwnPictureLimit - package.procount;
        }
    }
    CGData& choice = CGData::Instance();
    choice.SetMaxLevel(std::clamp(package.TotalCount(), 0, CPuzzleData::kPictures));
    choice.SetPackage(package);
    choice.SetParamEx(entry.paramEx);
    choice.SetLevel(std::clamp(entry.picture, 1, CPuzzleData::kPictures));
    choice.SetPieceCount(std::max(entry.side, SideTable::kMinSide));
    ShowScene(CSceneMgr::kPlay, 0);
    Analytics::Event("inprogress", entry.name, std::to_string(entry.picture) + "-" + std::to_string(entry.side));
}

void CInProgressScene::OnRemove(int n)
{
    if (n < 1 || n > static_cast<int>(m_entries.size())) return;
    // The game after the page moves in: pack its picture now, so the atlas need not be refilled.
    const bool packed = AddImage(m_pageStart + static_cast<int>(m_tiles.size()));
    const InprogressData entry = m_entries[static_cast<size_t>(n - 1)];
    const std::string save = entry.GetSaveFileName(m_mode);
    if (!save.empty()) Help::DelFile(save);
    CInprogressMgr::Instance()->Del(m_mode, entry);
    // Later games move down one place, so the tiles' ids are stale until ShowPage rebuilds them.
    m_entries.erase(m_entries.begin() + (n - 1));
    ShowPage(!packed);
}
