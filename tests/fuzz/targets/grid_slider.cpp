// The slider puzzle's save table: only an arrangement that sliding can solve is
// taken, and the gap's sprite stays hidden wherever it lands.
#include "play/grid/Mode2PieceMgr.h"
#include "tests/fuzz/targets/GridTables.h"

std::vector<std::string> FuzzSeeds() { return grid_fuzz_test::Seeds<Mode2::CPieceMgr>(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return grid_fuzz_test::Run<Mode2::CPieceMgr>(data, size,
                                                 [](Mode2::CPieceMgr& mgr, const grid_fuzz_test::Table& table) {
                                                     const int side = mgr.GetRows();
                                                     if (!Mode2::CPieceMgr::IsSolvable(table.data(), side, side))
                                                         __builtin_trap();
                                                     for (const Mode2::Piece& piece : mgr.GetPieces())
                                                         if (piece.sprite->isVisible() == mgr.IsGap(&piece))
                                                             __builtin_trap();
                                                     mgr.CheckFrame();
                                                 });
}
