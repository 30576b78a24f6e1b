// Sheet property lists made of arbitrary text, added to the frame cache with a small
// texture: frames with any rectangles, offsets and sizes must not crash the cache.
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Builds one frame entry, with olderKeys choosing between two sets of key names for the same four
// values. The strings go in unescaped, so they must already be valid XML text.
std::string Frame(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                  const std::string& source, bool olderKeys)
{
    const char* k[4] = {"frame", "offset", "rotated", "sourceSize"};
    const char* old[4] = {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};
    const char** keys = olderKeys ? old : k;
    return "<key>" + name + "</key><dict><key>" + keys[0] + "</key><string>" + rect + "</string><key>" + keys[1] +
           "</key><string>" + offset + "</string><key>" + keys[2] + "</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>" + keys[3] + "</key><string>" + source + "</string></dict>";
}

std::string Sheet(const std::string& frames)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>sheet.png</string></dict></dict></plist>\n";
}

}  // namespace

std::vector<std::string> FuzzSeeds()
{
    // The third sheet mixes both key sets, and the last has a negative origin, a huge width and
    // offsets that are not finite numbers.
    return {
        Sheet(""),
        Sheet(Frame("a.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}", false)),
        Sheet(Frame("b-1.png", "{{2,3},{10,6}}", "{1,-1}", true, "{12,8}", false) +
              Frame("b-2.png", "{{0,0},{16,16}}", "{0,0}", false, "{16,16}", true)),
        Sheet(Frame("c.png", "{{-5,90000},{1e30,-3}}", "{nan,inf}", true, "{0,0}", false)),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once and shared by all runs; retain gives the static pointer its own reference, so
    // dropping the frames does not free the texture. The pixels take 16 * 16 * 4 = 1024 bytes.
    static ve::Texture2D* texture = [] {
        ve::Texture2D* t = ve::Texture2D::create();
        std::vector<unsigned char> px(16 * 16 * 4, 200);
        t->initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, 16, 16);
        t->retain();
        return t;
    }();
    ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
    // The input has no terminator and may hold zero bytes, so the length is passed along.
    const std::string text(reinterpret_cast<const char*>(data), size);
    cache->addSpriteFramesWithFileContent(text, texture, "fuzz.plist");
    // The name must match the one given when adding. The cache outlives this call, so the frames
    // are removed by file and then all together, to keep one input from affecting the next.
    cache->removeSpriteFramesFromFile("fuzz.plist");
    cache->removeSpriteFrames();
    return 0;
}
