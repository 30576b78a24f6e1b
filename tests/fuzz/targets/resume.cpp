// The resume record "resume" (enciphered under the user-identifier key; the fuzz
// bytes are its plain content): any content loads into the current choice or is
// refused, without crashing.
#include "data/GData.h"
#include "data/PackageInfo.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    env_fuzz_test::Folder();
    std::vector<std::string> seeds;
    CGData& choice = CGData::Instance();
    PackageInfo package;
    package.id = 1;
    package.name = "Countryside";
    package.count = 16;
    choice.SetPackage(package);
    const int levels[] = {1, 7, 256};
    for (int level : levels) {
        choice.SetLevel(level);
        choice.SetMode(level % 4);
        choice.SetPieceCount(3 + level % 5);
        choice.forceSave = true;
        choice.Save("Countryside/save_" + std::to_string(level));
        seeds.push_back(env_fuzz_test::OpenSealed(CGData::GetResumeFileName()));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    env_fuzz_test::Folder();
    env_fuzz_test::WriteSealed(CGData::GetResumeFileName(), data, size);
    CGData& choice = CGData::Instance();
    // A record taken for resuming names a picture of the package.
    if (choice.Load() && (choice.GetLevel() < 1 || choice.GetLevel() > 256)) __builtin_trap();
    return 0;
}
