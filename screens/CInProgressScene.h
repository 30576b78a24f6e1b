// CInProgressScene: the in-progress screen (scene id 14): the current mode's
// unfinished games, most recent first, six a page. A tap on a tile resumes the
// game; its "x" removes it after a question; swipes turn the page
// (CPagedTouch). Main thread only.
#pragma once

#include <vector>

#include "data/InprogressMgr.h"
#include "data/PackageInfo.h"
#include "framework/image/ImagePackage.h"
#include "screens/CPagedTouch.h"
#include "screens/PageGrid.h"
#include "shell/CBaseScene.h"

namespace ve {
class Node;
}
class CInProgressNode;

class CInProgressScene : public CBaseScene, private CPagedTouch::Pages {
public:
    static constexpr int kPageSize = 6;
    static constexpr int kMaxEntries = 30;

    explicit CInProgressScene(CSceneCallBack* callback);

    // The page layer, the list of games and the first page.
    void Init();
    // Rebuilds the shown page; with reload the atlas is refilled first.
    void ShowPage(bool reload);
    // Packs the picture of entry `index` into the atlas; false when it is not there.
    bool AddImage(int index);
    // Back to the package screen.
    void OnClose() override;
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    // Resumes game n (1-based place in the list): the current choice becomes
    // the game's (a side below 2 as 2) and the play scene opens. Nothing for a
    // game whose package is gone or whose side is above the mode's largest
    // (SideTable::Opens); it can still be removed.
    void Resume(int n);
    // The tiles' removal callback: deletes game n's save and registry entry.
    void OnRemove(int n);

    const std::vector<InprogressData>& GetEntries() const { return m_entries; }
    const std::vector<CInProgressNode*>& GetTiles() const { return m_tiles; }
    int GetPageStart() const { return m_pageStart; }
    const CImagePackage& GetAtlas() const { return m_atlas; }

    // Tests only: the swipe hint is sent again as in a new run.
    static void ForgetToastForTesting();

private:
    // The installed, own or kept-daily package of an entry; false when none.
    bool Resolve(const InprogressData& entry, PackageInfo& package) const;
    // The gestures (CPagedTouch): a tapped tile resumes its game.
    void PreviousPage() override;
    void NextPage() override;
    bool Tapped(const ve::Vec2& point) override;

    PageGrid m_grid;
    ve::Node* m_layer = nullptr;  // a child
    CPagedTouch m_touch;
    CImagePackage m_atlas;
    int m_pageStart = 0;
    std::vector<CInProgressNode*> m_tiles;  // children of the layer
    std::vector<InprogressData> m_entries;
    PackageInfo m_own;
    PackageInfo m_daily2;
    int m_mode;
};
