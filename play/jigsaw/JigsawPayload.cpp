/*
 * Turns the pieces and groups of a save into bytes and back. Piece records have a fixed size and
 * come first, so reading finds the start of the groups from the board side alone. Reading gathers
 * everything in a local payload, replays the joins on per-cell tables, and hands the result over
 * once the whole input has passed.
 */
#include "play/jigsaw/JigsawPayload.h"

#include <algorithm>
#include <climits>

#include "play/jigsaw/JigsawSprite.h"
#include "play/jigsaw/rules/PayloadBytes.h"

namespace Jigsaw {

namespace {
constexpr size_t kPieceRecordSize = 12;

// Both coordinates are tested apart because callers index by y * side + x, where an x equal to
// side would land in the next row.
bool OnBoard(const Globaldef::Point& p, int side) { return p.x >= 0 && p.y >= 0 && p.x < side && p.y < side; }
}  // namespace

std::vector<uint8_t> JigsawPayload::ToBytes() const
{
    std::vector<uint8_t> out;
    out.reserve(pieces.size() * kPieceRecordSize);
    for (const PieceRecord& p : pieces) {
        PutInt32(out, p.x);
        PutInt32(out, p.y);
        PutInt32(out, p.rotation);
    }
    std::vector<uint8_t> record;
    for (const JigsawConnectInfo& g : groups) {
        // The whole buffer is appended, so the loop relies on SaveToBuf replacing what the
        // previous group left in it.
        if (g.SaveToBuf(record) > 0) {
            out.insert(out.end(), record.begin(), record.end());
        }
    }
    return out;
}

bool JigsawPayload::Parse(const uint8_t* bytes, size_t length, int side, JigsawPayload& out, std::string& fault)
{
    // Cleared first, so that each early return below leaves the caller an empty payload.
    out = JigsawPayload();
    if (side < 1 || side > 1000) {
        fault = "side " + std::to_string(side) + " is not a board";
        return false;
    }
    const size_t count = static_cast<size_t>(side) * side;
    if (!bytes || length < count * kPieceRecordSize) {
        fault =
            "piece records cut short: " + std::to_string(length) + " bytes for " + std::to_string(count) + " pieces";
        return false;
    }
    JigsawPayload parsed;
    parsed.pieces.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes + i * kPieceRecordSize;
        // Any stored turn is accepted and brought to a quarter: 450 becomes 90, -90 becomes 270.
        parsed.pieces[i] = PieceRecord{GetInt32(p), GetInt32(p + 4), NormaliseRotation(GetInt32(p + 8))};
    }

    // The state joining would reach, per cell: its father's index (-1 while top
    // level) and whether it holds members.
    std::vector<int> fatherOf(count, -1);
    std::vector<bool> hasMembers(count, false);
    size_t at = count * kPieceRecordSize;
    while (length - at >= 5) {
        JigsawConnectInfo record;
        int32_t remaining = static_cast<int32_t>(std::min<size_t>(length - at, INT32_MAX));
        int used = record.LoadFromBuf(bytes + at, remaining);
        if (used < 0) {
            break;  // a count below 1 or past the end: the rest is a cut tail
        }
        at += static_cast<size_t>(used);
        const Globaldef::Point father = record.GetFather();
        const std::string where = "group record " + std::to_string(parsed.groups.size() + 1) + ": ";
        if (!OnBoard(father, side)) {
            fault = where + "father cell (" + std::to_string(father.x) + ", " + std::to_string(father.y) +
                    ") lies outside the board";
            return false;
        }
        const int f = father.y * side + father.x;
        // The same father may head several records, each kept as its own entry; only a cell
        // already joined to another is refused.
        if (fatherOf[f] >= 0) {
            fault = where + "father cell (" + std::to_string(father.x) + ", " + std::to_string(father.y) +
                    ") is a member of another group";
            return false;
        }
        JigsawConnectInfo kept;
        kept.SetFather(father);
        for (const Globaldef::Point& m : record.GetChildren()) {
            if (!OnBoard(m, side)) {
                continue;
            }
            const int q = m.y * side + m.x;
            if (q == f || fatherOf[q] >= 0) {
                continue;  // its own father, or joined already
            }
            // Catches chains across records, such as A heading B and a later C listing A.
            if (hasMembers[q]) {
                fault = where + "member cell (" + std::to_string(m.x) + ", " + std::to_string(m.y) +
                        ") has members of its own";
                return false;
            }
            fatherOf[q] = f;
            hasMembers[f] = true;
            kept.AddChild(m);
        }
        // A record whose members were all skipped is dropped, and its father stays free to join a
        // later group.
        if (kept.ChildCount() > 0) {
            parsed.groups.push_back(kept);
        }
    }
    out = std::move(parsed);
    return true;
}

}  // namespace Jigsaw
