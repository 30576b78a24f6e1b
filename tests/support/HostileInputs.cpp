/*
 * Builds malformed or extreme inputs in memory, as byte vectors handed back to the caller. The
 * JPEG starts as a real picture from PlainJpeg and has its size fields patched afterwards, while
 * the PNG, the package and the XML are assembled from nothing. Put32 writes big-endian for PNG;
 * the package uses its own little-endian writer.
 */
#include "tests/support/HostileInputs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <zlib.h>

#include "tests/support/PlainJpeg.h"

namespace testsupport {

using Bytes = std::vector<unsigned char>;

namespace {

void Put32(Bytes& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

// The length field counts the body alone, while the CRC covers the four type letters and the body,
// hence the joined copy.
void Chunk(Bytes& out, const char* type, const Bytes& body)
{
    Put32(out, uint32_t(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

}  // namespace

// A small mid-gray colour JPEG, baseline or progressive, whose frame header
// then claims `claimW` x `claimH` pixels.
Bytes JpegClaiming(int claimW, int claimH, bool progressive)
{
    Bytes out = PlainJpeg(64, 64, 3, 128, progressive);
    for (size_t i = 0; i + 9 < out.size(); ++i) {
        // FF C0 opens a baseline frame header and FF C2 a progressive one. Two length bytes and a
        // precision byte follow, so height sits at +5 and width at +7, high byte first: a claimed
        // height of 30000 (0x7530) is stored as 75 30.
        if (out[i] == 0xFF && (out[i + 1] == 0xC0 || out[i + 1] == 0xC2)) {
            out[i + 5] = static_cast<unsigned char>(claimH >> 8);
            out[i + 6] = static_cast<unsigned char>(claimH);
            out[i + 7] = static_cast<unsigned char>(claimW >> 8);
            out[i + 8] = static_cast<unsigned char>(claimW);
            break;
        }
    }
    return out;
}

// A PNG with the given header and the given rows (each with its filter byte),
// written chunk by chunk so that no gamma chunk is present.
Bytes PngOf(uint32_t w, uint32_t h, int depth, int colourType, const Bytes& rows)
{
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    // The three zeros are the compression, filter and interlace methods.
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(colourType), 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    // compressBound gives the worst-case size, so compress has room; the buffer is then cut to the
    // size really written.
    uLongf zipped = compressBound(uLong(rows.size()));
    Bytes idat(zipped);
    compress(idat.data(), &zipped, rows.data(), uLong(rows.size()));
    idat.resize(zipped);
    Chunk(out, "IDAT", idat);
    Chunk(out, "IEND", {});
    return out;
}

Bytes OverlappingPackage(int records)
{
    // Three 32-bit header fields make 12 bytes, and each record takes 40: two 32-bit fields and a
    // 32-byte name. Two records give 92 bytes, and both records then state 0 and 92.
    const uint32_t size = uint32_t(12 + 40 * records);
    Bytes out;
    const auto le32 = [&out](uint32_t v) {
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<unsigned char>(v >> s));
    };
    le32(1);
    le32(0x822a3f09);
    le32(uint32_t(records));
    for (int i = 0; i < records; ++i) {
        le32(0);
        le32(size);
        char name[32] = {};
        std::snprintf(name, sizeof name, "e%d", i);
        out.insert(out.end(), name, name + 32);
    }
    return out;
}

Bytes XmlWithAttributes(int attributes)
{
    std::string text = "<settings><list><item";
    for (int i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + "=\"v\"";
    text += "/></list></settings>";
    return Bytes(text.begin(), text.end());
}

}  // namespace testsupport
