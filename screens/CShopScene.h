// CShopScene (scene 9): the packages of the server list that are not in the
// trash, in a lazily built grid of CShopNode entries with a title filter and
// the trash tool. A tap on a downloaded entry opens its preview (scene 10);
// the close item and the back key lead to the package screen (scene 8).
// Opening the shop marks the server list's version as seen.
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/CPackageGridScene.h"

class CFilterMenuItem;
class CShopNode;
class CTrashMenuItem;

class CShopScene : public CPackageGridScene {
public:
    explicit CShopScene(CSceneCallBack* callback);
    // The scene manager's factory: an autoreleased shop.
    static ve::Scene* Create(CSceneCallBack* callback, int argument);

    void OnClose() override;

    // Builds one entry node and places it; null when its picture cannot be had.
    CShopNode* AddNode(const PackageInfo& entry);
    // Sets the filter (lowered) and lays the grid out again.
    void Filter(const std::string& text);
    // True when the filter hides the node.
    bool IsFiltered(CShopNode* node) const;
    // Every byte through tolower.
    static std::string ToLower(std::string text);

    const std::vector<CShopNode*>& GetNodes() const { return m_nodes; }
    CFilterMenuItem* GetFilterItem() const { return m_filterItem; }
    CTrashMenuItem* GetTrashItem() const { return m_trashItem; }

protected:
    void BuildEntry(const PackageInfo& entry) override { AddNode(entry); }
    int BuiltCount() const override { return GetLaidOutCount(); }
    bool CanScroll() const override;
    void OnTouchFinished() override;

private:
    void Init();
    void LayOut();
    void OnMovedToTrash(CShopNode* node);

    CTrashMenuItem* m_trashItem = nullptr;    // in the menu
    CFilterMenuItem* m_filterItem = nullptr;  // in the menu
    std::vector<CShopNode*> m_nodes;          // children of the grid layer
    std::string m_filter;
};
