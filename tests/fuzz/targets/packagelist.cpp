// Package lists (the brace text form, enciphered under the built-in key as
// name + ".cpt"; the fuzz bytes are the plain text): only valid entries with
// safe names are taken, and the list saves back to one that reads the same.
#include "data/PackageData.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    env_fuzz_test::Folder();
    std::vector<std::string> seeds;
    CPackageData list;
    seeds.push_back(list.ToText());
    PackageInfo a;
    a.id = 1;
    a.name = "Countryside";
    a.count = 16;
    list.Add(a);
    seeds.push_back(list.ToText());
    PackageInfo b;
    b.id = 7;
    b.name = "Sea_and_Sky";
    b.count = 20;
    b.procount = 4;
    b.version = 3;
    b.location = "sdcard";
    b.url = "http://packages.example/Sea_and_Sky.zip";
    b.hd = 1;
    list.Add(b);
    seeds.push_back(list.ToText());
    seeds.push_back("Info {\nversion=1\n}\nPackage {\n\tid=2,name=../../escape,count=10\n\tid=3,name=a/b,count=5\n}\n");
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = env_fuzz_test::Folder() + "list.txt";
    env_fuzz_test::WriteSealed(path + ".cpt", data, size, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    CPackageData list;
    const int added = list.LoadFromFile(path, false, true, true, false);
    if (added > list.Size()) __builtin_trap();
    for (PackageInfo* info = list.First(0); info != nullptr; info = list.Next())
        if (!PackageInfo::IsSafeName(info->name)) __builtin_trap();
    if (added <= 0) return 0;
    const std::string again = env_fuzz_test::Folder() + "list-again.txt";
    if (!list.SaveToFile(again)) __builtin_trap();
    CPackageData reread;
    reread.LoadFromFile(again, false, true, true, false);
    if (reread.ToText() != list.ToText()) __builtin_trap();
    return 0;
}
