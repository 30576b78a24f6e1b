/*
 * Runs a scrolling grid whose entries are made on demand. InitGrid has to come before touches and
 * ValidateBoard, since it makes the layer they move and fills the build list and the picture
 * queue. Dragging only moves the layer; the end of the touch makes ValidateBoard build what the
 * new position asks for and clamp the layer. The derived class makes the nodes in BuildEntry and
 * reports progress through BuiltCount, while m_laidOut holds the next free slot.
 */
#include "screens/CPackageGridScene.h"

#include <algorithm>

#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "shell/ChooseBackground.h"

CPackageGridScene::CPackageGridScene(CSceneCallBack* callback, CPackageGridLayout::Columns columns, int topInset)
    : CBaseScene(callback, ChooseBackground(), true, true, false),
      m_layout(CPackageGridLayout::ForScreen(columns, topInset))
{
}

void CPackageGridScene::InitGrid(const std::list<PackageInfo>& entries)
{
    m_grid = ve::Node::create();
    m_grid->setPosition(ve::Vec2(0.0f, 0.0f));
    addChild(m_grid, 0);
    if (IsFixRatio()) Help::FixRatio(m_grid);
    m_laidOut = 0;
    m_toBuild = entries;
    for (const PackageInfo& entry : entries) {
        // Inner entries are left out because EntryPicture takes theirs from the sprite frame
        // cache.
        if (!entry.IsInner()) m_atlases.Queue(entry.GetInfoImage());
    }
}

void CPackageGridScene::AddTopBand()
{
    ve::Sprite* background = GetBackground();
    ve::Texture2D* texture = background ? background->getTexture() : nullptr;
    if (!texture) return;
    const ve::Vec2 centre = Globaldef::PosCenter();
    const float height = static_cast<float>(m_layout.TopBarHeight());
    ve::Sprite* band = ve::Sprite::createWithTexture(texture, ve::Rect(0.0f, 0.0f, 2.0f * centre.x, height));
    // With a screen height of 640 and a bar of 60 the centre is at 609, so the band covers 579 to
    // 639.
    band->setPosition(ve::Vec2(centre.x, 2.0f * centre.y - 1.0f - height / 2.0f));
    addChild(band, 0);
    if (IsFixRatio()) Help::FixRatio(band);
}

ve::Sprite* CPackageGridScene::EntryPicture(const PackageInfo& entry)
{
    if (entry.IsInner()) {
        ve::SpriteFrame* frame = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(entry.GetInfoImage());
        return frame ? ve::Sprite::createWithSpriteFrame(frame) : nullptr;
    }
    return m_atlases.CreateSprite(entry.GetInfoImage());
}

bool CPackageGridScene::LoadImage() { return m_atlases.LoadNext(); }

void CPackageGridScene::AddToGrid(ve::Node* node, bool place)
{
    Help::FixRatio(node);
    m_grid->addChild(node);
    if (place) PlaceNext(node);
}

void CPackageGridScene::PlaceNext(ve::Node* node)
{
    node->setPosition(m_layout.SlotPosition(m_laidOut));
    ++m_laidOut;
}

void CPackageGridScene::DropEntryToBuild(const std::string& name)
{
    auto it = std::find_if(m_toBuild.begin(), m_toBuild.end(),
                           [&name](const PackageInfo& entry) { return entry.name == name; });
    if (it != m_toBuild.end()) m_toBuild.erase(it);
}

void CPackageGridScene::ValidateBoard()
{
    float y = std::max(m_grid->getPosition().y, 0.0f);
    // The list shrinks on each pass, so the loop ends even if BuildEntry never raises BuiltCount.
    while (BuiltCount() < m_layout.BuildTarget(y) && !m_toBuild.empty()) {
        const PackageInfo entry = m_toBuild.front();
        BuildEntry(entry);
        // Building may not touch the list; the entry goes whether a node came of it or not.
        m_toBuild.pop_front();
    }
    // The bound is taken after building because it grows with the slots just filled.
    y = std::min(y, m_layout.ScrollBound(m_laidOut));
    m_grid->setPosition(ve::Vec2(m_grid->getPosition().x, y));
}

bool CPackageGridScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    if (!CanScroll()) return false;
    m_touch.Beg(0, touch, false);
    m_layerStart = m_grid->getPosition();
    return true;
}

void CPackageGridScene::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.Record(touch)) return;
    // The offset is measured from where the drag began, not added up per event; the layer may
    // leave its bounds until the touch ends.
    m_grid->setPosition(ve::Vec2(m_layerStart.x, m_layerStart.y + m_touch.GetCurrent().y - m_touch.GetBegin().y));
}

void CPackageGridScene::onTouchEnded(ve::Touch* touch, ve::Event*) { EndTouch(touch, true); }

void CPackageGridScene::onTouchCancelled(ve::Touch* touch, ve::Event*) { EndTouch(touch, false); }

void CPackageGridScene::EndTouch(ve::Touch* touch, bool finished)
{
    if (!m_touch.End(touch)) return;
    ValidateBoard();
    // This follows a long drag as well as a tap; an override that wants taps only has to compare
    // the points in GetTouchRecord.
    if (finished) OnTouchFinished();
}
