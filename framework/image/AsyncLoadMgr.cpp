/*
 * Starts picture loads on the texture cache and finishes each in a callback that adds frames,
 * raises a count or calls the caller back.
 */
#include "framework/image/AsyncLoadMgr.h"

#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"

void CAsyncLoadMgr::LoadSheet(const std::string& plist, const std::string& picture, const std::function<void()>& done)
{
    // The names and done are captured by value because the load may finish after this call has
    // returned.
    ve::TextureCache::getInstance()->addImageAsync(picture, [plist, done](ve::Texture2D* texture) {
        // Frames without their picture would show nothing: a failed load adds none.
        if (texture) ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
        done();
    });
}

int CAsyncLoadMgr::AddPlist(const std::string& plist, const std::string& picture)
{
    // The total rises before the load starts, so the completed count cannot pass it.
    ++m_totalCount;
    // Capturing this relies on the singleton never being destroyed.
    LoadSheet(plist, picture, [this] { ++m_completeCount; });
    return m_totalCount;
}

void CAsyncLoadMgr::AddPlist(const std::string& plist, const std::string& picture, const PlistCallback& callback)
{
    LoadSheet(plist, picture, [plist, picture, callback] {
        if (callback) callback(plist, picture);
    });
}

int CAsyncLoadMgr::AddImage(const std::string& picture)
{
    ++m_totalCount;
    // A null texture counts as finished too.
    ve::TextureCache::getInstance()->addImageAsync(picture, [this](ve::Texture2D*) { ++m_completeCount; });
    return m_totalCount;
}

void CAsyncLoadMgr::AddImage(const std::string& picture, const ImageCallback& callback)
{
    ve::TextureCache::getInstance()->addImageAsync(picture, [callback](ve::Texture2D* texture) {
        if (callback) callback(texture);
    });
}
