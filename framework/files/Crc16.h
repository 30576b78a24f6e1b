// CRC-16 of the data-file cipher's frame: polynomial 0x1021, initial value 0,
// most significant bit first, no final XOR.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Crypt {

// Returns the CRC-16 of `length` bytes at `data` (0 for no bytes).
// Pure; callable from any thread.
uint16_t Crc16(const void* data, size_t length);

}  // namespace Crypt
