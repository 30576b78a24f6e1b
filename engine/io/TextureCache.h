#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ve {

class Image;
class Texture2D;

/// Textures by file name, each loaded once and shared. The cache holds one reference
/// to every texture in it. After the renderer is re-created a cached texture reads its
/// file again (a picture given in memory keeps its pixels for that).
///
/// Keys are the resolved full path (FileUtils::fullPathForFilename) of the name, or the
/// name itself when it does not resolve. Pictures are read through FileUtils::getContents,
/// so the read hook (which deciphers ".cpt" names) applies.
///
/// Main thread only, except where a call says otherwise.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    /// Stops the loader thread and releases every texture the cache holds. Callbacks of
    /// loads still in flight are still called (on the main thread), with their texture
    /// or null, but the textures no longer enter a cache.
    static void destroyInstance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The cached texture of the file, loading and decoding it now when it is not
    /// cached. Null when the file is missing or does not decode. Not retained for the
    /// caller (the cache holds it).
    Texture2D* addImage(const std::string& fileName);

    /// Makes (or finds) the texture cached under `key` from a decoded picture. Null for
    /// an empty picture.
    Texture2D* addImage(const Image* image, const std::string& key);

    /// Loads the file on the loader thread and calls `callback` on the main thread
    /// (through Scheduler::performFunctionInMainThread, at the start of a later frame)
    /// with the texture, or with null when the file is missing or damaged. The callback
    /// is always called exactly once, also when the texture is already cached. Several
    /// loads of one file in flight share one decode.
    void addImageAsync(const std::string& fileName, Callback callback);

    /// The texture cached under the key (a resolved path or the name as given), or null.
    Texture2D* getTextureForKey(const std::string& key) const;

    /// Releases the textures nobody else holds (reference count 1).
    void removeUnusedTextures();
    /// Drops the texture from the cache (its other holders keep it alive).
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops every texture from the cache.
    void removeAllTextures();

    /// Number of cached textures.
    size_t getTextureCount() const { return _textures.size(); }

private:
    struct Loader;

    std::string keyFor(const std::string& fileName) const;
    Texture2D* insert(const std::string& key, const Image& image, bool fromFile);
    void finishAsync(const std::string& key, std::unique_ptr<Image> image);

    std::map<std::string, Texture2D*> _textures;
    // Callbacks waiting for a key being loaded on the loader thread.
    std::map<std::string, std::vector<Callback>> _pending;
    std::shared_ptr<Loader> _loader;
    // Expires when the cache goes away; main-thread completions check it first.
    std::shared_ptr<TextureCache*> _self;
};

}  // namespace ve
