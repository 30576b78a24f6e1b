// The rotation puzzle's save table: only quarter-turn angles are taken, and every
// sprite shows its piece's angle.
#include "play/grid/Mode3PieceMgr.h"
#include "tests/fuzz/targets/GridTables.h"

std::vector<std::string> FuzzSeeds() { return grid_fuzz_test::Seeds<Mode3::CPieceMgr>(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return grid_fuzz_test::Run<Mode3::CPieceMgr>(data, size, [](Mode3::CPieceMgr& mgr, const grid_fuzz_test::Table&) {
        for (const Mode3::Piece& piece : mgr.GetPieces())
            if (piece.angle % 90 != 0 || piece.angle < 0 || piece.angle >= 360 ||
                piece.sprite->getRotation() != static_cast<float>(piece.angle))
                __builtin_trap();
        mgr.CheckFrame();
    });
}
