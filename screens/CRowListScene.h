// CRowListScene: a screen of one scrolling list of rows (CViewRowList) on the
// picture-choice background, with the close item and the back key: the file
// browser and the music choice. Touches go to the list; a tapped row plays the
// click and goes to OnRowTapped. Main thread only.
#pragma once

#include "screens/CViewRowList.h"
#include "shell/CBaseScene.h"

class CViewRowItem;

class CRowListScene : public CBaseScene {
public:
    // Scrolls the list by a signed number of rows within its bounds.
    void Move(int rows) { m_list.Move(rows); }

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    const CViewRowList& GetList() const { return m_list; }

protected:
    // The rows centred across the design area, the first at topRowY.
    CRowListScene(CSceneCallBack* callback, int topRowY);

    // A tap on row `index` (its click has played).
    virtual void OnRowTapped(int index, CViewRowItem* row) = 0;

    CViewRowList m_list;
};
