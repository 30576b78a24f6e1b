// The classic jigsaw's save payload (what follows the 60-byte header; the first
// fuzz byte picks the side 3 to 8): whatever the bytes, an accepted payload
// names only board cells, joins no piece twice, makes no group a member of
// another and no piece its own member, and reads back the same after writing.
#include <string>
#include <vector>

#include "play/jigsaw/JigsawPayload.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::string Seed(int side, const std::vector<std::vector<Globaldef::Point>>& groups)
{
    Jigsaw::JigsawPayload payload;
    for (int i = 0; i < side * side; ++i) payload.pieces.push_back({i * 37 - 200, 500 - i * 11, (i % 4) * 90});
    for (const auto& cells : groups) {
        Jigsaw::JigsawConnectInfo info;
        info.SetFather(cells[0]);
        for (size_t k = 1; k < cells.size(); ++k) info.AddChild(cells[k]);
        payload.groups.push_back(info);
    }
    const std::vector<uint8_t> bytes = payload.ToBytes();
    return std::string(1, static_cast<char>(side - 3)) + std::string(bytes.begin(), bytes.end());
}

bool OnBoard(const Globaldef::Point& p, int side) { return p.x >= 0 && p.y >= 0 && p.x < side && p.y < side; }

}  // namespace

std::vector<std::string> FuzzSeeds()
{
    return {
        Seed(3, {}),
        Seed(4, {{{1, 2}, {2, 2}}}),
        Seed(5, {{{0, 0}, {1, 0}, {0, 1}}, {{4, 4}, {4, 3}, {3, 4}, {3, 3}}}),
        Seed(8, {{{3, 3}, {4, 3}, {5, 3}, {3, 4}}, {{0, 7}, {1, 7}}, {{7, 0}, {7, 1}}}),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int side = 3 + data[0] % 6;
    Jigsaw::JigsawPayload payload;
    std::string fault;
    if (!Jigsaw::JigsawPayload::Parse(data + 1, size - 1, side, payload, fault)) {
        if (fault.empty() || !payload.pieces.empty() || !payload.groups.empty()) __builtin_trap();
        return 0;
    }
    if (payload.pieces.size() != static_cast<size_t>(side * side)) __builtin_trap();
    for (const Jigsaw::PieceRecord& p : payload.pieces)
        if (p.rotation % 90 != 0 || p.rotation < 0 || p.rotation > 270) __builtin_trap();
    // -1: top level; otherwise the father's cell.
    std::vector<int> father(static_cast<size_t>(side * side), -1);
    std::vector<bool> fathers(static_cast<size_t>(side * side), false);
    for (const Jigsaw::JigsawConnectInfo& g : payload.groups) {
        if (!OnBoard(g.GetFather(), side) || g.ChildCount() < 1) __builtin_trap();
        const int f = g.GetFather().y * side + g.GetFather().x;
        if (father[f] >= 0) __builtin_trap();  // a member that fathers: a nest or a cycle
        fathers[f] = true;
        for (const Globaldef::Point& m : g.GetChildren()) {
            if (!OnBoard(m, side)) __builtin_trap();
            const int q = m.y * side + m.x;
            if (q == f || father[q] >= 0 || fathers[q]) __builtin_trap();
            father[q] = f;
        }
    }
    const std::vector<uint8_t> bytes = payload.ToBytes();
    Jigsaw::JigsawPayload again;
    if (!Jigsaw::JigsawPayload::Parse(bytes.data(), bytes.size(), side, again, fault)) __builtin_trap();
    if (again.ToBytes() != bytes) __builtin_trap();
    return 0;
}
