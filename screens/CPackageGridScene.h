// CPackageGridScene: what the shop and the trash share: a vertically scrolling
// grid of package entries below a top band, built lazily while the player
// scrolls, with the entry pictures packed into atlases only as far as entries
// are built.
//
// Main thread only.
#pragma once

#include <list>

#include "data/PackageInfo.h"
#include "framework/input/TouchRecord.h"
#include "screens/CPackageGridLayout.h"
#include "screens/CThumbnailAtlases.h"
#include "shell/CBaseScene.h"

class CPackageGridScene : public CBaseScene {
public:
    // Builds entries until the shown ones reach 6 rows beyond the scroll row,
    // then keeps the grid layer between 0 and the scroll bound.
    void ValidateBoard();
    // Packs the next batch of entry pictures into a new atlas.
    bool LoadImage();

    ve::Node* GetGridLayer() const { return m_grid; }
    int GetLaidOutCount() const { return m_laidOut; }

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

protected:
    // Background by the landscape option, the close item, touch on enter, no
    // ratio fixing.
    CPackageGridScene(CSceneCallBack* callback, CPackageGridLayout::Columns columns, int topInset);

    // The grid layer (z 0) and the entries to build, their pictures queued in
    // the same order.
    void InitGrid(const std::list<PackageInfo>& entries);
    // The top strip of the background picture laid over the grid, so entries
    // scrolling up pass under the tool items.
    void AddTopBand();
    // The entry's picture: a sprite frame for a name beginning with "@", else
    // the atlas sprite of its info picture; null when it cannot be had.
    ve::Sprite* EntryPicture(const PackageInfo& entry);
    // Adds the node to the grid layer (ratio-fixed) and, with place, puts it in
    // the next free slot.
    void AddToGrid(ve::Node* node, bool place);
    // The node in the next free slot.
    void PlaceNext(ve::Node* node);
    // Removes the first entry to build of that name (byte for byte).
    void DropEntryToBuild(const std::string& name);
    // Empties the slots before the nodes are placed again.
    void ClearSlots() { m_laidOut = 0; }

    // One entry turned into a node (or into nothing).
    virtual void BuildEntry(const PackageInfo& entry) = 0;
    // The count that building must bring up to the target.
    virtual int BuiltCount() const = 0;
    // Whether a touch may scroll now.
    virtual bool CanScroll() const { return true; }
    // A touch that ended without a scroll (after ValidateBoard).
    virtual void OnTouchFinished() {}

    const TouchRecord& GetTouchRecord() const { return m_touch; }

private:
    void EndTouch(ve::Touch* touch, bool finished);

    CPackageGridLayout m_layout;
    ve::Node* m_grid = nullptr;  // a child
    TouchRecord m_touch;
    ve::Vec2 m_layerStart;
    int m_laidOut = 0;
    CThumbnailAtlases m_atlases;
    std::list<PackageInfo> m_toBuild;
};
