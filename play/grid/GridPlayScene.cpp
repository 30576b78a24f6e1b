#include "play/grid/GridPlayScene.h"

namespace Grid {

std::vector<uint8_t> PayloadOf(const std::vector<SaveItemData>& table) {
    std::vector<uint8_t> payload;
    payload.reserve(table.size() * 4);
    for (SaveItemData value : table) {
        const uint32_t v = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<uint8_t>(v >> shift));
    }
    return payload;
}

bool TableOf(const std::vector<uint8_t>& payload, int cells, std::vector<SaveItemData>& table) {
    if (cells < 0 || payload.size() != static_cast<size_t>(cells) * 4) {
        ve::log("grid save: %zu bytes of table where %d cells need %d", payload.size(), cells, cells * 4);
        return false;
    }
    table.assign(static_cast<size_t>(cells), 0);
    for (int k = 0; k < cells; ++k) {
        const uint8_t* b = &payload[static_cast<size_t>(k) * 4];
        table[static_cast<size_t>(k)] = static_cast<SaveItemData>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                                                  static_cast<uint32_t>(b[2]) << 16 |
                                                                  static_cast<uint32_t>(b[3]) << 24);
    }
    return true;
}

}  // namespace Grid
