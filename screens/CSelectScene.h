// CSelectScene: the picture picker (scene id 5): the current package's pictures
// six a page, each numbered and with its best record at the current piece
// count in the current mode. A tap on a picture makes it the current one and
// returns to the level screen; swipes turn the page (CPagedTouch). Main thread only.
#pragma once

#include <vector>

#include "data/PackageInfo.h"
#include "framework/image/ImagePackage.h"
#include "screens/CPagedTouch.h"
#include "screens/PageGrid.h"
#include "shell/CBaseScene.h"

namespace ve {
class Node;
}
class CGPuzzlesData;
class CPreviewNode;

class CSelectScene : public CBaseScene {
public:
    static constexpr int kPageSize = 6;

    explicit CSelectScene(CSceneCallBack* callback);

    // Rebuilds the shown page from the page start.
    void ShowPage();
    // Back to the level screen without a change.
    void OnClose() override;
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    int GetPageStart() const { return m_pageStart; }
    const std::vector<CPreviewNode*>& GetNodes() const { return m_nodes; }
    ve::Node* GetPageLayer() const { return m_layer; }

    // Tests only: the swipe hint is sent again as in a new run.
    static void ForgetToastForTesting();

private:
    void NextPage();

    PageGrid m_grid;
    ve::Node* m_layer = nullptr;  // a child
    CPagedTouch m_touch;
    PackageInfo m_package;
    CImagePackage m_atlas;
    int m_pageStart = 0;
    std::vector<CPreviewNode*> m_nodes;  // children of the layer
    CGPuzzlesData* m_records = nullptr;
};
