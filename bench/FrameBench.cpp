// The framework's per-frame cost: the event drain and the timers, stepped once a
// frame by the per-frame hub, with 1000 event listeners and 200 timers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/CEventListener.h"
#include "framework/events/CTimerMgr.h"

namespace {

struct Receiver : TimeCallback {
    int calls = 0;
    void onTime(int) override { ++calls; }
};

void BM_Frame(benchmark::State& state)
{
    auto* dispatcher = Korvo::CEventDispatcher::Instance();
    // 1000 listeners over 20 types; none consumes, so every queued event walks its
    // whole type.
    std::vector<std::unique_ptr<Korvo::CEventListener>> listeners;
    int delivered = 0;
    for (int i = 0; i < 1000; ++i) {
        listeners.push_back(std::make_unique<Korvo::CEventListener>(100 + i % 20));
        listeners.back()->Join([&delivered](unsigned, void*) {
            ++delivered;
            return false;
        });
    }
    // 100 interval timers on 50 receivers, 100 counted function timers.
    std::vector<Receiver> receivers(50);
    for (int i = 0; i < 100; ++i) CTimerMgr::Instance()->addTimer(&receivers[i % 50], i, 0.05f + 0.01f * (i % 7));
    std::vector<CTimerPtr> timers;
    int fired = 0;
    for (int i = 0; i < 100; ++i)
        timers.push_back(CTimerMgr::Instance()->CreateTimer([&fired](CTimerPtr&) { ++fired; }, i, 0.1f, -1));
    auto* hub = Korvo::CCallOnEveryFrame::Instance();
    for (auto _ : state) {
        // A frame's worth of platform messages: four events of four types.
        for (int e = 0; e < 4; ++e) dispatcher->AsyncDispatch(100 + e * 5, e, "");
        hub->update(1.0f / 60);
    }
    state.counters["callbacks_per_frame"] = double(delivered) / double(state.iterations());
    state.counters["timer_calls_per_frame"] = double(fired) / double(state.iterations());
    for (auto& t : timers) t->Stop();
    for (auto& r : receivers) CTimerMgr::Instance()->delTimer(&r);
}

}  // namespace

BENCHMARK(BM_Frame)->Name("Frame/1000Listeners200Timers")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
