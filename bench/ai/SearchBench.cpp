// The time of one StartAiMakeMove, per level, board size and kind of position. Level 0 is a
// random pick; levels 1 to 3 search (levels 1 and 3 search at their own depth only on turns with
// a capture; otherwise they hand over to a weaker agent, as on the openings). PlainAlphaBeta
// times alphaBeta itself on the same positions, once each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchPositions.h"
#include "ai/MinimaxAgents.h"

namespace draughts {
namespace {

using benchpositions::BenchPosition;
using benchpositions::MakePositions;
using Role = CheckersLogic::Role;

void SearchOneMove(benchmark::State& state, const BenchPosition* position, int level) {
    for (auto _ : state) {
        MinimaxAgents agent(position->side, Opponent(position->side), level);
        benchmark::DoNotOptimize(agent.StartAiMakeMove(position->logic, true));
    }
    state.SetLabel("depth after: " + std::to_string(MinimaxAgents::searchDepth.load()));
}

// The same move found by MinimaxAgents::alphaBeta itself, the plain search StartAiMakeMove
// stands in for: the depth it would search at that level (level + 1 with a capture on the
// board, otherwise the 3 plies of the level-2 fallback).
void PlainAlphaBeta(benchmark::State& state, const BenchPosition* position, int level) {
    const auto moves = position->logic.GetLegalMoves(position->side);
    bool capture = false;
    for (const auto& sequence : *moves) {
        capture = capture || sequence.front().IsJump();
    }
    for (auto _ : state) {
        MinimaxAgents agent(position->side, Opponent(position->side), level);
        MinimaxAgents::searchDepth.store(capture ? level + 1 : 3);
        CheckersLogic clone = position->logic.Clone();
        MoveSequence chosen;
        benchmark::DoNotOptimize(
            agent.alphaBeta(clone, position->side, 0, -2147483648.0f, 2147483648.0f, chosen));
    }
}

const std::vector<BenchPosition>& Positions() {
    static const std::vector<BenchPosition> positions = MakePositions();
    return positions;
}

int RegisterAll() {
    for (const auto& position : Positions()) {
        for (int level = 0; level <= 3; ++level) {
            benchmark::RegisterBenchmark(
                ("StartAiMakeMove/" + position.name + "/level" + std::to_string(level)).c_str(),
                SearchOneMove, &position, level)
                ->Unit(benchmark::kMillisecond);
        }
        for (int level = 2; level <= 3; ++level) {
            benchmark::RegisterBenchmark(
                ("PlainAlphaBeta/" + position.name + "/level" + std::to_string(level)).c_str(),
                PlainAlphaBeta, &position, level)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return 0;
}

const int registered = RegisterAll();

}  // namespace
}  // namespace draughts
