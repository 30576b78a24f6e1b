// Jigsaw::JigsawPayload: what a jigsaw save holds after its 60-byte header:
// every piece's place and turn, and which pieces are joined. Parsed and checked
// whole before a scene takes any of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "play/jigsaw/JigsawConnectInfo.h"

namespace Jigsaw {

// One piece: its cell centre in frame-node coordinates (truncated) and its
// absolute rotation.
struct PieceRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t rotation = 0;
};

// Layout (little-endian), n = side:
//   12 x n^2 bytes: {int32 x, int32 y, int32 rotation} per piece, in piece-list
//   order (column by column from the left, each column from the bottom row up);
//   then group records (JigsawConnectInfo's byte form), one per group of two or
//   more pieces, front of the group list first.
struct JigsawPayload {
    std::vector<PieceRecord> pieces;
    // Groups as they are to be joined: every father and member is a cell of the
    // board, no member repeats or is a father, no father is a member.
    std::vector<JigsawConnectInfo> groups;

    // The bytes of the layout above.
    std::vector<uint8_t> ToBytes() const;

    // Reads bytes (the payload only, without the header) for a side x side board.
    // Rotations come back as 0, 90, 180 or 270. Group records are read while at
    // least 5 bytes remain; a count below 1 or past the end stops reading (the
    // groups read so far stay). Member cells outside the board, equal to their
    // father or already joined are skipped. False, with the first fault in
    // fault, when the piece records are short, a father cell lies outside the
    // board or is a member of an earlier group, or a member has members of its
    // own; out is then empty.
    static bool Parse(const uint8_t* bytes, size_t length, int side, JigsawPayload& out, std::string& fault);
};

}  // namespace Jigsaw
