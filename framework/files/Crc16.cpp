#include "framework/files/Crc16.h"

#include <array>

namespace Crypt {
namespace {

// Tables[k][x]: the CRC of byte x followed by k zero bytes. With them eight bytes
// are folded in at once (the byte-at-a-time loop is one long dependency chain).
using Tables = std::array<std::array<uint16_t, 256>, 8>;

Tables MakeTables()
{
    Tables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        }
        tables[0][i] = crc;
    }
    for (int k = 1; k < 8; ++k)
        for (unsigned i = 0; i < 256; ++i) {
            const uint16_t prev = tables[k - 1][i];
            tables[k][i] = static_cast<uint16_t>((prev << 8) ^ tables[0][prev >> 8]);
        }
    return tables;
}

// Built once, before main or on first use; read-only afterwards, so loader threads may share it.
const Tables& Table()
{
    static const Tables tables = MakeTables();
    return tables;
}

}  // namespace

uint16_t Crc16(const void* data, size_t length)
{
    const Tables& t = Table();
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint16_t crc = 0;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        const unsigned char* b = bytes + i;
        crc = static_cast<uint16_t>(t[7][b[0] ^ (crc >> 8)] ^ t[6][b[1] ^ (crc & 0xFF)] ^ t[5][b[2]] ^ t[4][b[3]] ^
                                    t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]]);
    }
    for (; i < length; ++i) {
        crc = static_cast<uint16_t>((crc << 8) ^ t[0][((crc >> 8) ^ bytes[i]) & 0xFF]);
    }
    return crc;
}

}  // namespace Crypt
