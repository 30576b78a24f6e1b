// Zip extraction of a package-sized archive. With --write-archive PATH it writes the
// archive and stops; with --archive PATH (first argument) it times that archive, so
// that this benchmark and the reference unpacker work on the same file.
#include <benchmark/benchmark.h>

#include <libdeflate.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/net/Unzip.h"

namespace {

// About 20 MB of picture-like entries in a package folder (JPEG-like data barely
// compresses, so most of it is stored nearly whole).
bool WriteArchive(const std::string& path)
{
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

// The output folder of this run: a fresh temporary folder of its own.
std::string g_out;

void BM_Extract(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(g_out);
        std::filesystem::create_directories(g_out);
        state.ResumeTiming();
        if (!Korvo::CUnzip().Extract(g_archive.c_str(), (g_out + "/").c_str(), nullptr))
            state.SkipWithError("extract failed");
    }
    std::filesystem::remove_all(g_out);
}

// The floor: the archive's deflated entries inflated in memory, nothing written
// (its CPU time is its wall time).
struct RawEntry {
    std::vector<unsigned char> packed;
    size_t size;
};

std::vector<RawEntry> RawEntries()
{
    std::vector<RawEntry> entries;
    unzFile zip = unzOpen(g_archive.c_str());
    if (!zip) return entries;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        int method = 0, level = 0;
        if (info.uncompressed_size == 0 || unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) continue;
        RawEntry e{std::vector<unsigned char>(info.compressed_size), info.uncompressed_size};
        unzReadCurrentFile(zip, e.packed.data(), unsigned(e.packed.size()));
        unzCloseCurrentFile(zip);
        if (method == Z_DEFLATED) entries.push_back(std::move(e));
    }
    unzClose(zip);
    return entries;
}

void BM_InflateZlib(benchmark::State& state)
{
    const std::vector<RawEntry> entries = RawEntries();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        for (const RawEntry& e : entries) {
            out.resize(e.size);
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = const_cast<unsigned char*>(e.packed.data());
            z.avail_in = uInt(e.packed.size());
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
            inflateEnd(&z);
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void BM_InflateLibdeflate(benchmark::State& state)
{
    const std::vector<RawEntry> entries = RawEntries();
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        for (const RawEntry& e : entries) {
            out.resize(e.size);
            if (libdeflate_deflate_decompress(d, e.packed.data(), e.packed.size(), out.data(), out.size(), nullptr) !=
                LIBDEFLATE_SUCCESS)
                state.SkipWithError("inflate failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    libdeflate_free_decompressor(d);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-archive") == 0) return WriteArchive(argv[2]) ? 0 : 1;
    if (argc < 3 || std::strcmp(argv[1], "--archive") != 0) {
        std::fprintf(stderr, "usage: UnzipBench --write-archive PATH | --archive PATH [benchmark flags]\n");
        return 2;
    }
    g_archive = argv[2];
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
    std::string folder = (std::filesystem::temp_directory_path() / "vestro-unzip-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    g_out = folder;
    // Wall time with every file flushed to the disk, and the CPU time of the whole
    // process (any thread of ours) beside it, to set against inflating alone.
    benchmark::RegisterBenchmark("Unzip/Package20MB", BM_Extract)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("Unzip/InflateZlib", BM_InflateZlib)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Unzip/InflateLibdeflate", BM_InflateLibdeflate)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_out);
    return 0;
}
