#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ve {

/// Layout of a picture's pixels: 8 bits a channel, rows top to bottom without gaps.
enum class PixelFormat {
    NONE,      ///< no pixels
    RGB888,    ///< 3 bytes a pixel: red, green, blue
    RGBA8888,  ///< 4 bytes a pixel: red, green, blue, alpha (not premultiplied)
};

/// Bytes a pixel of a format (0 for NONE).
int bytesPerPixel(PixelFormat format);

/// A picture held in memory: decoded from PNG or JPEG bytes, or taken from raw pixels,
/// and saved as PNG or JPEG by the file name's extension.
///
/// A plain object (not reference-counted); copyable. Any thread may use its own Image:
/// the texture loader decodes on its worker thread. Every init call either succeeds
/// and replaces the pixels, or fails and leaves the picture exactly as it was.
class Image {
public:
    /// The encoded file formats the decoder recognises by their leading bytes.
    enum class Format { UNKNOWN, PNG, JPG };

    /// Limits for decoding outside files, whatever their headers claim: a decoded
    /// picture holds at most kMaxPixels pixels (2^25, 128 MiB as RGBA) and at most
    /// 65535 a side; libjpeg's working memory (whole-picture coefficient buffers of
    /// progressive files) stays under kMaxDecoderBytes. A JPEG larger than kMaxPixels
    /// is decoded at the mildest of 1/2, 1/4 and 1/8 that fits, so a large photo
    /// still loads (smaller); a PNG is refused. No buffer is made larger than the
    /// file's bytes can fill: a PNG whose compressed data cannot hold its rows is
    /// refused before its pixels are allocated, and a JPEG's rows are kept only as
    /// they decode.
    static constexpr uint64_t kMaxPixels = uint64_t(1) << 25;
    static constexpr uint64_t kMaxDecoderBytes = uint64_t(384) << 20;

    Image() = default;
    virtual ~Image() = default;
    Image(const Image&) = default;
    Image& operator=(const Image&) = default;
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;

    /// Decodes PNG or JPEG bytes (recognised by their signature, not by a name).
    /// PNG: any colour type and depth becomes RGBA8888 when it has alpha (an alpha
    /// channel or a transparency chunk), else RGB888; the other arguments are ignored.
    /// 16-bit values without a gamma or sRGB chunk are read as sRGB.
    /// JPEG only:
    /// - `alpha`: colour becomes RGBA8888 with alpha 255; a grayscale JPEG then fails.
    ///   Without it the result is RGB888 (a grayscale JPEG is expanded to RGB).
    /// - `maxWidth`/`maxHeight` (0 = no limit): the picture is cut to its top-left
    ///   part (rows below the cut are not decoded), not scaled (unless it is beyond
    ///   kMaxPixels, see above).
    /// - `orientation` (applied after the cut): 3 half turn, 6 quarter turn clockwise,
    ///   8 quarter turn counter-clockwise (6 and 8 swap width and height); any other
    ///   value leaves the picture as it is.
    /// Returns false for null or empty data, an unknown format, or damaged or
    /// truncated data; no partly decoded picture is ever kept.
    bool initWithImageData(const unsigned char* data, size_t dataLen, bool alpha = false, int maxWidth = 0,
                           int maxHeight = 0, int orientation = 0);

    /// Reads the file whole through FileUtils::getContents (so the read hook, which
    /// deciphers ".cpt" names, applies) and decodes it as initWithImageData does.
    /// Returns false when the file is missing, unreadable or does not decode.
    bool initWithImageFile(const std::string& name, bool alpha = false, int maxWidth = 0, int maxHeight = 0,
                           int orientation = 0);

    /// Copies raw pixels of `width` x `height` in `format` (RGB888 or RGBA8888), rows
    /// top to bottom without gaps. Fails (false) when the sizes are not positive, the
    /// format is NONE, `data` is null or `dataLen` is smaller than the pixels need.
    bool initWithRawData(const unsigned char* data, size_t dataLen, int width, int height, PixelFormat format);

    /// Takes the pixel buffer over without copying; same checks as initWithRawData.
    bool initWithPixels(std::vector<unsigned char>&& pixels, int width, int height, PixelFormat format);

    /// Saves the picture. The format follows the extension after the last dot of the
    /// name, compared in lower case: ".png" writes PNG, ".jpg" and ".zjg" write JPEG
    /// (alpha is dropped). Any other extension, or a picture that is not RGB888 or
    /// RGBA8888, writes nothing and returns false. The file is written to a temporary
    /// name beside it and renamed into place, so a failed save never leaves a
    /// truncated file under `path`. `path` is used as given (no search paths).
    bool saveToFile(const std::string& path) const;
    /// The bytes saveToFile would write to `path`: encoded by the same extension
    /// rule, false wherever saveToFile writes nothing. For callers that write the
    /// file through their own writer.
    bool encodeForFile(const std::string& path, std::vector<unsigned char>& out) const;

    /// Encodes the picture in memory; false for an empty picture or an encoder error.
    bool encodePNG(std::vector<unsigned char>& out) const;
    bool encodeJPEG(std::vector<unsigned char>& out, int quality = 90) const;

    /// Recognises PNG and JPEG by their first bytes.
    static Format detectFormat(const unsigned char* data, size_t dataLen);

    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    unsigned char* getMutableData() { return _data.empty() ? nullptr : _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    PixelFormat getPixelFormat() const { return _format; }
    /// True for RGBA8888 pictures.
    bool hasAlpha() const { return _format == PixelFormat::RGBA8888; }
    /// 32 for RGBA8888, 24 for RGB888, 0 when empty.
    int getBitsPerPixel() const { return bytesPerPixel(_format) * 8; }
    bool isEmpty() const { return _data.empty(); }

protected:
    std::vector<unsigned char> _data;
    int _width = 0;
    int _height = 0;
    PixelFormat _format = PixelFormat::NONE;
};

}  // namespace ve
