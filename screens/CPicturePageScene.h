// CPicturePageScene: what the paged picture screens of one package share (the
// picture picker and the package preview): the package of the current choice,
// the shown page's thumbnails in one atlas, the page layer and the grid its
// tiles stand on. Main thread only.
#pragma once

#include "data/PackageInfo.h"
#include "framework/image/ImagePackage.h"
#include "screens/PageGrid.h"
#include "shell/CBaseScene.h"

namespace ve {
class Node;
}
class CPreviewNode;

class CPicturePageScene : public CBaseScene {
public:
    ve::Node* GetPageLayer() const { return m_layer; }
    int GetPageStart() const { return m_pageStart; }

protected:
    // The picture-choice background, the current choice's package and the
    // empty page layer (a child at z 0). The derived screen sets the grid.
    explicit CPicturePageScene(CSceneCallBack* callback);

    // A new page from the page start: the thumbnails of its pictures (at most
    // pageSize) into the atlas and the layer emptied. Returns the index past the
    // page's last picture.
    int StartPage(int pageSize);
    // The tile of picture index i (0-based) on the layer, in its cell of the page.
    CPreviewNode* AddTile(int i);

    PageGrid m_grid{0, 0, 1};
    ve::Node* m_layer = nullptr;  // a child
    PackageInfo m_package;
    CImagePackage m_atlas;
    int m_pageStart = 0;
};
