/*
 * Builds the shown page in two steps: StartPage loads the thumbnails and clears the layer, then
 * AddTile places one tile per picture index. Both read m_pageStart, and AddTile also needs m_grid
 * set.
 */
#include "screens/CPicturePageScene.h"

#include <algorithm>

#include "data/GData.h"
#include "engine/scene/Node.h"
#include "screens/CPreviewNode.h"
#include "screens/PictureThumbs.h"
#include "shell/ChooseBackground.h"

namespace {

constexpr int kAtlasSize = 1024;

}  // namespace

CPicturePageScene::CPicturePageScene(CSceneCallBack* callback)
    : CBaseScene(callback, ChooseBackground(), true, true, false), m_package(CGData::Instance().GetPackage()),
      m_atlas(kAtlasSize, kAtlasSize, true)
{
    m_layer = ve::Node::create();
    m_layer->setPosition(0, 0);
    addChild(m_layer, 0);
}

int CPicturePageScene::StartPage(int pageSize)
{
    m_atlas.Reset();
    // Picture numbers are 1-based, the page start 0-based: start 6, size 6 and 10 pictures give
    // end 10 and load pictures 7 to 10.
    const int end = std::min(m_pageStart + pageSize, m_package.TotalCount());
    for (int n = m_pageStart + 1; n <= end; ++n) PictureThumbs::Add(m_atlas, m_package, n, m_package.GetFileName(n));
    m_layer->removeAllChildren();
    return end;
}

CPreviewNode* CPicturePageScene::AddTile(int i)
{
    CPreviewNode* tile = CPreviewNode::CreateInstance();
    m_layer->addChild(tile);
    tile->SetInfo(&m_atlas, m_package.GetFileName(i + 1), i + 1);
    tile->setPosition(m_grid.At(i - m_pageStart));
    return tile;
}
