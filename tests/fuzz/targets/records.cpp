// Per-package record files (version head, table count, tables, carried bytes;
// also the older form) made of arbitrary bytes: a load either succeeds or leaves
// zero tables, and what loaded saves back to a file that loads again.
#include "data/CGPuzzlesData.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    const std::string path = env_fuzz_test::Folder() + "seed-records.dat";
    std::vector<std::string> seeds;
    CGPuzzlesData records(path);
    if (records.Save()) seeds.push_back(env_fuzz_test::ReadFile(path));
    if (!seeds.empty()) {
        seeds.push_back(seeds.front().substr(0, 12 + CPuzzleData::kSize));        // one table, then cut
        seeds.push_back(seeds.front().substr(0, CGPuzzlesData::kFileSize - 10));  // cut in the carried bytes
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = env_fuzz_test::Folder() + "records.dat";
    env_fuzz_test::WriteFile(path, data, size);
    CGPuzzlesData records(path);
    if (!records.Load()) return 0;
    const std::string again = env_fuzz_test::Folder() + "records-again.dat";
    env_fuzz_test::WriteFile(again, "", 0);
    CGPuzzlesData copy(again);
    // The loaded tables written under another name read back.
    for (int m = 0; m < CGPuzzlesData::kModes; ++m) copy.Table(m) = records.Table(m);
    if (!copy.Save()) __builtin_trap();
    CGPuzzlesData reread(again);
    if (!reread.Load()) __builtin_trap();
    return 0;
}
