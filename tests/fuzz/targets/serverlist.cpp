// The server's package list "Info/remotepackage.txt" and archive sizes
// "Info/zipfilesize.txt" (each stored as its ".cpt" twin; the fuzz bytes are the
// plain text of both): only entries with safe names and http(s) addresses are
// taken, whatever names a hostile server sends.
#include <cctype>
#include <cstring>
#include <string>

#include "data/PackageData.h"
#include "data/PackageInfo.h"
#include "tests/fuzz/targets/FuzzEnv.h"

namespace {

// The scheme, as the downloader takes it: any case ("htTp://" too).
bool HasHttpScheme(const std::string& url)
{
    for (const char* scheme : {"http://", "https://"}) {
        const size_t n = std::strlen(scheme);
        if (url.size() < n) continue;
        bool same = true;
        for (size_t i = 0; i < n && same; ++i) same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> FuzzSeeds()
{
    env_fuzz_test::Folder();
    std::vector<std::string> seeds;
    CPackageData list;
    PackageInfo info;
    info.id = 12;
    info.name = "Animals";
    info.count = 24;
    info.version = 2;
    info.location = "sdcard";
    info.url = "http://packages.example/vestro/Animals.zip";
    list.Add(info);
    seeds.push_back(list.ToText() + "filesize {\n\tAnimals=1234567, Birds=99\n}\n");
    seeds.push_back(
        "Info {\n\tversion=9\n}\nPackage {\n\tid=1,name=..,count=10\n\tid=2,name=../../etc,count=10\n"
        "\tid=3,name=a\\b,count=10\n\tid=4,name=/abs,count=10\n\tid=5,name=ok,count=300,url=file:///etc/passwd\n"
        "\tid=6,name=fine,count=8,url=https://packages.example/fine.zip\n}\n");
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string info = [] {
        const std::string folder = env_fuzz_test::Folder() + "Info/";
        ::mkdir(folder.c_str(), 0777);
        return folder;
    }();
    env_fuzz_test::WriteSealed(info + "remotepackage.txt.cpt", data, size, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    env_fuzz_test::WriteSealed(info + "zipfilesize.txt.cpt", data, size, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    CPackageData list;
    list.LoadFromFile(info + "remotepackage.txt", false, true, false, true);
    for (PackageInfo* entry = list.First(0); entry != nullptr; entry = list.Next()) {
        if (!PackageInfo::IsSafeName(entry->name)) __builtin_trap();
        if (!entry->url.empty() && !HasHttpScheme(entry->url)) __builtin_trap();
    }
    CZipFileSizeList sizes;
    sizes.LoadFromFile(info + "zipfilesize.txt");
    sizes.Get("Animals");
    return 0;
}
