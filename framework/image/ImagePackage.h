// CImagePackage: one picture atlas, a fixed-size pixel buffer filled by shelf packing
// and shown through one texture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/events/CEventListener.h"
#include "framework/image/ImagePackageInterface.h"

class CImage;

namespace ve {
class Texture2D;
}  // namespace ve

// Pictures are placed left to right in rows (shelves), touching each other; a
// picture that no longer fits in the row starts a new row below the tallest picture
// of the row. The texture is made from the whole buffer when a sprite is first asked
// for, dropped when a picture is added (sprites made before keep theirs), and filled
// again from the buffer when the rendering context is re-created (event 256, not
// consumed). Main thread only.
class CImagePackage : public ImagePackageInterface {
public:
    // Codes of the last refused Add that set one; a later success does not clear it.
    enum Error : uint8_t {
        kErrorNone = 0,
        kErrorFull = 1,   // no room left: open another atlas
        kErrorLoad = 2,   // the picture did not load
        kErrorScale = 4,  // resampling the picture failed
    };

    // Where a picture sits in the atlas: pixels, top-left origin.
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // width and height are raised to the next multiple of 8; alpha picks RGBA (4
    // bytes a pixel) over RGB (3 bytes a pixel).
    CImagePackage(int width, int height, bool alpha);
    CImagePackage(const CImagePackage&) = delete;
    CImagePackage& operator=(const CImagePackage&) = delete;
    ~CImagePackage() override;

    // A key (or name) already present returns true at once. A picture that does not
    // load sets kErrorLoad; one that does not fit, kErrorFull (see AddImage).
    bool Add(CFilePackage* package, const std::string& name, const std::string& key) override;
    bool Add(const std::string& file, const std::string& key) override;
    // As above; a picture of another size is first resampled to width x height
    // (failure: kErrorScale).
    bool Add(const std::string& file, int width, int height, const std::string& key) override;

    // Places a loaded picture under the key (an existing key keeps its first place).
    // Refused (false) without an error code when the picture is not in the atlas's
    // format (32 bits a pixel for RGBA, 24 for RGB) or is larger than the whole atlas;
    // refused with kErrorFull when it does not fit in the room left.
    bool AddImage(const std::string& key, const CImage* image);

    // Null for a key not present, or when the texture cannot be made.
    ve::Sprite* CreateSprite(const std::string& key) override;
    bool IsExist(const std::string& key) const override;
    // The place of the key's picture; false when the key is not present.
    bool GetPlace(const std::string& key, Place& out) const;

    // Drops the texture, every entry and the packing cursor; the buffer stays.
    void Reset();
    // True while the packing cursor is at (0, 0).
    bool IsEmpty() const { return m_x == 0 && m_y == 0; }
    // The number of entries.
    size_t Size() const { return m_entries.size(); }

    uint8_t GetLastError() const { return m_lastError; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasAlpha() const { return m_alpha; }

private:
    static std::string KeyOf(const std::string& name, const std::string& key) { return key.empty() ? name : key; }
    int BytesPerPixel() const { return m_alpha ? 4 : 3; }
    void DropTexture();
    void OnRendererRecreated();

    uint8_t m_lastError = kErrorNone;
    int m_width;
    int m_height;
    bool m_alpha;
    int m_x = 0;
    int m_y = 0;
    int m_rowHeight = 0;
    std::vector<unsigned char> m_pixels;
    ve::Texture2D* m_texture = nullptr;
    std::map<std::string, Place> m_entries;
    Korvo::CEventListener m_recreated;
};
