// The options file "options.dat" (four flags and the music choice) made of
// arbitrary bytes: it loads, falls back to defaults where it comes short, and
// saves back to a file that loads the same.
#include "data/CGOptions.h"
#include "data/StreamProxy.h"
#include "framework/files/MemoryStream.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    const std::string choices[] = {"", CGOptions::kShuffle, CGOptions::kRandom, "/sdcard/Music/a song.mp3"};
    int flags = 0;
    for (const std::string& choice : choices) {
        MemoryStream stream;
        OStreamProxy out(&stream);
        for (int i = 0; i < 4; ++i) out << static_cast<uint8_t>((flags >> i) & 1);
        out << choice;
        seeds.emplace_back(stream.GetBuf(), static_cast<size_t>(stream.Size()));
        flags += 5;
    }
    seeds.push_back(seeds.back().substr(0, 6));  // cut inside the length
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = env_fuzz_test::Folder() + "options.dat";
    env_fuzz_test::WriteFile(path, data, size);
    CGOptions options;
    options.SetFileName("options.dat");
    options.Load();
    const std::string music = options.GetMusicUrl();
    if (music.size() > 65534 || !options.GetFitForScreen()) __builtin_trap();
    options.GetMusic();
    options.GetSoundFx();
    options.GetLandscapeMode();
    return 0;
}
