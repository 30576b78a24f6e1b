// CPreviewScene: the package preview (scene id 10), opened by the shop for the
// previewed package: four pictures a page with a counter; any touch shows the
// next four, wrapping to the first page after the last. Main thread only.
#pragma once

#include "framework/input/TouchRecord.h"
#include "screens/CPicturePageScene.h"

class CTTFLabel;

class CPreviewScene : public CPicturePageScene {
public:
    static constexpr int kPageSize = 4;

    explicit CPreviewScene(CSceneCallBack* callback);

    // The first page and, in portrait, the "next page" hint.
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

    CTTFLabel* GetCounter() const { return m_counter; }

private:
    TouchRecord m_touch;
    CTTFLabel* m_counter = nullptr;  // a child of the layer
};
