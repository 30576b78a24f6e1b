/*
 * Fills the shop grid with the listed packages and keeps it in step with the filter text and the
 * trash. Entries arrive through AddNode, and m_nodes keeps them in build order, hidden ones
 * included, so LayOut can deal out the slots again after a filter change or a move to the trash
 * without building a node twice. A touch that hardly moved vertically is matched against the
 * visible nodes, and the chosen package goes into CGData before the preview opens.
 */
#include "screens/CShopScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/CRemotePackageData.h"
#include "data/GData.h"
#include "data/PackageData.h"
#include "framework/platform/Globaldef.h"
#include "screens/CFilterMenuItem.h"
#include "screens/CShopList.h"
#include "screens/CShopNode.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"

namespace {

// A vertical movement above this many units is a scroll, not a tap.
constexpr int kTapSlop = 19;

// The initialiser is run for its side effect: it enters Create in the registry under kShop.
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kShop, &CShopScene::Create);

}  // namespace

CShopScene::CShopScene(CSceneCallBack* callback)
    : CPackageGridScene(callback, CPackageGridLayout::kTruncated, Globaldef::GetSafeAreaTopHigh())
{
    const ve::Vec2 centre = Globaldef::PosCenter();
    const float top = 2.0f * centre.y - static_cast<float>(Globaldef::GetSafeAreaTopHigh());
    const float filterX = CGOptions::Instance()->GetLandscapeMode() ? 720.0f : 400.0f;

    m_filterItem = CFilterMenuItem::Create([this](const std::string& text) { Filter(text); });
    AddMenuItem(m_filterItem, ve::Vec2(filterX, top - 30.0f));
    m_trashItem = CTrashMenuItem::Create("trash", [this](ve::Ref*) { ShowScene(CSceneMgr::kTrash, 0); });
    if (m_trashItem) m_trashItem->SetVal(CTrashPackageData::Instance()->Size());
    AddMenuItem(m_trashItem, ve::Vec2(filterX + 110.0f, top - 32.0f));

    Init();
    AddTopBand();

    // Seen: the package screen's "New" mark on "More Puzzles" goes.
    CGStorageData* storage = CGStorageData::Instance();
    const int serverVersion = CRemotePackageData::Instance().GetVersion();
    // The stored version only rises: with 5 stored, a list reporting 4 changes nothing.
    if (storage->Statistics().PackageListVersion() < serverVersion) {
        storage->Statistics().SetPackageListVersion(serverVersion);
    }
}

ve::Scene* CShopScene::Create(CSceneCallBack* callback, int)
{
    auto* scene = new CShopScene(callback);
    scene->autorelease();
    return scene;
}

void CShopScene::Init()
{
    bool added = false;
    CLocalPackageData& installed = CLocalPackageData::Instance();
    // added tells whether the installed catalogue must be written; the save waits until the grid
    // is set up.
    InitGrid(CShopList::Listed(CRemotePackageData::Instance(), installed, *CTrashPackageData::Instance(), &added));
    ValidateBoard();
    if (added) installed.Save();
}

void CShopScene::OnClose()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    ShowScene(CSceneMgr::kPackage, 0);
}

CShopNode* CShopScene::AddNode(const PackageInfo& entry)
{
    ve::Sprite* picture = EntryPicture(entry);
    if (!picture) return nullptr;
    CShopNode* node = CShopNode::CreateInstance();
    if (!node->SetInfo(picture, entry, [this](CShopNode* moved) { OnMovedToTrash(moved); })) return node;
    AddToGrid(node, false);
    m_nodes.push_back(node);
    // A filtered node is already in m_nodes but takes no slot, so a later filter can show it.
    if (IsFiltered(node))
        node->setVisible(false);
    else
        PlaceNext(node);
    return node;
}

std::string CShopScene::ToLower(std::string text)
{
    // tolower is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool CShopScene::IsFiltered(CShopNode* node) const
{
    return node != nullptr && CShopList::IsFiltered(node->GetPackage(), m_filter);
}

void CShopScene::Filter(const std::string& text)
{
    m_filter = ToLower(text);
    LayOut();
    // The laid-out count, which BuiltCount reports, may have changed, so the board is checked
    // again.
    ValidateBoard();
}

// The shown nodes in build order at slots 0, 1, 2, ...; filtered ones hidden.
void CShopScene::LayOut()
{
    ClearSlots();
    for (CShopNode* node : m_nodes) {
        const bool hidden = IsFiltered(node);
        node->setVisible(!hidden);
        if (!hidden) PlaceNext(node);
    }
}

void CShopScene::OnMovedToTrash(CShopNode* node)
{
    const PackageInfo package = node->GetPackage();
    DropEntryToBuild(package.name);
    node->setVisible(false);  // stays a child of the grid layer until the scene goes
    // The call comes from the node itself, which must therefore stay alive; leaving m_nodes
    // already keeps LayOut and taps away from it.
    m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), node), m_nodes.end());
    LayOut();
    ValidateBoard();
    CTrashPackageData* trash = CTrashPackageData::Instance();
    trash->Add(package);
    trash->Save();
    if (m_trashItem) m_trashItem->SetVal(trash->Size());
}

bool CShopScene::CanScroll() const { return !(m_filterItem && m_filterItem->IsEditing()); }

void CShopScene::OnTouchFinished()
{
    const TouchRecord& record = GetTouchRecord();
    // The cast drops the fraction, so 19.9 still counts as a tap and 20.0 does not. Sideways
    // movement is not measured.
    if (static_cast<int>(std::fabs(record.GetCurrent().y - record.GetBegin().y)) > kTapSlop) return;
    // The point where the touch began decides, taken relative to the scrolled grid layer because
    // node positions are relative to it too.
    const ve::Vec2 at = record.GetBegin() - GetGridLayer()->getPosition();
    for (CShopNode* node : m_nodes) {
        const ve::Size& size = node->GetFrameRect().size;
        const ve::Vec2& p = node->getPosition();
        // The position is taken as the frame's centre: a 200 by 300 frame at (150, 400) covers x
        // 50 to 250 and y 250 to 550.
        const ve::Rect hit(p.x - size.width / 2.0f, p.y - size.height / 2.0f, size.width, size.height);
        if (!hit.containsPoint(at) || !node->isVisible() || !node->IsPreviewShown()) continue;
        CAudio::Instance()->PlaySoundFx(CAudio::kClick);
        CGData& choice = CGData::Instance();
        choice.SetPackage(node->GetPackage());
        choice.OnPackageChanged();
        ShowScene(CSceneMgr::kPreview, 0);
        return;
    }
}
