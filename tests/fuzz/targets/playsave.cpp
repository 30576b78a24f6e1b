// An in-progress save file (enciphered under the user-identifier key; the fuzz
// bytes are its plain content): it is taken only with a whole header naming the
// expected game, the payload is everything after the header, and what was
// taken writes back and reads again unchanged.
#include <vector>

#include "play/base/PlaySaveFile.h"
#include "tests/fuzz/targets/FuzzEnv.h"

namespace {

SaveDataHead Expected()
{
    SaveDataHead head;
    head.mode = 2;
    head.side = 4;
    head.picture = 9;
    head.paramEx = 1;
    return head;
}

}  // namespace

std::vector<std::string> FuzzSeeds()
{
    const std::string path = env_fuzz_test::Folder() + "seed.sav";
    std::vector<std::string> seeds;
    SaveHeader header;
    header.head = Expected();
    header.seconds = 59;
    header.moves = 10;
    header.seed = 7;
    for (size_t payload : {0u, 16u, 300u}) {
        PlaySaveFile::Write(path, header, std::vector<uint8_t>(payload, static_cast<uint8_t>(payload)));
        seeds.push_back(env_fuzz_test::OpenSealed(path));
    }
    header.head.picture = 10;  // another game
    PlaySaveFile::Write(path, header, std::vector<uint8_t>(16, 1));
    seeds.push_back(env_fuzz_test::OpenSealed(path));
    seeds.push_back(seeds.front().substr(0, 59));  // one byte short of a header
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = env_fuzz_test::Folder() + "fuzz.sav";
    env_fuzz_test::WriteSealed(path, data, size);
    SaveHeader header;
    std::vector<uint8_t> payload;
    if (!PlaySaveFile::Read(path, Expected(), header, payload)) return 0;
    if (header.head != Expected() || size < SaveHeader::kSize || payload.size() != size - SaveHeader::kSize)
        __builtin_trap();
    if (!PlaySaveFile::Write(path, header, payload)) __builtin_trap();
    SaveHeader again;
    std::vector<uint8_t> payloadAgain;
    if (!PlaySaveFile::Read(path, Expected(), again, payloadAgain)) __builtin_trap();
    if (again.ToBytes() != header.ToBytes() || payloadAgain != payload) __builtin_trap();
    return 0;
}
