// Loading a 1200x1200 package picture through CImage (the ".cpt" twin, deciphered by
// the file layer's read hook, then decoded) beside a bare libjpeg-turbo decode of the
// plain file.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"
#include "framework/image/Image.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        // A temporary folder of this run's own, removed at exit.
        std::string pattern = (std::filesystem::temp_directory_path() / "vestro-bench-image-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const std::string dir = pattern + "/";
        static const std::string made = pattern;
        std::atexit([] { std::filesystem::remove_all(made); });
        // A detailed picture, so that the JPEG is of package size.
        std::vector<unsigned char> px(1200 * 1200 * 3);
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1200; ++x) {
                unsigned char* p = &px[(size_t(y) * 1200 + x) * 3];
                p[0] = static_cast<unsigned char>((x * 3 + y) ^ (x * y >> 7));
                p[1] = static_cast<unsigned char>((y * 2) ^ (x >> 2));
                p[2] = static_cast<unsigned char>((x + y) * 5 >> 3);
            }
        ve::Image picture;
        picture.initWithRawData(px.data(), px.size(), 1200, 1200, ve::PixelFormat::RGB888);
        std::vector<unsigned char> jpeg;
        picture.encodeJPEG(jpeg, 90);
        FILE* out = std::fopen((dir + "plain.jpg").c_str(), "wb");
        std::fwrite(jpeg.data(), 1, jpeg.size(), out);
        std::fclose(out);
        PackageWriter::WriteEnciphered(dir + "1.jpg.cpt", jpeg);
        Help::InstallResourceReadHook();
        return dir;
    }();
    return folder;
}

void BM_CImage(benchmark::State& state)
{
    const std::string name = Folder() + "1.jpg";
    for (auto _ : state) {
        CImage image;
        if (!image.Load(name)) state.SkipWithError("CImage failed to load the .cpt picture");
        benchmark::DoNotOptimize(image.getData());
    }
}

// The same picture as a plain JPEG file: the picture class's own cost over a bare
// decode, without the cipher (which has a benchmark of its own).
void BM_CImageJpeg(benchmark::State& state)
{
    const std::string name = Folder() + "plain.jpg";
    for (auto _ : state) {
        CImage image;
        if (!image.Load(name)) state.SkipWithError("CImage failed to load the JPEG");
        benchmark::DoNotOptimize(image.getData());
    }
}

void BM_BareLibjpeg(benchmark::State& state)
{
    const std::string path = Folder() + "plain.jpg";
    std::vector<unsigned char> rows(1200 * 1200 * 3);
    for (auto _ : state) {
        // Read the whole file, as the file layer does, then decode to RGB.
        FILE* in = std::fopen(path.c_str(), "rb");
        std::fseek(in, 0, SEEK_END);
        std::vector<unsigned char> bytes(static_cast<size_t>(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) state.SkipWithError("read");
        std::fclose(in);
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = &rows[size_t(info.output_scanline) * info.output_width * 3];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(rows.data());
    }
}

}  // namespace

BENCHMARK(BM_CImage)->Name("ImageLoad/CImageCpt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CImageJpeg)->Name("ImageLoad/CImageJpeg")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLibjpeg)->Name("ImageLoad/BareLibjpeg")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
