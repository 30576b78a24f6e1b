/*
 * Packs pictures into one pixel buffer and cuts sprites out of a texture made from it. The Add
 * forms differ in how they load a CImage and whether they resize it; AddLoaded runs the common
 * steps, and AddImage finds the place and copies the rows. The cursor (m_x, m_y) marks where the
 * next picture is tried first, and m_rowHeight holds the height of the current row. CreateSprite
 * builds the texture on demand, so several adds in a row cost one upload.
 */
#include "framework/image/ImagePackage.h"
#include "framework/events/EventTypes.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/io/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "framework/image/Image.h"

namespace {

using Korvo::kEventRendererRecreated;

// 100 becomes (107 / 8) * 8 = 104, and 104 stays as it is. Zero and negative sizes give 0, hence
// an empty buffer.
int RoundUpTo8(int size) { return size <= 0 ? 0 : (size + 7) / 8 * 8; }

}  // namespace

// The buffer size reads m_width, m_height and m_alpha, so these must stay declared before m_pixels
// in the class. 100 x 50 with alpha gives 104 x 56 x 4 = 23,296 bytes.
CImagePackage::CImagePackage(int width, int height, bool alpha)
    : m_width(RoundUpTo8(width)), m_height(RoundUpTo8(height)), m_alpha(alpha),
      m_pixels(size_t(m_width) * size_t(m_height) * size_t(BytesPerPixel())), m_recreated(kEventRendererRecreated)
{
    m_recreated.Join([this](unsigned, void*) {
        OnRendererRecreated();
        return false;
    });
}

CImagePackage::~CImagePackage()
{
    m_recreated.Leave();
    DropTexture();
}

void CImagePackage::DropTexture()
{
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
}

void CImagePackage::OnRendererRecreated()
{
    if (m_texture) {
        m_texture->initWithData(m_pixels.data(), m_pixels.size(),
                                m_alpha ? ve::PixelFormat::RGBA8888 : ve::PixelFormat::RGB888, m_width, m_height);
    }
}

template <class Load>
bool CImagePackage::AddLoaded(const std::string& key, Load&& load, bool resize, int width, int height)
{
    // Tested before loading, so a repeated key costs no decoding.
    if (IsExist(key)) return true;
    CImage image;
    if (!load(image)) {
        m_lastError = kErrorLoad;
        return false;
    }
    if (!resize || (image.getWidth() == width && image.getHeight() == height)) return AddImage(key, &image);
    std::unique_ptr<CImage> scaled = image.Scale(width, height);
    if (!scaled) {
        m_lastError = kErrorScale;
        return false;
    }
    return AddImage(key, scaled.get());
}

bool CImagePackage::Add(CFilePackage* package, const std::string& name, const std::string& key)
{
    return AddLoaded(KeyOf(name, key), [&](CImage& image) { return image.Load(package, name, m_alpha); });
}

bool CImagePackage::Add(const std::string& file, const std::string& key)
{
    return AddLoaded(KeyOf(file, key), [&](CImage& image) { return image.Load(file, m_alpha); });
}

bool CImagePackage::Add(const std::string& file, int width, int height, const std::string& key)
{
    return AddLoaded(
        KeyOf(file, key), [&](CImage& image) { return image.Load(file, m_alpha); }, true, width, height);
}

bool CImagePackage::AddImage(const std::string& key, const CImage* image)
{
    if (!image || image->isEmpty() || image->getBitsPerPixel() != BytesPerPixel() * 8) return false;
    const int w = image->getWidth();
    const int h = image->getHeight();
    // Larger than a whole atlas: no other atlas of this size would take it either.
    if (w > m_width || h > m_height) return false;

    // The position is worked out in copies, so a refused picture leaves the cursor alone and a
    // smaller one may still fit.
    int x = m_x;
    int y = m_y;
    int rowHeight = m_rowHeight;
    // In an atlas 64 wide with the cursor at (40, 0) and a row height of 20, a 30 x 10 picture
    // would end at 70, so it goes to (0, 20) and the row height becomes 10.
    if (x + w > m_width) {
        // A new row below the current one.
        x = 0;
        y += rowHeight;
        rowHeight = h;
    } else {
        rowHeight = std::max(rowHeight, h);
    }
    if (y + h > m_height) {
        // Out of room below, whether in the current row or a new one: the caller
        // opens another atlas.
        m_lastError = kErrorFull;
        return false;
    }
    m_x = x;
    m_y = y;
    m_rowHeight = rowHeight;

    const size_t bpp = size_t(BytesPerPixel());
    const size_t rowBytes = size_t(w) * bpp;
    const unsigned char* from = image->getData();
    for (int row = 0; row < h; ++row) {
        // Copied row by row, since an atlas row is m_width pixels long and a picture row only w.
        std::memcpy(m_pixels.data() + bpp * (size_t(m_width) * size_t(m_y + row) + size_t(m_x)),
                    from + rowBytes * size_t(row), rowBytes);
    }
    m_entries.emplace(key, Place{m_x, m_y, w, h});  // an existing key keeps its place
    m_x += w;
    DropTexture();
    return true;
}

ve::Sprite* CImagePackage::CreateSprite(const std::string& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    if (!m_texture) {
        ve::Texture2D* texture = ve::Texture2D::create();
        if (!texture ||
            !texture->initWithData(m_pixels.data(), m_pixels.size(),
                                   m_alpha ? ve::PixelFormat::RGBA8888 : ve::PixelFormat::RGB888, m_width, m_height))
            return nullptr;
        texture->retain();
        m_texture = texture;
    }
    const Place& p = it->second;
    return ve::Sprite::createWithTexture(m_texture, ve::Rect(float(p.x), float(p.y), float(p.width), float(p.height)),
                                         false);
}

bool CImagePackage::IsExist(const std::string& key) const { return m_entries.count(key) != 0; }

bool CImagePackage::GetPlace(const std::string& key, Place& out) const
{
    auto it = m_entries.find(key);
    // For a missing key, out keeps its old value.
    if (it == m_entries.end()) return false;
    out = it->second;
    return true;
}

// Size, format and m_lastError stay as they were; packing starts again at the top left.
void CImagePackage::Reset()
{
    DropTexture();
    m_entries.clear();
    m_x = 0;
    m_y = 0;
    m_rowHeight = 0;
}
