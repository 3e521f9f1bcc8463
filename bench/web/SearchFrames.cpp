// The browser build runs the computer's search on the frame thread: the frame that starts a
// search lasts as long as the search. This program times, compiled for the browser and run under
// node, what such a frame does for each position of ai_bench at each level (a copy of the position
// and StartAiMakeMove), a few times each, and prints the longest. Both the time on the clock and
// the processor time of the process are given: on a busy machine the first is longer than the
// search itself. Measured, never asserted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <emscripten.h>

#include "../ai/BenchPositions.h"
#include "ai/MinimaxAgents.h"

namespace {

// Milliseconds of processor time node has used so far.
double ProcessorMilliseconds() {
    return EM_ASM_DOUBLE({
        const used = process.cpuUsage();
        return (used.user + used.system) / 1000;
    });
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    constexpr int kRuns = 5;
    double worst = 0.0;
    double worstProcessor = 0.0;
    std::string worstName;
    std::printf("%-24s %5s %12s %12s %14s\n", "position", "level", "median ms", "longest ms",
                "processor ms");
    for (const auto& position : draughts::benchpositions::MakePositions()) {
        for (int level = 0; level <= 3; ++level) {
            double times[kRuns];
            double processor = 0.0;
            for (double& time : times) {
                const double processorStart = ProcessorMilliseconds();
                const auto start = Clock::now();
                const draughts::CheckersLogic copy = position.logic.Clone();
                draughts::MinimaxAgents agent(position.side, draughts::Opponent(position.side),
                                              level);
                const draughts::MoveSequence chosen = agent.StartAiMakeMove(copy, true);
                time = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                processor = std::max(processor, ProcessorMilliseconds() - processorStart);
                if (chosen.empty()) {
                    std::printf("%s level %d: no move found\n", position.name.c_str(), level);
                    return 1;
                }
            }
            std::sort(times, times + kRuns);
            std::printf("%-24s %5d %12.2f %12.2f %14.2f\n", position.name.c_str(), level,
                        times[kRuns / 2], times[kRuns - 1], processor);
            if (times[kRuns - 1] > worst) {
                worst = times[kRuns - 1];
                worstProcessor = processor;
                worstName = position.name + " level " + std::to_string(level);
            }
        }
    }
    std::printf(
        "longest search in one frame: %.2f ms on the clock, %.2f ms of processor time (%s)\n",
        worst, worstProcessor, worstName.c_str());
    return 0;
}
