/*
 * Copies the removed-packages catalogue into the grid at construction and builds a node per entry
 * when the base class calls BuildEntry. A put-back starts in the node, which deletes its catalogue
 * entry, and ends in OnPutBack here, which closes the gap in the grid and saves.
 */
#include "screens/CTrashScene.h"

#include <algorithm>

#include "data/PackageData.h"
#include "screens/CTrashNode.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"

namespace {

const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kTrash, &CTrashScene::Create);

std::list<PackageInfo> RemovedPackages()
{
    std::list<PackageInfo> entries;
    CTrashPackageData* trash = CTrashPackageData::Instance();
    // The entries are copied out, so a later Del on the catalogue leaves this list as it is.
    for (PackageInfo* entry = trash->First(0); entry != nullptr; entry = trash->Next()) entries.push_back(*entry);
    return entries;
}

}  // namespace

CTrashScene::CTrashScene(CSceneCallBack* callback) : CPackageGridScene(callback, CPackageGridLayout::kExact, 0)
{
    InitGrid(RemovedPackages());
    ValidateBoard();
    AddTopBand();
}

ve::Scene* CTrashScene::Create(CSceneCallBack* callback, int)
{
    auto* scene = new CTrashScene(callback);
    scene->autorelease();
    return scene;
}

void CTrashScene::OnClose()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    ShowScene(CSceneMgr::kShop, 0);
}

CTrashNode* CTrashScene::AddNode(const PackageInfo& entry)
{
    ve::Sprite* picture = EntryPicture(entry);
    if (!picture) return nullptr;
    CTrashNode* node = CTrashNode::CreateInstance();
    if (!node->SetInfo(picture, entry, [this](CTrashNode* back) { OnPutBack(back); })) return node;
    AddToGrid(node, true);
    m_nodes.push_back(node);
    return node;
}

void CTrashScene::OnPutBack(CTrashNode* node)
{
    DropEntryToBuild(node->GetPackage().name);
    // The node's own click handler is still running and reads its package name after this call, so
    // the node must stay alive.
    node->setVisible(false);  // stays a child of the grid layer until the scene goes
    m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), node), m_nodes.end());
    // The remaining nodes are placed afresh in their old order: when the second of three goes
    // back, the third moves into the second slot.
    ClearSlots();
    for (CTrashNode* shown : m_nodes) PlaceNext(shown);
    ValidateBoard();
    CTrashPackageData::Instance()->Save();
}
