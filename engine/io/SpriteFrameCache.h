#pragma once

#include <map>
#include <set>
#include <string>

namespace ve {

class SpriteFrame;
class Texture2D;

/// Sprite frames by name, mostly added a sheet at a time from an XML property list:
/// a dict whose "frames" dict maps each frame name to a dict with "frame"
/// ("{{x,y},{w,h}}"), "offset" ("{x,y}"), "rotated" (true/false) and "sourceSize"
/// ("{w,h}"), or the older keys "textureRect", "spriteOffset", "textureRotated" and
/// "spriteSourceSize"; and whose "metadata" dict names the sheet picture under
/// "textureFileName". The cache holds one reference to each frame. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    /// Releases every frame and the cache itself.
    static void destroyInstance();

    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Reads the property list through FileUtils (so the read hook applies) and adds
    /// its frames with the texture named in its metadata (looked up beside the list
    /// when it has no folder of its own), or, without one, the list's name with its
    /// extension replaced by ".png". A sheet already added is not read again. Returns
    /// false when the list is missing or unparsable or the texture does not load.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same with the texture given (metadata ignored). False for a null texture.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// The same with the texture loaded through the texture cache from `textureFileName`.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    /// Adds the frames of property-list text (not a file) with the texture; `sheetName`
    /// groups them for removeSpriteFramesFromFile ("" for none).
    bool addSpriteFramesWithFileContent(const std::string& plistText, Texture2D* texture,
                                        const std::string& sheetName = "");

    /// Adds (or replaces) one frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of that name, or null. Not retained for the caller.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Whether the sheet's frames were added (and not removed since).
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames the sheet added (the list itself is not read again).
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Releases the frames nobody else holds (reference count 1).
    void removeUnusedSpriteFrames();
    /// Removes every frame.
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    std::map<std::string, SpriteFrame*> _frames;
    std::map<std::string, std::set<std::string>> _sheets;  // sheet -> frame names it added
};

}  // namespace ve
