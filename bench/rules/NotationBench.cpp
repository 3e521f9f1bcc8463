// The notation of a whole game: the move list's work after each move (the history in notation),
// writing the game's PDN record, and reading and replaying it.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "rules/CheckersLogic.h"
#include "rules/GameNotation.h"
#include "rules/Pdn.h"
#include "rules/PdnReplay.h"
#include "rules/PdnRules.h"
#include "rules/RuleFamilies.h"

namespace {

using draughts::CheckersLogic;
using draughts::Role;

struct Game {
    CheckersLogic logic;
    Role toMove;
};

// A game of random moves from the opening (fixed seed), `plies` long unless it ends sooner.
Game RandomGame(int size, int plies) {
    const draughts::RuleSet rules =
        size == 10 ? draughts::kInternationalRules : draughts::kAmericanRules;
    CheckersLogic logic(size, rules);
    std::mt19937 random(static_cast<unsigned>(size) * 31u);
    Role side = Role::RED;
    for (int ply = 0; ply < plies; ++ply) {
        const auto legal = logic.GetLegalMoves(side);
        if (!legal || logic.CheckEndGameGetWinner(side) != Role::NONE) {
            break;
        }
        logic.MakeMoveSeq((*legal)[random() % legal->size()]);
        side = draughts::Opponent(side);
    }
    return {std::move(logic), side};
}

std::string RecordText(const Game& game) {
    const auto notated = draughts::NotateGame(game.logic, game.toMove);
    const auto record = draughts::MakePdnRecord(notated, draughts::PdnOutcome::Unfinished,
                                                {"Bench", "2026.12.25", "Red", "Black"});
    return draughts::WritePdnRecord(record, notated);
}

void NotateHistory(benchmark::State& state) {
    const Game game =
        RandomGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(draughts::NotateGame(game.logic, game.toMove));
    }
    state.counters["plies"] = static_cast<double>(game.logic.histories->size());
}

void WriteRecord(benchmark::State& state) {
    const Game game =
        RandomGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecordText(game));
    }
}

void ReadAndReplay(benchmark::State& state) {
    const std::string text =
        RecordText(RandomGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        const auto games = draughts::ReadPdn(text);
        benchmark::DoNotOptimize(draughts::ReplayPdn(games.front()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// Board size and plies: a short and a long game on each size.
void Sizes(benchmark::internal::Benchmark* bench) {
    for (const int size : {6, 8, 10}) {
        for (const int plies : {40, 200}) {
            bench->Args({size, plies});
        }
    }
}

BENCHMARK(NotateHistory)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteRecord)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadAndReplay)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
