// Zip extraction of a package-sized archive. With --write-archive PATH it writes the
// archive and stops; with --archive PATH (first argument) it times that archive, so
// that this benchmark and the reference unpacker work on the same file.
#include <benchmark/benchmark.h>

#include <minizip/zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/net/Unzip.h"

namespace {

// About 20 MB of picture-like entries in a package folder (JPEG-like data barely
// compresses, so most of it is stored nearly whole).
bool WriteArchive(const std::string& path) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, "Birds/", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
    zipCloseFileInZip(zip);
    uint32_t state = 7;
    std::vector<char> data(800 * 1024);
    for (int i = 1; i <= 25; ++i) {
        for (size_t k = 0; k < data.size(); ++k) {
            state = state * 1103515245u + 12345u;
            // Mostly noise with runs, like compressed picture data.
            data[k] = (k % 64 < 8) ? char(k & 0x0f) : char(state >> 24);
        }
        const std::string name = "Birds/" + std::to_string(i) + ".jpg.cpt";
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(zip, data.data(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

std::string g_archive;

void BM_Extract(benchmark::State& state) {
    const std::string out = std::filesystem::temp_directory_path() / "vestro-bench-unzip/";
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        if (!Korvo::CUnzip().Extract(g_archive.c_str(), out.c_str(), nullptr)) state.SkipWithError("extract failed");
    }
    std::filesystem::remove_all(out);
}

}  // namespace

int main(int argc, char** argv) {
    g_archive = (std::filesystem::temp_directory_path() / "vestro-bench-package.zip").string();
    if (argc == 3 && std::strcmp(argv[1], "--write-archive") == 0) return WriteArchive(argv[2]) ? 0 : 1;
    if (argc >= 3 && std::strcmp(argv[1], "--archive") == 0) {
        g_archive = argv[2];
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
    if (!std::filesystem::exists(g_archive) && !WriteArchive(g_archive)) return 1;
    benchmark::RegisterBenchmark("Unzip/Package20MB", BM_Extract)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
