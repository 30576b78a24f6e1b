// Little-endian int32 reading and writing for the jigsaw's save bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace Jigsaw {

inline int32_t GetInt32(const uint8_t* p)
{
    // p must have four readable bytes. Each is widened to unsigned first, since a high byte
    // shifted by 24 as an int could run into the sign bit. Bytes 44, 1, 0, 0 give 44 + 256 = 300.
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

inline void SetInt32(uint8_t* p, int32_t value)
{
    uint32_t v;
    std::memcpy(&v, &value, sizeof v);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void PutInt32(std::vector<uint8_t>& out, int32_t value)
{
    // The old size is taken before growing and marks where the four new bytes begin.
    size_t at = out.size();
    out.resize(at + 4);
    SetInt32(out.data() + at, value);
}

}  // namespace Jigsaw
