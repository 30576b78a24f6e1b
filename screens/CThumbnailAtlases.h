// CThumbnailAtlases: the entry pictures of a package grid (the shop, the trash),
// packed into RGB atlases one batch at a time, only as far as entry nodes ask
// for them.
//
// An atlas that refuses a picture while it already holds some is full: the
// picture waits for the next atlas. An empty atlas that refuses a picture means
// the picture itself is bad (missing, unreadable, larger than an atlas): it is
// dropped and its key remembered, so asking for it again loads nothing more.
//
// Main thread only.
#pragma once

#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CImagePackage;

namespace ve {
class Sprite;
}

class CThumbnailAtlases {
public:
    static constexpr int kAtlasSize = 1024;

    // Atlases of width x height pixels without alpha.
    explicit CThumbnailAtlases(int width = kAtlasSize, int height = kAtlasSize);
    ~CThumbnailAtlases();
    CThumbnailAtlases(const CThumbnailAtlases&) = delete;
    CThumbnailAtlases& operator=(const CThumbnailAtlases&) = delete;

    // Appends a picture file to be packed; its path is its key.
    void Queue(const std::string& path);

    // A new autoreleased sprite of the picture, packing further batches while no
    // atlas holds it; null when it failed or was never queued.
    ve::Sprite* CreateSprite(const std::string& path);

    // Packs the next batch into a new atlas, from the front of the queue until
    // the atlas is full. True when the atlas holds at least one picture (it is
    // kept); false when the queue was empty or gave only bad pictures.
    bool LoadNext();

    size_t AtlasCount() const { return m_atlases.size(); }
    size_t PendingCount() const { return m_pending.size(); }
    bool HasFailed(const std::string& path) const { return m_failed.count(path) != 0; }

private:
    CImagePackage* Holder(const std::string& path) const;
    bool IsPending(const std::string& path) const;

    int m_width;
    int m_height;
    std::list<std::string> m_pending;
    std::vector<std::shared_ptr<CImagePackage>> m_atlases;
    std::set<std::string> m_failed;
};
