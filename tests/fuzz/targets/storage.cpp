// The storage file "save.dat" (version head, carried blocks, settings and
// statistics) made of arbitrary bytes: a load either succeeds or falls back to
// the defaults, and what loaded saves back to a file that loads the same.
#include <cstring>

#include "data/CGStorageData.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    const std::string path = env_fuzz_test::Folder() + "seed-save.dat";
    std::vector<std::string> seeds;
    for (int variant = 0; variant < 3; ++variant) {
        CGStorageData storage;
        storage.SetFileName(path.c_str());
        for (int i = 0; i < variant * 40; ++i) storage.GameData()[i] = static_cast<uint8_t>(i * 7 + variant);
        if (!storage.SetDirty(true)) continue;
        seeds.push_back(env_fuzz_test::ReadFile(path));
    }
    if (!seeds.empty()) seeds.push_back(seeds.front().substr(0, 300));  // cut inside the settings block
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = env_fuzz_test::Folder() + "save.dat";
    env_fuzz_test::WriteFile(path, data, size);
    CGStorageData storage;
    storage.SetFileName(path.c_str());
    if (!storage.Load()) return 0;
    // What loaded writes back and reads again to the same blocks.
    const std::string again = env_fuzz_test::Folder() + "save-again.dat";
    storage.SetFileName(again.c_str());
    if (!storage.SetDirty(true)) __builtin_trap();
    CGStorageData reread;
    reread.SetFileName(again.c_str());
    if (!reread.Load()) __builtin_trap();
    for (int i = 0; i < CGameData::kSize; ++i)
        if (reread.GameData()[i] != storage.GameData()[i]) __builtin_trap();
    return 0;
}
