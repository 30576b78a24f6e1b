/*
 * Lays out the package tiles and turns touches into scrolling or taps. The constructor works out
 * the column measures before Init, because Init ends in Layout, which uses them. m_tiles holds the
 * installed packages first and the three fixed tiles last, and Layout walks it backwards. When a
 * touch ends the layer is clamped first, and a touch that hardly moved vertically is then passed
 * to the tile under it. A removal comes back from the tile through OnPackageRemoved, which closes
 * the gap.
 */
#include "screens/CPackageScene.h"

#include <algorithm>
#include <cmath>

#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "data/CRemotePackageData.h"
#include "data/GData.h"
#include "data/PackageData.h"
#include "engine/scene/Node.h"
#include "framework/platform/Globaldef.h"
#include "screens/CPackageNode.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "shell/ChooseBackground.h"
#include "ui/CTipsMgr.h"

namespace {

constexpr int kAtlasSize = 1024;

// The registration is a side effect of initialising this constant, so no function here has to be
// called for it.
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kPackage, &SceneFactoryOf<CPackageScene>);

// A fixed tile's descriptor: the own pictures' under another name.
PackageInfo FixedTile(const char* name)
{
    PackageInfo info = PackageInfo::GalleryPackage();
    info.name = name;
    info.hd = 0;
    return info;
}

}  // namespace

CPackageScene::CPackageScene(CSceneCallBack* callback)
    : CBaseScene(callback, ChooseBackground(), true, true, false), m_atlases(kAtlasSize, kAtlasSize, false)
{
    (void)kRegistered;
    const ve::Vec2 centre = Globaldef::PosCenter();
    const int left = Globaldef::GetSafeAreaLeftWidth();
    m_gridTop = static_cast<int>(2 * centre.y - 40);
    m_columns = Globaldef::IsLandscape() ? 5 : 3;
    // With centre.x 568, an inset of 44 and 5 columns the width is 1048 / 5 = 209, cut to a whole
    // number, and the first centre is 44 + 104 = 148.
    m_columnWidth = static_cast<int>(2 * centre.x - 2 * left) / m_columns;
    m_firstColumnX = left + m_columnWidth / 2;
    Init();
    CTipsMgr::Instance()->Show(CTipsMgr::TIPS_MORE, this);
}

void CPackageScene::Init()
{
    m_layer = ve::Node::create();
    m_layer->setPosition(0, 0);
    addChild(m_layer, 0);

    CLocalPackageData& catalogue = CLocalPackageData::Instance();
    // Every thumbnail is packed before the first tile is made.
    for (int i = 0; i < catalogue.Size(); ++i) {
        const PackageInfo* info = catalogue.First(i);
        // The thumbnail path is passed twice; SetInfo later asks the atlases for the sprite by
        // that same path.
        m_atlases.Add(info->GetThumb(), info->GetThumb());
    }
    auto removed = [this](CPackageNode* tile) { OnPackageRemoved(tile); };
    for (int i = 0; i < catalogue.Size(); ++i) {
        CPackageNode* tile = CPackageNode::Create();
        // A package without a usable thumbnail gets no tile and is not counted in m_packageTiles,
        // so it takes no slot.
        if (!tile->SetInfo(&m_atlases, *catalogue.First(i), removed)) continue;
        m_layer->addChild(tile);
        m_tiles.push_back(tile);
        ++m_packageTiles;
    }
    for (const PackageInfo& info :
         {PackageInfo::GalleryPackage(), FixedTile("@In Progress"), FixedTile("@More Puzzles")}) {
        CPackageNode* tile = CPackageNode::Create();
        // The result is not tested: a fixed tile is added even without its thumbnail, which keeps
        // "@More Puzzles" last in m_tiles for the tag below. No atlases or callback are needed, as
        // fixed tiles use named frames and have no erase button.
        tile->SetInfo(nullptr, info, nullptr);
        m_layer->addChild(tile);
        m_tiles.push_back(tile);
    }
    if (CGStorageData::Instance()->Statistics().PackageListVersion() < CRemotePackageData::Instance().GetVersion()) {
        m_tiles.back()->AddTag("New");
    }
    Layout();
}

void CPackageScene::Layout()
{
    int n = 0;
    for (auto it = m_tiles.rbegin(); it != m_tiles.rend(); ++it, ++n) {
        // With 3 columns the fixed tiles take n 0 to 2, the top row; the last package has n 3 and
        // starts the second row.
        const int x = m_firstColumnX + m_columnWidth * (n % m_columns);
        const int y = m_gridTop - m_rowHeight / 2 - (n / m_columns) * m_rowHeight;
        (*it)->setPosition(static_cast<float>(x), static_cast<float>(y));
    }
}

void CPackageScene::ClampScroll()
{
    // Only the package tiles count: the three fixed tiles do not extend the scroll.
    const float bottom = static_cast<float>(std::max(0, m_packageTiles / m_columns - 1) * m_rowHeight);
    // Ten packages in 3 columns give (10 / 3 - 1) * 230 = 460. The bound is never negative, which
    // std::clamp needs.
    m_layer->setPositionY(std::clamp(m_layer->getPosition().y, 0.0f, bottom));
}

void CPackageScene::OnClose()
{
    ShowScene(CSceneMgr::kMode, CSceneMgr::ModeArgument(CSceneMgr::kMainMenu, CSceneMgr::kPackage));
}

bool CPackageScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    // A second finger is refused while the first is being recorded.
    if (m_touch.IsInRecord()) return false;
    m_touch.Beg(0, touch, false);
    m_layerStart = m_layer->getPosition();
    return true;
}

void CPackageScene::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.Record(touch)) return;
    m_layer->setPosition(m_layerStart.x, m_layerStart.y + m_touch.GetCurrent().y - m_touch.GetBegin().y);
}

void CPackageScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.End(touch)) return;
    ClampScroll();
    // The cast drops the fraction, so a move of 19.9 is still a tap. Sideways movement is not
    // looked at.
    if (std::abs(static_cast<int>(m_touch.GetCurrent().y - m_touch.GetBegin().y)) > kTapLimit) return;
    // IsIn expects the layer's space: with the layer at y 230 a touch that began at y 300 is
    // tested at y 70. The clamp has to come first, as it may move the layer.
    const ve::Vec2 point = m_touch.GetBegin() - m_layer->getPosition();
    for (CPackageNode* tile : m_tiles) {
        if (tile->IsIn(point)) return OnTap(tile);
    }
}

void CPackageScene::onTouchCancelled(ve::Touch* touch, ve::Event*)
{
    if (m_touch.End(touch)) ClampScroll();
}

void CPackageScene::OnTap(CPackageNode* tile)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    const PackageInfo& package = tile->GetPackage();
    if (package.name == "@In Progress") return ShowScene(CSceneMgr::kInProgress, 0);
    if (package.name == "@More Puzzles") {
        CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_MORE);
        return ShowScene(CSceneMgr::kShop, 0);
    }
    CGData& choice = CGData::Instance();
    // The choice is stored before the level screen is shown, since ShowScene is given only the
    // scene id and 0.
    choice.SetPackage(package);
    // The mode is forced into the table's range before it selects one; likewise a start picture of
    // 0 becomes level 1.
    const int mode = std::clamp(choice.GetMode(), 0, CGPuzzlesData::kModes - 1);
    const int start = CGPuzzlesDataMgr::Instance()->GetPuzzleData(package)->Table(mode).StartPicture();
    choice.SetLevel(std::clamp(start, 1, CPuzzleData::kPictures));
    ShowScene(CSceneMgr::kLevels, 0);
    Analytics::Event("package", package.name, package.version);
}

void CPackageScene::OnPackageRemoved(CPackageNode* tile)
{
    auto it = std::find(m_tiles.begin(), m_tiles.end(), tile);
    // A tile that is no longer listed is ignored, so a repeated call does not lower the count
    // twice.
    if (it == m_tiles.end()) return;
    if (m_packageTiles > 0) --m_packageTiles;
    m_tiles.erase(it);
    // The tile is hidden and stays a child of the layer, because this runs inside its own
    // OnRemoveAnswer, which still reads its package.
    tile->setVisible(false);
    Layout();
    // One package less can shorten the scroll range, so the layer may have to come back.
    ClampScroll();
}
