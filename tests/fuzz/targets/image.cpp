// Picture decoding (PNG and JPEG) of arbitrary bytes with the JPEG options (alpha,
// maximum width and height, orientation) taken from the input's first bytes. A
// decode either fails and keeps the picture or gives a consistent one.
#include "engine/io/Image.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/HostileInputs.h"

namespace {

std::string Encoded(int w, int h, ve::PixelFormat format, bool jpeg)
{
    const int bpp = ve::bytesPerPixel(format);
    std::vector<unsigned char> px(size_t(w) * h * bpp);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 37 + i / 7);
    ve::Image image;
    std::vector<unsigned char> out;
    if (!image.initWithRawData(px.data(), px.size(), w, h, format)) return {};
    if (jpeg ? !image.encodeJPEG(out, 75) : !image.encodePNG(out)) return {};
    return std::string(out.begin(), out.end());
}

}  // namespace

std::vector<std::string> FuzzSeeds()
{
    // Four option bytes, then the picture.
    const std::string options[] = {std::string("\0\0\0\0", 4), std::string("\1\x10\x08\6", 4),
                                   std::string("\0\x05\x09\3", 4), std::string("\1\0\0\x08", 4)};
    std::vector<std::string> seeds;
    const std::string pictures[] = {
        Encoded(8, 6, ve::PixelFormat::RGB888, true), Encoded(17, 9, ve::PixelFormat::RGB888, true),
        Encoded(5, 4, ve::PixelFormat::RGBA8888, false), Encoded(9, 3, ve::PixelFormat::RGB888, false)};
    for (size_t i = 0; i < 4; ++i) seeds.push_back(options[i] + pictures[i]);
    // Headers claiming far more pixels than their bytes hold.
    const auto text = [](const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); };
    seeds.push_back(options[0] + text(testsupport::JpegClaiming(30000, 30000, true)));
    seeds.push_back(options[0] + text(testsupport::JpegClaiming(18000, 18000, true)));
    seeds.push_back(options[0] + text(testsupport::JpegClaiming(18000, 18000, false)));
    seeds.push_back(options[0] + text(testsupport::PngOf(16384, 16384, 8, 6, std::vector<unsigned char>(5, 0))));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    const bool alpha = data[0] & 1;
    const int maxWidth = data[1];
    const int maxHeight = data[2];
    const int orientation = data[3] & 15;
    data += 4;
    size -= 4;

    ve::Image image;
    if (!image.initWithImageData(data, size, alpha, maxWidth, maxHeight, orientation)) {
        if (!image.isEmpty() || image.getWidth() != 0) __builtin_trap();
        return 0;
    }
    const size_t need = size_t(image.getWidth()) * image.getHeight() * ve::bytesPerPixel(image.getPixelFormat());
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getDataLen() != need) __builtin_trap();
    if (ve::Image::detectFormat(data, size) == ve::Image::Format::JPG) {
        const bool turned = orientation == 6 || orientation == 8;
        if (maxWidth && (turned ? image.getHeight() : image.getWidth()) > maxWidth) __builtin_trap();
        if (maxHeight && (turned ? image.getWidth() : image.getHeight()) > maxHeight) __builtin_trap();
    }
    // A second decode into a used picture replaces it or keeps it whole.
    const int width = image.getWidth();
    if (!image.initWithImageData(data, size / 2, alpha) && image.getWidth() != width) __builtin_trap();
    return 0;
}
