// Resource packages (header, directory records, entry data), deciphered already:
// arbitrary bytes must load or fail cleanly, and every entry must lie in the input.
#include "framework/files/FilePackage.h"
#include "framework/files/PackageWriter.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/HostileInputs.h"

std::vector<std::string> FuzzSeeds()
{
    using PackageWriter::Bytes;
    const std::vector<std::vector<PackageWriter::Entry>> packages = {
        {},
        {{"zzz.xml", Bytes{'<', 'R', '/', '>'}}},
        {{"a", Bytes()}, {"b.txt", Bytes(100, 'b')}, {"a", Bytes{'2'}}},
        {{std::string(31, 'n'), Bytes(3000, 7)}},
    };
    std::vector<std::string> seeds;
    for (const auto& entries : packages) {
        Bytes plain;
        if (PackageWriter::BuildPlain(entries, plain)) seeds.emplace_back(plain.begin(), plain.end());
    }
    const Bytes overlapping = testsupport::OverlappingPackage(6000);
    seeds.emplace_back(overlapping.begin(), overlapping.end());
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFilePackage package;
    package.LoadPlain(data, size);
    size_t total = 0;
    for (const auto& entry : package.GetEntries()) {
        const auto* bytes = package.Get(entry.first);
        if (bytes == nullptr || bytes->size() != entry.second.size()) __builtin_trap();
        total += bytes->size();
    }
    // Entries may share bytes, but none is larger than the input.
    for (const auto& entry : package.GetEntries())
        if (entry.second.size() > size) __builtin_trap();
    (void)total;
    return 0;
}
