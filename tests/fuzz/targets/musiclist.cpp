// The device music list "musiclist.dat" (enciphered under the user-identifier
// key; the fuzz bytes are its plain content): any content loads into tracks or
// an empty list.
#include "services/CMusicMgr.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    env_fuzz_test::Folder();
    std::vector<std::string> seeds;
    CMusicMgr music;
    music.SetFileName("seed-musiclist.dat");
    const std::string& r = CMusicMgr::kRecordSeparator;
    const std::string& f = CMusicMgr::kFieldSeparator;
    const std::pair<int, std::string> lists[] = {
        {0, ""},
        {1, "Song" + f + "Artist" + f + "/sdcard/Music/song.mp3"},
        {2, "One" + f + "A" + f + "/m/1.mp3" + r + "Two" + f + "B" + f + "/m/2.mp3"},
    };
    for (const auto& list : lists)
        if (music.Save(list.first, list.second)) seeds.push_back(env_fuzz_test::OpenSealed(music.GetFileName()));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    env_fuzz_test::Folder();
    CMusicMgr music;
    music.SetFileName("musiclist.dat");
    env_fuzz_test::WriteSealed(music.GetFileName(), data, size);
    music.Load();
    if (music.Size() < 0) __builtin_trap();
    return 0;
}
