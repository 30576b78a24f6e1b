// Settings files in the text form ("Name {", record lines, "}") made of arbitrary
// bytes: parsing and every lookup must hold, whatever the lines are.
#include "framework/files/Ini.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/IniWalk.h"

std::vector<std::string> FuzzSeeds()
{
    return {
        "",
        "Info {\nversion=1, name=Sea and Sky\n}\n",
        "A {\nx=1\n}\nA {\ny=2\n}\n",
        "x=1\n}\nB{\nk=v, a = two words ,c,=5,a=3\n}\n",
        "Package {\n\tid=3|4|5, n=1||2, u=-1, f=0.5, s=text|7\nPackage {\n\t}\r\n",
        "Open {\nversion=1\n",
        std::string("Z {\nk=\xC2\xA0v\x00hidden\n}\n", 20),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CIni ini;
    ini.Load(data, static_cast<int>(size));
    walk_fuzz_test::WalkIni(ini);
    return 0;
}
