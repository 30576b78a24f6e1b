// The switch puzzle's save table: a permutation of the piece numbers is taken.
#include "play/grid/Mode1PieceMgr.h"
#include "tests/fuzz/targets/GridTables.h"

std::vector<std::string> FuzzSeeds() { return grid_fuzz_test::Seeds<Mode1::CPieceMgr>(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return grid_fuzz_test::Run<Mode1::CPieceMgr>(
        data, size, [](Mode1::CPieceMgr& mgr, const grid_fuzz_test::Table&) { mgr.CheckFrame(); });
}
