#include "framework/files/Crc16.h"

#include <array>

namespace Crypt {
namespace {

std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        }
        table[i] = crc;
    }
    return table;
}

// Built once, before main or on first use; read-only afterwards, so loader threads may share it.
const std::array<uint16_t, 256>& Table() {
    static const std::array<uint16_t, 256> table = MakeTable();
    return table;
}

}  // namespace

uint16_t Crc16(const void* data, size_t length) {
    const auto& table = Table();
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc = static_cast<uint16_t>((crc << 8) ^ table[((crc >> 8) ^ bytes[i]) & 0xFF]);
    }
    return crc;
}

}  // namespace Crypt
