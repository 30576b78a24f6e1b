// CMoreScene (scene 6): the maker's other apps, one row each ("(Ad)" above the
// name, right of the icon), scrolling vertically; a tap on a row opens the
// app's store page. The close item and the back key return to the title
// screen (scene 2).
//
// Main thread only.
#pragma once

#include <vector>

#include "framework/input/TouchRecord.h"
#include "shell/CBaseScene.h"

class CIconWithLabel;

class CMoreScene : public CBaseScene {
public:
    explicit CMoreScene(CSceneCallBack* callback);
    // The scene manager's factory: an autoreleased more-apps screen.
    static ve::Scene* Create(CSceneCallBack* callback, int argument);

    // Makes the rows of the promoted apps that have icons; returns their number.
    int Init();
    void OnClose() override;

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    const std::vector<CIconWithLabel*>& GetRows() const { return m_rows; }
    ve::Node* GetContainer() const { return m_container; }
    float GetScrollBound() const { return m_scrollBound; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetTopY() const { return m_topY; }

private:
    void ClampScroll();

    std::vector<CIconWithLabel*> m_rows;  // children of the container
    TouchRecord m_touch;
    int m_rowHeight = 0;
    int m_topY = 0;
    int m_leftMargin = 0;
    float m_scrollBound = 0.0f;
    ve::Node* m_container = nullptr;  // a child
    float m_containerStart = 0.0f;
};
