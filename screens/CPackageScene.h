// CPackageScene: the package screen (scene id 8): every installed package,
// then the own pictures, "In Progress" and "More Puzzles", in a vertically
// scrolling grid. A tap on a package opens its level screen; an installed
// package's erase button removes it after a confirmation. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "framework/image/ImagePackages.h"
#include "framework/input/TouchRecord.h"
#include "shell/CBaseScene.h"

namespace ve {
class Node;
}
class CPackageNode;

class CPackageScene : public CBaseScene {
public:
    static constexpr int kRowHeight = 230;
    static constexpr int kTapLimit = 19;  // vertical units a tap may move

    explicit CPackageScene(CSceneCallBack* callback);

    // Builds the grid layer and every tile.
    void Init();
    // Back to the mode choice, which returns to the title or comes back here.
    void OnClose() override;
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    // The removal callback of the package tiles.
    void OnPackageRemoved(CPackageNode* tile);

    const std::vector<CPackageNode*>& GetTiles() const { return m_tiles; }
    int GetPackageTileCount() const { return m_packageTiles; }
    ve::Node* GetGridLayer() const { return m_layer; }

private:
    // Places the tiles from the last to the first: "More Puzzles" top left.
    void Layout();
    // Keeps the layer's y between 0 and the last row of packages.
    void ClampScroll();
    void OnTap(CPackageNode* tile);

    int m_firstColumnX;
    int m_columnWidth;
    int m_gridTop;
    int m_rowHeight = kRowHeight;
    int m_columns;
    ve::Node* m_layer = nullptr;  // a child
    TouchRecord m_touch;
    ve::Vec2 m_layerStart{0, 0};
    std::vector<CPackageNode*> m_tiles;  // children of the layer
    int m_packageTiles = 0;
    CImagePackages m_atlases;
};
