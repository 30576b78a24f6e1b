#include "engine/io/Image.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// jerror.h reads the message codes jpeglib.h declares.
#include <jerror.h>

#include "engine/io/DiskSync.h"
#include "engine/io/FileUtils.h"

namespace ve {

namespace {

// Hostile headers can claim any size: a decoded picture is limited to
// Image::kMaxPixels pixels, and no buffer is made larger than what the file's bytes
// can really produce.
constexpr uint64_t kMaxSide = 65535;

bool sizeAcceptable(uint64_t w, uint64_t h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= Image::kMaxPixels;
}

// Pixels handed over by the caller: only the buffer's own size is bounded.
bool rawSizeAcceptable(uint64_t w, uint64_t h, uint64_t bpp)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h * bpp <= (uint64_t(1) << 30);
}

// ---- PNG -------------------------------------------------------------------------
// libpng's simplified interface keeps its error jumps inside the library.

uint32_t readBe32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Deflate expands at most 1032 to 1, so the compressed image data bounds the
// filtered pixel bytes the file can hold. Whether the header's rows fit that bound
// is checked before the pixel buffer exists, so a tiny file cannot claim a huge one.
bool pngDataCanHold(const unsigned char* data, size_t len)
{
    constexpr uint64_t kDeflateMaxRatio = 1032;
    if (len < 33) return false;
    const unsigned char* ihdr = data + 16;
    const uint64_t width = readBe32(ihdr);
    const uint64_t height = readBe32(ihdr + 4);
    const uint64_t depth = ihdr[8];
    const uint64_t samples = [&] {
        switch (ihdr[9]) {
        case 0: return 1;  // gray
        case 2: return 3;  // RGB
        case 3: return 1;  // palette
        case 4: return 2;  // gray + alpha
        case 6: return 4;  // RGBA
        default: return 0;
        }
    }();
    const uint64_t pixelBytes = height * ((width * samples * depth + 7) / 8);
    uint64_t compressed = 0;
    for (size_t at = 8; at + 8 <= len;) {
        const uint64_t chunkLen = readBe32(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) compressed += std::min<uint64_t>(chunkLen, len - at - 8);
        at += size_t(std::min<uint64_t>(chunkLen + 12, len - at));
    }
    return pixelBytes <= compressed * kDeflateMaxRatio + 1024;
}

bool decodePng(const unsigned char* data, size_t len, std::vector<unsigned char>& out, int& w, int& h,
               PixelFormat& format)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, len)) {
        png_image_free(&img);
        return false;
    }
    const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // 16-bit files without a gamma or sRGB chunk hold sRGB values, as every viewer
    // shows them; files that state their gamma keep their conversion.
    img.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!sizeAcceptable(img.width, img.height) || !pngDataCanHold(data, len)) {
        png_image_free(&img);
        return false;
    }
    std::vector<unsigned char> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(img));
    } catch (const std::bad_alloc&) {
        png_image_free(&img);
        return false;
    }
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out.swap(pixels);
    w = int(img.width);
    h = int(img.height);
    format = alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    return true;
}

// ---- JPEG ------------------------------------------------------------------------
// libjpeg reports fatal errors by calling error_exit, which must not return. It jumps
// back to the setjmp in runJpegDecode/runJpegEncode, whose only local is a pointer
// to a job that lives in the caller's frame; no C++ object's lifetime is skipped.

struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool damaged = false;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        // On a premature end or broken entropy data libjpeg fills the lost blocks with
        // gray and carries on; such a picture must not be handed out as a success.
        // Other warnings (stray bytes between markers, odd headers) lose no pixels.
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        switch (cinfo->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC: err->damaged = true; break;
        default: break;
        }
        cinfo->err->num_warnings++;
    }
}

struct JpegDecodeJob {
    jpeg_decompress_struct cinfo{};
    JpegError err;
    const unsigned char* data = nullptr;
    size_t len = 0;
    bool alpha = false;
    int maxWidth = 0;
    int maxHeight = 0;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> row;
    int width = 0;
    int height = 0;
    int channels = 0;
};

bool runJpegDecode(JpegDecodeJob* job)
{
    job->cinfo.err = jpeg_std_error(&job->err.pub);
    job->err.pub.error_exit = jpegErrorExit;
    job->err.pub.emit_message = jpegEmitMessage;
    if (setjmp(job->err.jump)) {
        jpeg_destroy_decompress(&job->cinfo);  // safe on a zeroed or half-made struct
        return false;
    }
    jpeg_create_decompress(&job->cinfo);
    // Progressive files buffer the whole picture's coefficients in the decoder: cap
    // its working memory (libjpeg has no backing store, so the cap fails cleanly).
    job->cinfo.mem->max_memory_to_use = long(Image::kMaxDecoderBytes);
    jpeg_mem_src(&job->cinfo, job->data, static_cast<unsigned long>(job->len));
    if (jpeg_read_header(&job->cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    const bool cmyk = job->cinfo.jpeg_color_space == JCS_CMYK || job->cinfo.jpeg_color_space == JCS_YCCK;
    if (job->cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        if (job->alpha) {  // a grayscale picture cannot give the RGBA the caller asked for
            jpeg_destroy_decompress(&job->cinfo);
            return false;
        }
        job->cinfo.out_color_space = JCS_RGB;
    } else if (cmyk) {
        job->cinfo.out_color_space = JCS_CMYK;
    } else {
        job->cinfo.out_color_space = job->alpha ? JCS_EXT_RGBA : JCS_RGB;
    }
    // The size is checked from the header alone. A photo too large to hold whole is
    // decoded at the mildest of libjpeg's reductions that fits.
    bool fits = false;
    for (unsigned denom = 1; denom <= 8 && !fits; denom *= 2) {
        job->cinfo.scale_num = 1;
        job->cinfo.scale_denom = denom;
        jpeg_calc_output_dimensions(&job->cinfo);
        const uint64_t w =
            job->maxWidth > 0 ? std::min<uint64_t>(job->cinfo.output_width, job->maxWidth) : job->cinfo.output_width;
        const uint64_t h = job->maxHeight > 0 ? std::min<uint64_t>(job->cinfo.output_height, job->maxHeight)
                                              : job->cinfo.output_height;
        fits = sizeAcceptable(w, h) && job->cinfo.output_width <= kMaxSide;
    }
    if (!fits) {
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    jpeg_start_decompress(&job->cinfo);
    if (job->err.damaged) {  // a progressive file cut short is found while buffering
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }

    const int fullW = int(job->cinfo.output_width);
    const int fullH = int(job->cinfo.output_height);
    job->width = job->maxWidth > 0 ? std::min(fullW, job->maxWidth) : fullW;
    job->height = job->maxHeight > 0 ? std::min(fullH, job->maxHeight) : fullH;
    job->channels = job->alpha ? 4 : 3;
    const int srcChannels = int(job->cinfo.output_components);
    const size_t outStride = size_t(job->width) * size_t(job->channels);
    const size_t total = outStride * size_t(job->height);
    // A baseline file cut short still claims its full size: the buffer grows with
    // the rows really decoded (decoding stops at the first damage), starting from a
    // size the file's bytes can plausibly fill.
    try {
        job->pixels.reserve(std::min(total, job->len * 64 + (size_t(1) << 20)));
        job->row.resize(size_t(fullW) * size_t(srcChannels));
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    const bool adobeInverted = job->cinfo.saw_Adobe_marker != 0;
    while (int(job->cinfo.output_scanline) < job->height && !job->err.damaged) {
        const int y = int(job->cinfo.output_scanline);
        try {
            job->pixels.resize(size_t(y + 1) * outStride);
        } catch (const std::bad_alloc&) {
            break;
        }
        unsigned char* dst = job->pixels.data() + size_t(y) * outStride;
        // A whole-width row in the output format is decoded in place.
        const bool direct = !cmyk && job->width == fullW && srcChannels == job->channels;
        JSAMPROW rowPtr = direct ? dst : job->row.data();
        if (jpeg_read_scanlines(&job->cinfo, &rowPtr, 1) != 1) break;
        if (direct) continue;
        if (!cmyk) {
            std::memcpy(dst, job->row.data(), outStride);
            continue;
        }
        const unsigned char* src = job->row.data();
        for (int x = 0; x < job->width; ++x, src += 4, dst += job->channels) {
            int c = src[0], m = src[1], ye = src[2], k = src[3];
            if (!adobeInverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            dst[0] = static_cast<unsigned char>(c * k / 255);
            dst[1] = static_cast<unsigned char>(m * k / 255);
            dst[2] = static_cast<unsigned char>(ye * k / 255);
            if (job->channels == 4) dst[3] = 255;
        }
    }
    const bool complete = int(job->cinfo.output_scanline) >= job->height && !job->err.damaged;
    // Rows below the cut are not decoded: abort instead of reading to the end.
    if (int(job->cinfo.output_scanline) < fullH) {
        jpeg_abort_decompress(&job->cinfo);
    } else {
        jpeg_finish_decompress(&job->cinfo);
    }
    jpeg_destroy_decompress(&job->cinfo);
    return complete && !job->err.damaged;
}

struct JpegEncodeJob {
    jpeg_compress_struct cinfo{};
    JpegError err;
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    int quality = 90;
    unsigned char* out = nullptr;
    unsigned long outLen = 0;
};

bool runJpegEncode(JpegEncodeJob* job)
{
    job->cinfo.err = jpeg_std_error(&job->err.pub);
    job->err.pub.error_exit = jpegErrorExit;
    job->err.pub.emit_message = jpegEmitMessage;
    if (setjmp(job->err.jump)) {
        jpeg_destroy_compress(&job->cinfo);  // safe on a zeroed or half-made struct
        return false;
    }
    jpeg_create_compress(&job->cinfo);
    jpeg_mem_dest(&job->cinfo, &job->out, &job->outLen);
    job->cinfo.image_width = JDIMENSION(job->width);
    job->cinfo.image_height = JDIMENSION(job->height);
    job->cinfo.input_components = job->channels;
    job->cinfo.in_color_space = job->channels == 4 ? JCS_EXT_RGBA : JCS_RGB;
    jpeg_set_defaults(&job->cinfo);
    jpeg_set_quality(&job->cinfo, job->quality, TRUE);
    jpeg_start_compress(&job->cinfo, TRUE);
    const size_t stride = size_t(job->width) * size_t(job->channels);
    while (job->cinfo.next_scanline < job->cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + size_t(job->cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&job->cinfo, &row, 1);
    }
    jpeg_finish_compress(&job->cinfo);
    jpeg_destroy_compress(&job->cinfo);
    return true;
}

// ---- orientation -------------------------------------------------------------------

std::vector<unsigned char> rotated(const std::vector<unsigned char>& src, int w, int h, int bpp, int orientation,
                                   int& outW, int& outH)
{
    outW = (orientation == 6 || orientation == 8) ? h : w;
    outH = (orientation == 6 || orientation == 8) ? w : h;
    std::vector<unsigned char> dst(src.size());
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = src.data() + size_t(y) * size_t(w) * size_t(bpp);
        for (int x = 0; x < w; ++x, s += bpp) {
            int dx, dy;
            if (orientation == 3) {  // half turn
                dx = w - 1 - x;
                dy = h - 1 - y;
            } else if (orientation == 6) {  // clockwise: the top row becomes the rightmost column
                dx = h - 1 - y;
                dy = x;
            } else {  // counter-clockwise: the top row becomes the leftmost column
                dx = y;
                dy = w - 1 - x;
            }
            std::memcpy(dst.data() + (size_t(dy) * size_t(outW) + size_t(dx)) * size_t(bpp), s, size_t(bpp));
        }
    }
    return dst;
}

bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::string tmp = uniqueTempName(path);
    std::FILE* f = std::fopen(tmp.c_str(), "wbx");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = syncStream(f) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    return syncParentFolder(path);
}

}  // namespace

int bytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGB888: return 3;
    case PixelFormat::RGBA8888: return 4;
    default: return 0;
    }
}

Image::Format Image::detectFormat(const unsigned char* data, size_t len)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data && len >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::PNG;
    if (data && len >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPG;
    return Format::UNKNOWN;
}

bool Image::initWithImageData(const unsigned char* data, size_t len, bool alpha, int maxWidth, int maxHeight,
                              int orientation)
{
    if (!data || len == 0) return false;
    switch (detectFormat(data, len)) {
    case Format::PNG: {
        std::vector<unsigned char> pixels;
        int w = 0, h = 0;
        PixelFormat format = PixelFormat::NONE;
        if (!decodePng(data, len, pixels, w, h, format)) return false;
        _data.swap(pixels);
        _width = w;
        _height = h;
        _format = format;
        return true;
    }
    case Format::JPG: {
        JpegDecodeJob job;
        job.data = data;
        job.len = len;
        job.alpha = alpha;
        job.maxWidth = std::max(0, maxWidth);
        job.maxHeight = std::max(0, maxHeight);
        if (!runJpegDecode(&job)) return false;
        int w = job.width, h = job.height;
        if (orientation == 3 || orientation == 6 || orientation == 8) {
            try {
                job.pixels = rotated(job.pixels, job.width, job.height, job.channels, orientation, w, h);
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        _data.swap(job.pixels);
        _width = w;
        _height = h;
        _format = job.channels == 4 ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
        return true;
    }
    default: return false;
    }
}

bool Image::initWithImageFile(const std::string& name, bool alpha, int maxWidth, int maxHeight, int orientation)
{
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->getContents(name, bytes) || bytes.empty()) return false;
    return initWithImageData(bytes.data(), bytes.size(), alpha, maxWidth, maxHeight, orientation);
}

bool Image::initWithRawData(const unsigned char* data, size_t dataLen, int width, int height, PixelFormat format)
{
    const int bpp = bytesPerPixel(format);
    if (!data || width <= 0 || height <= 0 || bpp == 0) return false;
    if (!rawSizeAcceptable(uint64_t(width), uint64_t(height), uint64_t(bpp))) return false;
    const size_t need = size_t(width) * size_t(height) * size_t(bpp);
    if (dataLen < need) return false;
    _data.assign(data, data + need);
    _width = width;
    _height = height;
    _format = format;
    return true;
}

bool Image::initWithPixels(std::vector<unsigned char>&& pixels, int width, int height, PixelFormat format)
{
    const int bpp = bytesPerPixel(format);
    if (width <= 0 || height <= 0 || bpp == 0) return false;
    if (!rawSizeAcceptable(uint64_t(width), uint64_t(height), uint64_t(bpp))) return false;
    const size_t need = size_t(width) * size_t(height) * size_t(bpp);
    if (pixels.size() < need) return false;
    pixels.resize(need);
    _data = std::move(pixels);
    _width = width;
    _height = height;
    _format = format;
    return true;
}

bool Image::encodePNG(std::vector<unsigned char>& out) const
{
    if (_data.empty() || bytesPerPixel(_format) == 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(_width);
    img.height = png_uint_32(_height);
    img.format = hasAlpha() ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(img, size, 0, _data.data(), 0, nullptr)) return false;
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, _data.data(), 0, nullptr)) return false;
    bytes.resize(size);
    out.swap(bytes);
    return true;
}

bool Image::encodeJPEG(std::vector<unsigned char>& out, int quality) const
{
    if (_data.empty() || bytesPerPixel(_format) == 0) return false;
    JpegEncodeJob job;
    job.pixels = _data.data();
    job.width = _width;
    job.height = _height;
    job.channels = bytesPerPixel(_format);
    job.quality = std::clamp(quality, 1, 100);
    const bool ok = runJpegEncode(&job);
    if (ok && job.out) out.assign(job.out, job.out + job.outLen);
    std::free(job.out);  // jpeg_mem_dest allocates with malloc
    return ok && !out.empty();
}

bool Image::encodeForFile(const std::string& path, std::vector<unsigned char>& out) const
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (_format != PixelFormat::RGB888 && _format != PixelFormat::RGBA8888) return false;
    if (ext == ".png") return encodePNG(out);
    if (ext == ".jpg" || ext == ".zjg") return encodeJPEG(out);
    return false;
}

bool Image::saveToFile(const std::string& path) const
{
    std::vector<unsigned char> bytes;
    return encodeForFile(path, bytes) && writeFileAtomically(path, bytes);
}

}  // namespace ve
