// MASTER's search: its speed in positions a second (beside perft's leaves a second on the same
// positions, the move generator's own pace), the depth it finishes in 100 ms and in 1 s, and how
// long it takes past its budget or after a stop to return its move.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BenchPositions.h"
#include "ai/MasterEngine.h"
#include "rules/Perft.h"
#include "rules/RuleFamilies.h"

namespace draughts {
namespace {

using benchpositions::BenchPosition;
using benchpositions::CrowdedMiddleGame;
using Clock = std::chrono::steady_clock;

const std::vector<BenchPosition>& Positions() {
    static const std::vector<BenchPosition> positions = [] {
        std::vector<BenchPosition> list;
        list.push_back(
            {"opening/8x8-american", CheckersLogic(8, benchpositions::American()), Role::RED});
        list.push_back(CrowdedMiddleGame(8, benchpositions::American(), "middle/8x8-american"));
        list.push_back({"opening/10x10-international",
                        CheckersLogic(10, benchpositions::International()), Role::RED});
        list.push_back(
            CrowdedMiddleGame(10, benchpositions::International(), "middle/10x10-international"));
        return list;
    }();
    return positions;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The processor time of this thread, in seconds: on a machine shared with other work the
// search's pace per second of its own.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One search of `thinkMs` from a fresh engine per iteration: positions a second (of the clock
// and of the search's own processor time), the depth finished and the time taken beyond the
// budget.
void MasterSearch(benchmark::State& state, const BenchPosition* position, int thinkMs) {
    std::uint64_t nodes = 0;
    double depth = 0;
    double over = 0;
    double worstOver = 0;
    double seconds = 0;
    double processor = 0;
    for (auto _ : state) {
        MasterEngine engine;
        MasterLimits limits;
        limits.thinkMs = thinkMs;
        const auto start = Clock::now();
        const double startProcessor = ThreadSeconds();
        const MasterResult result = engine.Search(position->logic, position->side, limits);
        processor += ThreadSeconds() - startProcessor;
        const double took = Milliseconds(Clock::now() - start);
        benchmark::DoNotOptimize(result.sequence.data());
        nodes += result.nodes;
        depth += result.depth;
        over += took - thinkMs;
        worstOver = std::max(worstOver, took - thinkMs);
        seconds += took / 1000.0;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["nodes_per_s"] = static_cast<double>(nodes) / seconds;
    state.counters["nodes_per_cpu_s"] = static_cast<double>(nodes) / processor;
    state.counters["depth"] = depth / n;
    state.counters["ms_over_budget"] = over / n;
    state.counters["worst_ms_over_budget"] = worstOver;
}

// Perft from the same position to the depth that takes about as long, bulk counted as the
// search's leaves would be: the move generator's pace there.
void PerftSpeed(benchmark::State& state, const BenchPosition* position, int depth) {
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        CheckersLogic logic = position->logic.Clone();
        leaves += Perft(logic, position->side, depth, PerftCounting::Bulk);
    }
    state.counters["leaves_per_s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}

// A search without a time limit stopped from another thread after `afterMs`: the time from the
// stop to the move.
void StopLatency(benchmark::State& state, const BenchPosition* position, int afterMs) {
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        MasterEngine engine;
        std::atomic<bool> stop{false};
        MasterLimits limits;
        limits.thinkMs = 0;
        limits.maxDepth = 64;
        limits.stop = &stop;
        Clock::time_point stopped;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            stopped = Clock::now();
            stop.store(true);
        });
        const MasterResult result = engine.Search(position->logic, position->side, limits);
        const auto returned = Clock::now();
        stopper.join();
        benchmark::DoNotOptimize(result.sequence.data());
        const double latency = Milliseconds(returned - stopped);
        worst = std::max(worst, latency);
        total += latency;
    }
    state.counters["ms_after_stop"] = total / static_cast<double>(state.iterations());
    state.counters["worst_ms_after_stop"] = worst;
}

int RegisterAll() {
    for (const auto& position : Positions()) {
        for (int thinkMs : {100, 1000}) {
            benchmark::RegisterBenchmark(
                ("MasterSearch/" + position.name + "/" + std::to_string(thinkMs) + "ms").c_str(),
                MasterSearch, &position, thinkMs)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(thinkMs == 100 ? 10 : 3)
                ->UseRealTime();
        }
        const bool ten = position.logic.boardSize == 10;
        benchmark::RegisterBenchmark(("Perft/" + position.name).c_str(), PerftSpeed, &position,
                                     ten ? 7 : 9)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("StopLatency/" + position.name).c_str(), StopLatency,
                                     &position, 150)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseRealTime();
    }
    return 0;
}

const int registered = RegisterAll();

}  // namespace
}  // namespace draughts
