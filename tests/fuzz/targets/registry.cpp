// The in-progress registry "ip." + mode (enciphered under the user-identifier
// key; the fuzz bytes are its plain content): any content loads into a list of
// at most the kept number of entries, and saves back whole.
#include "data/InprogressMgr.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    env_fuzz_test::Folder();
    CInprogressMgr registry;
    registry.Add(1, InprogressData(0, 4, 1, 10, "Countryside"));
    seeds.push_back(env_fuzz_test::OpenSealed(registry.GetFileName(1)));
    registry.Add(1, InprogressData(2, 6, 17, 55, "Sea_and_Sky"));
    registry.Add(1, InprogressData(0, 8, 3, 99, "OwnPicture"));
    seeds.push_back(env_fuzz_test::OpenSealed(registry.GetFileName(1)));
    seeds.push_back(seeds.back().substr(0, seeds.back().size() - 5));  // cut inside the last name
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    env_fuzz_test::Folder();
    CInprogressMgr registry;
    env_fuzz_test::WriteSealed(registry.GetFileName(2), data, size);
    std::vector<InprogressData> list;
    registry.Remove(2, [&](const InprogressData& entry) {
        list.push_back(entry);
        return false;
    });
    if (list.size() > static_cast<size_t>(CInprogressMgr::kMaxEntries)) __builtin_trap();
    registry.Save(2);
    CInprogressMgr reread;
    std::vector<InprogressData> again;
    reread.Remove(2, [&](const InprogressData& entry) {
        again.push_back(entry);
        return false;
    });
    if (again != list) __builtin_trap();
    return 0;
}
