/*
 * Fills a pixel buffer from files, package entries, raw memory or another image, and makes a
 * texture from it on demand. The encoded loads meet in LoadImageData, and the methods that replace
 * pixels share one order: check the input, replace the pixels, then drop the old texture.
 * GetTexture later builds a new one from the current pixels, and both CreateSprite forms go
 * through it. The pixels stay in memory after the upload because OnRendererRecreated needs them.
 */
#include "framework/image/Image.h"
#include "framework/events/EventTypes.h"

#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/image/Resampler.h"

namespace {

using Korvo::kEventRendererRecreated;

}  // namespace

CImage::CImage() : m_recreated(kEventRendererRecreated)
{
    m_recreated.Join([this](unsigned, void*) {
        OnRendererRecreated();
        return false;  // every other listener needs the event too
    });
}

CImage::~CImage()
{
    // The listener's callback holds this, so it leaves before the texture goes.
    m_recreated.Leave();
    DropTexture();
}

void CImage::DropTexture()
{
    if (m_texture) {
        // Gives back the reference that GetTexture took; the pointer is cleared so that the next
        // GetTexture builds anew.
        m_texture->release();
        m_texture = nullptr;
    }
}

void CImage::OnRendererRecreated()
{
    // Without a texture there is nothing to refill: GetTexture will build one from the pixels when
    // asked.
    if (m_texture && !isEmpty()) {
        m_texture->initWithData(getData(), getDataLen(), getPixelFormat(), getWidth(), getHeight());
    }
}

bool CImage::Load(const std::string& fileName, bool alpha, int maxWidth, int maxHeight, int orientation)
{
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const std::string name = files->isFileExist(fileName) ? fileName : Help::GetCryptFileName(fileName);
    std::vector<unsigned char> bytes;
    if (!files->getContents(name, bytes) || bytes.empty()) return false;
    return LoadImageData(bytes.data(), bytes.size(), alpha, maxWidth, maxHeight, orientation);
}

bool CImage::LoadImageData(const unsigned char* bytes, size_t length, bool alpha, int maxWidth, int maxHeight,
                           int orientation)
{
    if (!bytes || length == 0) return false;
    if (!initWithImageData(bytes, length, alpha, maxWidth, maxHeight, orientation)) return false;
    // Reached only after decoding succeeded; a failed decode returns above with the old texture
    // still in place.
    DropTexture();
    return true;
}

bool CImage::Load(CFilePackage* package, const std::string& entryName, bool alpha, int maxWidth, int maxHeight)
{
    if (!package) return false;
    const std::vector<unsigned char>* entry = package->Get(entryName);
    if (!entry || entry->empty()) return false;
    return LoadImageData(entry->data(), entry->size(), alpha, maxWidth, maxHeight, 0);
}

bool CImage::Load(const unsigned char* pixels, int bytesPerPixel, int width, int height)
{
    ve::PixelFormat format;
    if (bytesPerPixel == 4) {
        format = ve::PixelFormat::RGBA8888;
    } else if (bytesPerPixel == 3) {
        format = ve::PixelFormat::RGB888;
    } else {
        return false;
    }
    if (!pixels || width <= 0 || height <= 0) return false;
    // Each factor is widened first: 30000 x 30000 x 4 is 3,600,000,000, which a 32-bit int cannot
    // hold.
    const size_t length = size_t(width) * size_t(height) * size_t(bytesPerPixel);
    if (!initWithRawData(pixels, length, width, height, format)) return false;
    DropTexture();
    return true;
}

bool CImage::Copy(const CImage* other)
{
    if (!other || other->isEmpty()) return false;
    // Copying onto itself succeeds without dropping a texture that is still right.
    if (other == this) return true;
    _data = other->_data;
    _width = other->_width;
    _height = other->_height;
    _format = other->_format;
    DropTexture();
    return true;
}

bool CImage::Scale(const CImage* other, int width, int height)
{
    if (!other || other->isEmpty() || width <= 0 || height <= 0) return false;
    // The result goes to a separate buffer, so other may be this image itself.
    std::vector<uint8_t> pixels = Resampler::Resize(other->getData(), ve::bytesPerPixel(other->getPixelFormat()),
                                                    other->getWidth(), other->getHeight(), width, height);
    if (pixels.empty()) return false;
    if (!initWithPixels(std::move(pixels), width, height, other->getPixelFormat())) return false;
    DropTexture();
    return true;
}

std::unique_ptr<CImage> CImage::Scale(int width, int height) const
{
    auto scaled = std::make_unique<CImage>();
    if (!scaled->Scale(this, width, height)) return nullptr;
    return scaled;
}

std::unique_ptr<CImage> CImage::Cut(int x, int y, int width, int height) const
{
    // Subtracting avoids the overflow that x + width could cause. In a picture 100 wide, x = 90
    // allows a width of 10 and refuses 11.
    if (isEmpty() || x < 0 || y < 0 || width <= 0 || height <= 0 || width > _width - x || height > _height - y)
        return nullptr;
    const size_t bpp = size_t(ve::bytesPerPixel(_format));
    const size_t rowBytes = size_t(width) * bpp;
    std::vector<unsigned char> pixels(rowBytes * size_t(height));
    for (int row = 0; row < height; ++row) {
        // In an RGB picture 100 pixels wide, a cut at x = 10, y = 2 starts at byte (2 * 100 + 10)
        // * 3 = 630.
        const unsigned char* from = _data.data() + ((size_t(y) + row) * size_t(_width) + size_t(x)) * bpp;
        std::copy(from, from + rowBytes, pixels.begin() + ptrdiff_t(row * rowBytes));
    }
    auto cut = std::make_unique<CImage>();
    if (!cut->initWithPixels(std::move(pixels), width, height, _format)) return nullptr;
    return cut;
}

bool CImage::CopyImage(const char* source, const char* target)
{
    if (!source || !target || !*target) return false;
    std::vector<unsigned char> bytes;
    // An unreadable or empty source returns here, before the target is touched.
    if (!ve::FileUtils::getInstance()->getContents(source, bytes) || bytes.empty()) return false;
    return Help::WriteFileAtomically(target, bytes.data(), bytes.size());
}

ve::Texture2D* CImage::GetTexture()
{
    if (m_texture) return m_texture;
    if (isEmpty()) return nullptr;
    ve::Texture2D* texture = ve::Texture2D::create();
    if (!texture || !texture->initWithData(getData(), getDataLen(), getPixelFormat(), getWidth(), getHeight()))
        return nullptr;
    // The image takes its own reference only after the upload worked; DropTexture releases it.
    texture->retain();
    m_texture = texture;
    return m_texture;
}

ve::Sprite* CImage::CreateSprite()
{
    ve::Texture2D* texture = GetTexture();
    return texture ? ve::Sprite::createWithTexture(texture) : nullptr;
}

ve::Sprite* CImage::CreateSprite(const ve::Rect& rect)
{
    ve::Texture2D* texture = GetTexture();
    return texture ? ve::Sprite::createWithTexture(texture, rect, false) : nullptr;
}
