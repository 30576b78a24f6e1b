// The promoted-app list: the entry "zzz.xml" of the package "pal.pkg" that the
// maker's server sends (the fuzz bytes are that entry's text). Any list loads
// into valid items or none.
#include "framework/files/PackageWriter.h"
#include "framework/platform/ServerAddress.h"
#include "services/CPushAppList.h"
#include "tests/fuzz/targets/FuzzEnv.h"

std::vector<std::string> FuzzSeeds()
{
    return {
        "<Root><Info version=\"3\" random=\"1\"/><en><Item appid=\"com.vestro.other\" name=\"Other\" "
        "icon=\"other.png\" type=\"puzzle\"/></en></Root>",
        "<Root><Info version=\"4\"/><de><Item appid=\"com.vestro.a\" name=\"A\" icon=\"a.png\"/></de>"
        "<en><Item appid=\"com.vestro.b\" name=\"B &amp; C\" icon=\"../b.png\"/><Item appid=\"\"/></en></Root>",
        "<Root><en><Item appid=\"x\"/></en></Root>",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::string dir = env_fuzz_test::Folder() + "pal/";
        ::mkdir(dir.c_str(), 0777);
        // Nothing may leave the machine: the list's own download goes to a closed local port.
        ServerAddress::SetBase("http://127.0.0.1:1");
        return dir;
    }();
    static Korvo::CPushAppList* list = new Korvo::CPushAppList();
    PackageWriter::Bytes icon(16, 0);
    PackageWriter::WritePackage(folder + "pal.pkg",
                                {{"zzz.xml", PackageWriter::Bytes(data, data + size)}, {"a.png", icon}});
    int32_t version = 0;
    const int items = list->Load(folder, &version);
    if (items != list->Size()) __builtin_trap();
    return 0;
}
