/*
 * Loads pictures into textures and keeps one per key, the key being the full path when the name
 * resolves. addImage decodes at once; addImageAsync notes the callback in _pending and queues a
 * job for the loader thread, whose result goes to finishAsync on the main thread, where the
 * texture is made and the waiters are answered. The loader thread works on its queue and its own
 * picture and leaves the cache's maps alone. The texture map keeps the creation reference, so
 * callers get plain pointers and must retain what they want to outlast a removal.
 */
#include "engine/io/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/io/Texture2D.h"

namespace ve {

namespace {
TextureCache* g_instance = nullptr;

void postToMainThread(std::function<void()> fn)
{
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}
}  // namespace

// The loader thread: decodes pictures in request order and hands each result to the
// main thread. Only the queue is shared, under the mutex.
struct TextureCache::Loader {
    struct Job {
        std::string path;
        std::string key;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool quit = false;
    std::thread thread;

    void run(std::weak_ptr<TextureCache*> owner)
    {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The predicate covers a job queued before the wait began as well as wake-ups
                // without cause.
                wake.wait(lock, [this] { return quit || !jobs.empty(); });
                if (quit) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Decoding runs with the mutex released, so addImageAsync can queue more meanwhile.
            auto image = std::make_unique<Image>();
            if (!image->initWithImageFile(job.path)) image.reset();
            // std::function needs a copyable callable: carry the picture in a shared_ptr.
            std::shared_ptr<Image> result(std::move(image));
            postToMainThread([owner, key = job.key, result]() mutable {
                // The loader thread carries the weak pointer without looking through it; the cache
                // is reached here, on the main thread.
                auto self = owner.lock();
                if (!self) return;  // the cache went away; it already answered the waiters
                std::unique_ptr<Image> picture;
                if (result) picture = std::make_unique<Image>(std::move(*result));
                (*self)->finishAsync(key, std::move(picture));
            });
        }
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
            jobs.clear();
        }
        wake.notify_all();
        // Joining waits for a picture that is being decoded; after it no more results are posted.
        if (thread.joinable()) thread.join();
    }
};

TextureCache* TextureCache::getInstance()
{
    if (!g_instance) {
        g_instance = new TextureCache();
        // A director reset empties the engine: the cache goes with it (once registered,
        // the listener stays for every later instance).
        static const int resetListener =
            Director::getInstance()->addResetListener([] { TextureCache::destroyInstance(); });
        (void)resetListener;
    }
    return g_instance;
}

void TextureCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The shared pointer holds the address of the cache without owning it. Its lifetime follows the
// cache's, so weak copies show whether the cache still exists.
TextureCache::TextureCache() : _self(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache()
{
    // Dropped first, so that a result posted while the thread is being stopped finds no cache to
    // call.
    _self.reset();
    if (_loader) _loader->stop();
    // Every async caller is promised an answer: loads cut short report no texture.
    for (auto& entry : _pending) {
        for (auto& callback : entry.second) {
            // The posted function holds the callback and nothing of the cache, so it can run after
            // the destructor.
            if (callback) postToMainThread([cb = std::move(callback)] { cb(nullptr); });
        }
    }
    _pending.clear();
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& fileName) const
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(fileName);
    // A name that does not resolve is its own key.
    return full.empty() ? fileName : full;
}

// The key must not be in _textures yet: the assignment below would overwrite the old pointer
// without releasing it. Both addImage overloads and finishAsync look the key up first.
Texture2D* TextureCache::insert(const std::string& key, const Image& image, bool fromFile)
{
    auto* texture = new Texture2D();
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    if (fromFile) {
        // The file is read again rather than its pixels kept beside the texels.
        texture->setRefill([key](Texture2D& t) {
            Image again;
            if (!again.initWithImageFile(key) || !t.initWithImage(&again)) {
                log("texture cache: %s could not be read again; its texture keeps what it had", key.c_str());
            }
        });
    } else {
        // A picture given in memory has no file to come back from: keep its pixels.
        auto kept = std::make_shared<Image>(image);
        texture->setRefill([kept](Texture2D& t) { t.initWithImage(kept.get()); });
    }
    texture->setCacheKey(key);
    _textures[key] = texture;  // the cache keeps the creation reference
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& fileName)
{
    if (fileName.empty()) return nullptr;
    const std::string key = keyFor(fileName);
    if (Texture2D* found = getTextureForKey(key)) return found;
    Image image;
    if (!image.initWithImageFile(key)) return nullptr;
    return insert(key, image, true);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key)
{
    // A key in use wins: its texture is returned even if image is null or another picture.
    if (Texture2D* found = getTextureForKey(key)) return found;
    if (!image || image->isEmpty()) return nullptr;
    return insert(key, *image, false);
}

void TextureCache::addImageAsync(const std::string& fileName, Callback callback)
{
    const std::string key = fileName.empty() ? fileName : keyFor(fileName);
    if (Texture2D* found = fileName.empty() ? nullptr : getTextureForKey(key)) {
        found->retain();  // keep it alive until the callback has seen it
        postToMainThread([found, cb = std::move(callback)] {
            if (cb) cb(found);
            found->release();
        });
        return;
    }
    auto waiting = _pending.find(key);
    if (waiting != _pending.end()) {
        // Later requests for a key being loaded join its waiters: three calls make one job and
        // three callbacks.
        waiting->second.push_back(std::move(callback));
        return;
    }
    _pending[key].push_back(std::move(callback));
    if (!_loader) {
        _loader = std::make_shared<Loader>();
        // The thread gets a plain pointer, which stays valid because the cache's destructor joins
        // the thread before it lets the loader go.
        Loader* loader = _loader.get();
        std::weak_ptr<TextureCache*> owner = _self;
        _loader->thread = std::thread([loader, owner] { loader->run(owner); });
    }
    {
        std::lock_guard<std::mutex> lock(_loader->mutex);
        _loader->jobs.push_back(Loader::Job{key, key});
    }
    _loader->wake.notify_one();
}

void TextureCache::finishAsync(const std::string& key, std::unique_ptr<Image> image)
{
    std::vector<Callback> callbacks;
    auto waiting = _pending.find(key);
    if (waiting != _pending.end()) {
        // Taken out and erased before the calls, because a callback may ask for the same key again
        // and change _pending.
        callbacks = std::move(waiting->second);
        _pending.erase(waiting);
    }
    Texture2D* texture = nullptr;
    if (image) {
        // addImage may have loaded the key while the thread was decoding; that texture is kept and
        // the new picture dropped.
        texture = getTextureForKey(key);
        if (!texture) texture = insert(key, *image, true);
    }
    if (texture) texture->retain();  // a callback may empty the cache
    for (auto& callback : callbacks) {
        if (callback) callback(texture);
    }
    if (texture) texture->release();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    // Also accept the name as the caller knows it.
    if (key.empty()) return nullptr;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty() || full == key) return nullptr;
    it = _textures.find(full);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means that the cache alone holds the texture, so the release destroys it.
        if (it->second->getReferenceCount() == 1) {
            it->second->setCacheKey("");
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            // The key is cleared first, since the release may destroy the texture. One that others
            // still hold lives on with an empty key.
            texture->setCacheKey("");
            _textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) { removeTexture(getTextureForKey(key)); }

void TextureCache::removeAllTextures()
{
    // The releases run on a local map, so code they reach finds the cache already empty.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) {
        entry.second->setCacheKey("");
        entry.second->release();
    }
}

}  // namespace ve
