// CImage: a picture held in memory, loaded from a file (or its ".cpt" twin), a
// resource-package entry or raw pixels; copied, cut and resampled; turned into a
// texture or sprites.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/io/Image.h"
#include "framework/events/CEventListener.h"

class CFilePackage;

namespace ve {
class Sprite;
class Texture2D;
}  // namespace ve

// Pixels are RGB (3 bytes a pixel) or RGBA (4 bytes a pixel, red first), rows top to
// bottom without gaps; every operation keeps the format of its source.
//
// The texture is made from the pixels on first request and held by the image. When
// the rendering context is re-created (framework event 256) the same texture is
// filled again from the pixels, so sprites made from it stay valid; the event is not
// consumed. Replacing the pixels (a load, Copy or Scale that succeeds) drops the
// texture, so the next one shows the new pixels (sprites made before keep the old).
//
// Every load that fails returns false and leaves the image as it was; factories
// return null. Main thread only.
class CImage : public ve::Image {
public:
    CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    // Releases the texture and leaves event 256.
    ~CImage() override;

    // Reads the file through the engine's file utilities when it exists under this
    // name, else its ".cpt" form (deciphered by the engine's read hook), and decodes
    // it. alpha, maxWidth, maxHeight (0 = none: a cut, not a scale) and orientation
    // (Exif 3, 6, 8) act on JPEG only. False for a missing or empty file or data that
    // does not decode.
    bool Load(const std::string& fileName, bool alpha = false, int maxWidth = 0, int maxHeight = 0,
              int orientation = 0);
    // Decodes picture bytes held in memory, with the same options. False for null
    // bytes, length 0 or data that does not decode.
    bool LoadImageData(const unsigned char* bytes, size_t length, bool alpha = false, int maxWidth = 0,
                       int maxHeight = 0, int orientation = 0);
    // Decodes an entry of a resource package (orientation 0). False for no package,
    // no such entry, an empty entry or data that does not decode.
    bool Load(CFilePackage* package, const std::string& entryName, bool alpha = false, int maxWidth = 0,
              int maxHeight = 0);
    // Takes raw pixels: bytesPerPixel 4 (RGBA) or 3 (RGB), width x height of them.
    // False for another pixel size, sizes that are not positive or null pixels.
    bool Load(const unsigned char* pixels, int bytesPerPixel, int width, int height);

    // Makes this image a copy of the other's pixels, size and format. False for a
    // null or empty other.
    bool Copy(const CImage* other);
    // Makes this image the other resampled to width x height (two-pass Hamming
    // filter). False for a null or empty other or a size that is not positive.
    bool Scale(const CImage* other, int width, int height);
    // A new image: this one resampled to width x height; null on failure.
    std::unique_ptr<CImage> Scale(int width, int height) const;
    // A new image: the width x height rectangle whose top-left pixel is (x, y);
    // null when the rectangle is empty or does not lie inside the picture.
    std::unique_ptr<CImage> Cut(int x, int y, int width, int height) const;

    // Copies a file's bytes unchanged: reads the source whole through the engine's
    // file utilities (search paths apply and a ".cpt" source arrives deciphered) and
    // writes them to the target path (replaced whole, never left half-written). True
    // when data was read and written.
    static bool CopyImage(const char* source, const char* target);

    // The texture of the pixels, made on first call and held by the image; null for
    // an empty image. Not retained for the caller.
    ve::Texture2D* GetTexture();
    // A new (autoreleased) sprite showing the whole texture, or null without texture.
    ve::Sprite* CreateSprite();
    // A new sprite showing the rectangle of the texture (pixels, top-left origin,
    // not rotated), or null without texture.
    ve::Sprite* CreateSprite(const ve::Rect& rect);

private:
    // A successful load: the old texture no longer shows these pixels.
    void DropTexture();
    void OnRendererRecreated();

    ve::Texture2D* m_texture = nullptr;
    Korvo::CEventListener m_recreated;
};
