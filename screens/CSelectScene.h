// CSelectScene: the picture picker (scene id 5): the current package's pictures
// six a page, each numbered and with its best record at the current piece
// count in the current mode. A tap on a picture makes it the current one and
// returns to the level screen; swipes turn the page (CPagedTouch). Main thread only.
#pragma once

#include <vector>

#include "screens/CPagedTouch.h"
#include "screens/CPicturePageScene.h"

class CGPuzzlesData;
class CPreviewNode;

class CSelectScene : public CPicturePageScene, private CPagedTouch::Pages {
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

    const std::vector<CPreviewNode*>& GetNodes() const { return m_nodes; }

    // Tests only: the swipe hint is sent again as in a new run.
    static void ForgetToastForTesting();

private:
    // The gestures (CPagedTouch): a tapped picture becomes the current one.
    void PreviousPage() override;
    void NextPage() override;
    bool Tapped(const ve::Vec2& point) override;

    CPagedTouch m_touch;
    std::vector<CPreviewNode*> m_nodes;  // children of the layer
    CGPuzzlesData* m_records = nullptr;
};
