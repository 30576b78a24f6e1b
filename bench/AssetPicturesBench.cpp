// The stand-in puzzle pictures: every scene of the catalogue drawn at its
// shipped size, one at a time (a scene each) and all together (the bulk of
// the asset build, which shares them over its jobs).
#include <benchmark/benchmark.h>

#include <vector>

#include "tools/assetmaker/SceneList.h"
#include "tools/assetmaker/Scenes.h"

namespace {

std::vector<const assetmaker::SceneDef*> AllScenes()
{
    std::vector<const assetmaker::SceneDef*> all;
    for (const auto* list : {&assetmaker::LandScenes(), &assetmaker::SeaSkyScenes()})
        for (const auto& d : *list) all.push_back(&d);
    return all;
}

void BM_Scene(benchmark::State& state)
{
    const assetmaker::SceneDef* scene = AllScenes()[size_t(state.range(0))];
    state.SetLabel(scene->key);
    for (auto _ : state) benchmark::DoNotOptimize(assetmaker::DrawScene(scene->key, 1001, assetmaker::kSceneSize));
}
BENCHMARK(BM_Scene)->DenseRange(0, int(AllScenes().size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EveryScene(benchmark::State& state)
{
    const auto all = AllScenes();
    for (auto _ : state)
        for (const auto* scene : all)
            benchmark::DoNotOptimize(assetmaker::DrawScene(scene->key, 1001, assetmaker::kSceneSize));
}
BENCHMARK(BM_EveryScene)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
