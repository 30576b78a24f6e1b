// CPreviewScene: the package preview (scene id 10), opened by the shop for the
// previewed package: four pictures a page with a counter; any touch shows the
// next four, wrapping to the first page after the last. Main thread only.
#pragma once

#include "data/PackageInfo.h"
#include "framework/image/ImagePackage.h"
#include "framework/input/TouchRecord.h"
#include "screens/PageGrid.h"
#include "shell/CBaseScene.h"

namespace ve {
class Node;
}
class CTTFLabel;

class CPreviewScene : public CBaseScene {
public:
    static constexpr int kPageSize = 4;

    explicit CPreviewScene(CSceneCallBack* callback);

    // The page layer, the first page and, in portrait, the "next page" hint.
    void Init();
    // Shows the page that begins at the page start and moves the start on.
    void ShowPage();
    // Back to the shop.
    void OnClose() override;
    // Every touch turns the page; it is not claimed.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    ve::Node* GetPageLayer() const { return m_layer; }
    CTTFLabel* GetCounter() const { return m_counter; }
    int GetPageStart() const { return m_pageStart; }

private:
    PageGrid m_grid;
    ve::Node* m_layer = nullptr;  // a child
    TouchRecord m_touch;
    PackageInfo m_package;
    CImagePackage m_atlas;
    int m_pageStart = 0;  // of the next page to show
    CTTFLabel* m_counter = nullptr;  // a child of the layer
};
