#include "screens/CThumbnailAtlases.h"

#include <algorithm>

#include "framework/image/ImagePackage.h"

CThumbnailAtlases::CThumbnailAtlases(int width, int height) : m_width(width), m_height(height) {}

CThumbnailAtlases::~CThumbnailAtlases() = default;

void CThumbnailAtlases::Queue(const std::string& path) { m_pending.push_back(path); }

CImagePackage* CThumbnailAtlases::Holder(const std::string& path) const
{
    for (const auto& atlas : m_atlases) {
        if (atlas->IsExist(path)) return atlas.get();
    }
    return nullptr;
}

bool CThumbnailAtlases::IsPending(const std::string& path) const
{
    return std::find(m_pending.begin(), m_pending.end(), path) != m_pending.end();
}

ve::Sprite* CThumbnailAtlases::CreateSprite(const std::string& path)
{
    CImagePackage* holder = Holder(path);
    // A failed or unknown key would otherwise pack the whole rest of the queue.
    while (!holder && !HasFailed(path) && IsPending(path)) {
        if (!LoadNext()) break;
        holder = Holder(path);
    }
    return holder ? holder->CreateSprite(path) : nullptr;
}

bool CThumbnailAtlases::LoadNext()
{
    if (m_pending.empty()) return false;
    auto atlas = std::make_shared<CImagePackage>(m_width, m_height, false);
    while (!m_pending.empty()) {
        const std::string path = m_pending.front();
        if (Holder(path) || HasFailed(path)) {  // a repeated entry of the list
            m_pending.pop_front();
            continue;
        }
        if (!atlas->Add(path, path)) {
            if (atlas->Size() > 0) break;  // full: the picture opens the next atlas
            m_failed.insert(path);         // refused by an empty atlas: the picture is bad
        }
        m_pending.pop_front();
    }
    if (atlas->Size() == 0) return false;
    m_atlases.push_back(atlas);
    return true;
}
