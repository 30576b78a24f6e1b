/*
 * Converts between a cell table and save bytes through the grid rules; reading also passes through
 * Accept.
 */
#include "play/grid/GridPlayScene.h"

namespace Grid {

std::vector<uint8_t> PayloadOf(const std::vector<SaveItemData>& table) { return Rules::PayloadOf(table); }

bool TableOf(const std::vector<uint8_t>& payload, int cells, std::vector<SaveItemData>& table)
{
    return Accept("grid save", Rules::ReadTable(payload, cells, table));
}

}  // namespace Grid
