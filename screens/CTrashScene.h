// CTrashScene (scene 15): the server packages the player moved to the trash in
// the shop, in a lazily built grid of CTrashNode entries; putting one back
// lists it in the shop again. The close item and the back key return to the
// shop (scene 9).
//
// Main thread only.
#pragma once

#include <vector>

#include "screens/CPackageGridScene.h"

class CTrashNode;

class CTrashScene : public CPackageGridScene {
public:
    explicit CTrashScene(CSceneCallBack* callback);
    // The scene manager's factory: an autoreleased trash screen.
    static ve::Scene* Create(CSceneCallBack* callback, int argument);

    void OnClose() override;
    // Builds one entry node and places it; null when its picture cannot be had.
    CTrashNode* AddNode(const PackageInfo& entry);

    const std::vector<CTrashNode*>& GetNodes() const { return m_nodes; }

protected:
    void BuildEntry(const PackageInfo& entry) override { AddNode(entry); }
    int BuiltCount() const override { return static_cast<int>(m_nodes.size()); }

private:
    void OnPutBack(CTrashNode* node);

    std::vector<CTrashNode*> m_nodes;  // children of the grid layer
};
