// Zip extraction (and the reading of its entry names) of an archive made of
// arbitrary bytes: nothing may be written outside the target folder, and
// nothing may crash.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/net/Unzip.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/ZipFixture.h"

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    const std::vector<std::vector<testsupport::ZipEntry>> archives = {
        {},
        {{"a.txt", "hello"}},
        {{"dir/", ""}, {"dir/b.bin", std::string(70000, 'b')}},
        {{"../up.txt", "x"}},
    };
    for (const auto& entries : archives) {
        const std::string path = fuzz_test::ScratchDir() + "seed.zip";
        testsupport::WriteZip(path, entries);
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fuzz_test::ClearScratch();
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string archive = fuzz_test::WriteScratch("in.zip", data, size);
    const std::string out = fuzz_test::ScratchDir() + "out/";
    std::filesystem::create_directory(out);
    // The names the shop's archive check reads before anything is unpacked.
    std::vector<std::string> names;
    Korvo::CUnzip::ReadEntryNames(archive.c_str(), names);
    Korvo::CUnzip().Extract(archive.c_str(), out.c_str(), nullptr);
    // Everything written must be inside the scratch folder.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz_test::ScratchDir())) {
        const std::string name = entry.path().filename().string();
        if (name != "in.zip" && name != "out") __builtin_trap();
    }
    fuzz_test::ClearScratch();
    return 0;
}
