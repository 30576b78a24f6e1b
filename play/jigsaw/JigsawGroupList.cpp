/*
 * Keeps the scene's vector and the drawing order of its sprites in step: index 0 is tested first
 * for a touch and drawn last among its z order. Picking a group moves its entry to the front, and
 * joining drops the entry of the absorbed group, so no index or iterator stays valid across these
 * calls.
 */
#include "play/jigsaw/JigsawGroupList.h"

#include <algorithm>

#include "engine/base/Geometry.h"
#include "play/jigsaw/CPlayScene.h"
#include "services/CAudio.h"

namespace Jigsaw {

namespace {

void Sound(const char* file) { CAudio::Instance()->PlaySoundFx(file); }

}  // namespace

void JigsawGroupList::Reorder()
{
    std::stable_sort(m_groups.begin(), m_groups.end());
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) {
        if (it->sprite->getParent()) {
            it->sprite->setLocalZOrder(it->sprite->getLocalZOrder());
        }
    }
}

void JigsawGroupList::Remove(JigsawSprite* piece)
{
    auto it = std::find(m_groups.begin(), m_groups.end(), piece);
    if (it != m_groups.end()) {
        m_groups.erase(it);
    }
}

void JigsawGroupList::MoveToFront(size_t index)
{
    if (index == 0 || index >= m_groups.size()) {
        return;
    }
    // Copied first, since the erase moves the later entries down.
    JigsawSpriteProxy entry = m_groups[index];
    m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(index));
    m_groups.insert(m_groups.begin(), entry);
    // Last among its z order: drawn on top.
    entry.sprite->setLocalZOrder(entry.sprite->getLocalZOrder());
}

JigsawSprite* JigsawGroupList::WhichPiece(const ve::Vec2& point, bool& near, bool wide)
{
    near = false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        JigsawSprite* g = m_groups[i].sprite;
        if (CPlayScene::IsSnapped(g) || !g->isVisible()) {
            continue;
        }
        bool local = false;
        const bool hit = !wide ? g->IsIn(point, local) : g->IsIn2(point);
        // IsIn2 does not set local, so a wide search leaves near false.
        near = near || local;
        if (hit) {
            MoveToFront(i);
            return g;
        }
    }
    return nullptr;
}

void JigsawGroupList::ToFront(JigsawSprite* piece)
{
    auto it = std::find(m_groups.begin(), m_groups.end(), piece);
    if (it != m_groups.end()) {
        MoveToFront(static_cast<size_t>(it - m_groups.begin()));
    }
}

bool JigsawGroupList::Connect(JigsawSprite* piece, bool sound)
{
    if (!piece) {
        return false;
    }
    bool joined = false;
    JigsawSprite* moving = piece;
    // Each pass searches again from the front, because the grown group may fit one that the
    // smaller did not. If A fits only B, and B grown by A fits C, the list A, B, C shrinks to B, C
    // and then to C.
    for (;;) {
        JigsawSprite* into = nullptr;
        for (const JigsawSpriteProxy& g : m_groups) {
            if (g.sprite != moving && g.sprite->isVisible() && g.sprite->Connect(moving)) {
                into = g.sprite;
                break;
            }
        }
        if (!into) {
            return joined;
        }
        if (!joined && sound) {
            Sound(CAudio::kHit);
        }
        joined = true;
        Remove(moving);
        moving = into;
    }
}

}  // namespace Jigsaw
