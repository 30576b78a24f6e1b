#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/io/Image.h"

namespace ve {

/// A picture ready for the software renderer: its texels are kept in memory as
/// premultiplied RGBA8888 (one uint32_t a texel, bytes R, G, B, A in memory order,
/// row 0 at the top), the form the renderer blends fastest.
///
/// A texture keeps no copy of the pixels it was made from: whoever holds them fills
/// it again when the renderer is re-created, either from its own listener (pictures
/// and atlases of the game answer the context event) or through the refill the
/// texture calls then (setRefill: the texture cache reads the file again, labels
/// keep their text pixels). The texture joins the engine's renderer-recreated
/// listeners while alive, so sprites that show it stay valid. Reference-counted;
/// main thread only (the texture loader decodes pictures on its thread but makes
/// their textures on the main thread).
class Texture2D : public Ref {
public:
    /// An empty texture (0 x 0) until one of the init calls fills it; autoreleased.
    static Texture2D* create();

    Texture2D();
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// Fills the texture from a decoded picture (RGB888 or RGBA8888). False for an
    /// empty picture; the texture is then unchanged.
    bool initWithImage(const Image* image);

    /// Fills the texture from raw pixels, `pixelsWide` x `pixelsHigh` in `format`
    /// (RGB888 or RGBA8888, rows top to bottom without gaps, alpha not premultiplied).
    /// False when the sizes are not positive, the format is NONE, data is null or
    /// shorter than the pixels need; the texture is then unchanged. Calling it again
    /// on a texture in use refills the same object (sprites keep showing it).
    bool initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh);

    /// Same as initWithData: refill an existing texture with new pixels.
    bool updateWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh)
    {
        return initWithData(data, dataLen, format, pixelsWide, pixelsHigh);
    }

    /// Fills the texture again from straight RGBA pixels it takes over (one uint32_t a
    /// pixel, bytes R, G, B, A in memory order, rows top to bottom): they are
    /// premultiplied in place and become the texels, so no second buffer is made.
    /// False (the texture unchanged) when the sizes are not positive or the buffer is
    /// shorter than width x height; the buffer is then left as it was.
    bool initWithStraightPixels(std::vector<uint32_t>&& pixels, int pixelsWide, int pixelsHigh);

    /// What fills the texture again after the renderer is re-created: called with the
    /// texture by refill(). Empty (the default) for textures whose owner refills them
    /// itself. The callable must not outlive what it reads; replacing it drops the old.
    using Refill = std::function<void(Texture2D&)>;
    void setRefill(Refill refill) { _refill = std::move(refill); }

    /// Calls the refill, if any (what the engine does for every texture after the
    /// renderer is re-created). Safe on an empty texture.
    void refill();

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    /// The size in pixels as a Size.
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    /// The format of the pixels the texture was made from (NONE while empty).
    PixelFormat getPixelFormat() const { return _format; }
    bool hasAlpha() const { return _format == PixelFormat::RGBA8888; }
    /// True: the texels are stored with premultiplied alpha.
    bool hasPremultipliedAlpha() const { return true; }
    /// True when every texel is fully opaque (lets the renderer copy instead of blend).
    bool isOpaque() const { return _opaque; }
    bool isEmpty() const { return _texels.empty(); }

    /// Premultiplied RGBA texels, row-major, `getPixelsWide()` a row; null while empty.
    const uint32_t* texels() const { return _texels.empty() ? nullptr : _texels.data(); }
    /// Keeps (true) or drops (false, the default) a half-size level beside the texels:
    /// (w + 1) / 2 x (h + 1) / 2 texels, each the rounded mean of a 2 x 2 block of the
    /// premultiplied texels (the blocks of an odd last row or column hold the texels
    /// there are). It is built now and rebuilt whenever the texels are filled. The
    /// renderer samples it for quads drawn so small that a texel covers at most half
    /// a frame pixel along both edges. Main thread.
    void setHalfSizeLevel(bool enabled);
    bool hasHalfSizeLevel() const { return _halfEnabled; }
    /// The half-size level's texels, halfSizeWide() a row; null when there is none.
    const uint32_t* halfSizeTexels() const { return _half.empty() ? nullptr : _half.data(); }
    int halfSizeWide() const { return (_width + 1) / 2; }
    int halfSizeHigh() const { return (_height + 1) / 2; }

    /// Key under which the texture cache holds it ("" when not cached).
    const std::string& getCacheKey() const { return _cacheKey; }
    void setCacheKey(const std::string& key) { _cacheKey = key; }

    /// Counts every filling of any texture's texels (init, update, reload), so the
    /// director can tell whether a picture on screen may have changed. Any thread.
    static uint64_t changeCount();

private:
    // Every filling of the texels ends here: counted for changeCount(), the level rebuilt.
    void texelsChanged();
    void rebuildHalfSizeLevel();

    std::vector<uint32_t> _texels;  // premultiplied, what the renderer reads
    std::vector<uint32_t> _half;    // the half-size level, when _halfEnabled
    bool _halfEnabled = false;
    Refill _refill;
    int _width = 0;
    int _height = 0;
    PixelFormat _format = PixelFormat::NONE;
    bool _opaque = false;
    std::string _cacheKey;
    int _recreatedListener = 0;
};

}  // namespace ve
