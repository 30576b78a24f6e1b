// The two-pass resampler on the sizes the game uses, on RGB pictures (the photos and
// package pictures it resizes). With --write-inputs DIR it writes the source pictures
// as raw RGB so that a reference resizer can be timed over the same pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/image/Resampler.h"

namespace {

struct Case {
    const char* name;
    int sw, sh, dw, dh;
};
const Case kCases[] = {
    {"1920x1080_to_1024x576", 1920, 1080, 1024, 576},
    {"600x600_to_1200x1200", 600, 600, 1200, 1200},
    {"1200x1200_to_450x450", 1200, 1200, 450, 450},
};

constexpr int kChannels = 3;

// A deterministic picture with detail in every channel.
std::vector<uint8_t> MakePicture(int w, int h)
{
    std::vector<uint8_t> px(size_t(w) * h * kChannels);
    uint32_t state = 12345;
    for (size_t i = 0; i < px.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        px[i] = uint8_t(((i / kChannels % w) + (state >> 28)) & 0xff);
    }
    return px;
}

void BM_Resample(benchmark::State& state, Case c)
{
    const auto src = MakePicture(c.sw, c.sh);
    for (auto _ : state) {
        auto out = Resampler::Resize(src.data(), kChannels, c.sw, c.sh, c.dw, c.dh);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-inputs") == 0) {
        for (const Case& c : kCases) {
            const auto px = MakePicture(c.sw, c.sh);
            const std::string path = std::string(argv[2]) + "/" + c.name + ".rgb";
            FILE* out = std::fopen(path.c_str(), "wb");
            if (!out) return 1;
            std::fwrite(px.data(), 1, px.size(), out);
            std::fclose(out);
        }
        return 0;
    }
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark((std::string("Resample/") + c.name).c_str(), BM_Resample, c)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
