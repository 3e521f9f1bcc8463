// The time of one StartAiMakeMove, per level, board size and kind of position. Level 0 is a
// random pick; levels 1 to 3 search (levels 1 and 3 search at their own depth only on turns with
// a capture; otherwise they hand over to a weaker agent, as on the openings). PlainAlphaBeta
// times alphaBeta itself on the same positions, once each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai/MinimaxAgents.h"
#include "ai/TestPositions.h"

namespace draughts {
namespace {

using testing::Diagram;
using Role = CheckersLogic::Role;

struct BenchPosition {
    std::string name;
    CheckersLogic logic;
    Role side;
};

RuleSet International() {
    return testing::RuleVariety()[1];
}
RuleSet American() {
    return testing::RuleVariety()[0];
}

RuleSet OptionalCapture() {
    RuleSet rules;
    rules.captureMandatory = false;
    rules.kingCapturePriority = false;
    return rules;
}

// The crowded middle game: the position with the most legal sequences among those reached by
// random play from the opening, with the side to move.
BenchPosition CrowdedMiddleGame(int size, const RuleSet& rules, const std::string& name) {
    auto positions = testing::RandomPlayedPositions(size, rules, 200, 3 * size, 1234);
    std::size_t best = 0;
    std::size_t bestCount = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto moves = positions[i].logic.GetLegalMoves(positions[i].sideToMove);
        if (moves && moves->size() > bestCount) {
            bestCount = moves->size();
            best = i;
        }
    }
    return {name, std::move(positions[best].logic), positions[best].sideToMove};
}

std::vector<BenchPosition> MakePositions() {
    std::vector<BenchPosition> positions;
    for (int size : {6, 8, 10}) {
        const std::string tag = std::to_string(size) + "x" + std::to_string(size);
        positions.push_back({"opening/" + tag, CheckersLogic(size, RuleSet{}), Role::RED});
        positions.push_back(CrowdedMiddleGame(size, RuleSet{}, "middle/" + tag));
        positions.push_back(CrowdedMiddleGame(size, OptionalCapture(), "middle-optional/" + tag));
    }
    // Six flying kings a side with captures on offer and capturing optional: the widest tree.
    positions.push_back(
        {"kings/10x10",
         Diagram({"..........", "...B.....B", "..........", ".B...B....", "..r.......",
                  ".....R...B", "....b.....", ".R...R..B.", "..........", "R.....R..R"},
                 OptionalCapture()),
         Role::RED});
    // The slowest of 400 random positions with 6 to 15 kings a side for the search as it was
    // before killer moves: king priority, optional captures, men capture forward only.
    RuleSet priority = OptionalCapture();
    priority.kingCapturePriority = true;
    priority.captureBackward = false;
    positions.push_back(
        {"kings-random/10x10",
         Diagram({".B...B....", "B...R.R...", ".......R..", "B.B.B.R...", ".R...R...B",
                  "..........", "...R.....R", "R.....R...", ".B.R......", "..B.....R."},
                 priority),
         Role::RED});
    positions.push_back({"kings/8x8",
                         Diagram({"........", "...B...B", "........", ".B...B..", "..r.....",
                                  ".....R..", "....b...", ".R...R.."},
                                 OptionalCapture()),
                         Role::RED});
    // A king with a long loop of captures in many orders, maximal capture filtering on.
    positions.push_back(
        {"chains/10x10",
         Diagram({"..........", "..........", "...b.b.b..", "..........", "...b.b.b..",
                  "..........", "...b.b.b..", "..R.......", "..........", "B.B......."},
                 International()),
         Role::RED});
    positions.push_back({"chains-american/8x8",
                         Diagram({"........", "..b.b.b.", "........", "..b.b.b.", "........",
                                  "..b.b...", ".R......", "B......."},
                                 American()),
                         Role::RED});
    return positions;
}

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
