// The browser build runs the computer's search on the frame thread: the frame that starts a
// search lasts as long as the search. This program times, compiled for the browser and run under
// node, what such a frame does for each position of ai_bench at each level (a copy of the position
// and StartAiMakeMove), a few times each, and prints the longest. Measured, never asserted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "../ai/BenchPositions.h"
#include "ai/MinimaxAgents.h"

int main() {
    using Clock = std::chrono::steady_clock;
    constexpr int kRuns = 5;
    double worst = 0.0;
    std::string worstName;
    std::printf("%-32s %6s %10s %10s\n", "position", "level", "median ms", "max ms");
    for (const auto& position : draughts::benchpositions::MakePositions()) {
        for (int level = 0; level <= 3; ++level) {
            double times[kRuns];
            for (double& time : times) {
                const auto start = Clock::now();
                const draughts::CheckersLogic copy = position.logic.Clone();
                draughts::MinimaxAgents agent(position.side, draughts::Opponent(position.side),
                                              level);
                const draughts::MoveSequence chosen = agent.StartAiMakeMove(copy, true);
                time = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (chosen.empty()) {
                    std::printf("%s level %d: no move found\n", position.name.c_str(), level);
                    return 1;
                }
            }
            std::sort(times, times + kRuns);
            std::printf("%-32s %6d %10.2f %10.2f\n", position.name.c_str(), level, times[kRuns / 2],
                        times[kRuns - 1]);
            if (times[kRuns - 1] > worst) {
                worst = times[kRuns - 1];
                worstName = position.name + " level " + std::to_string(level);
            }
        }
    }
    std::printf("longest search in one frame: %.2f ms (%s)\n", worst, worstName.c_str());
    return 0;
}
