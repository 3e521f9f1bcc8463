// Encoding and decoding the unfinished-game file, as the game screen does once per human turn
// and once at start-up, for games of growing length.
#include <benchmark/benchmark.h>

#include <random>

#include "saves/SnapshotFormat.h"

namespace {

using draughts::CheckersLogic;
using draughts::Role;
using GameSnapshot = draughts::GameProgressUtils::GameSnapshot;

// Plays random moves from the opening, at most `plies` of them. The fixed seed makes a longer game
// continue a shorter one on the same board size, and gives Encode and Decode the same positions.
GameSnapshot Played(std::int32_t size, int plies) {
    CheckersLogic live(size, draughts::RuleSet{});
    std::mt19937 random(1);
    Role side = Role::RED;
    for (int ply = 0; ply < plies; ++ply) {
        const auto moves = live.GetLegalMoves(side);
        if (!moves) {
            break;
        }
        live.MakeMoveSeq((*moves)[random() % moves->size()]);
        side = side == Role::RED ? Role::BLACK : Role::RED;
    }
    GameSnapshot snapshot;
    // The snapshot holds a logic object of its own, because `live` ends with this function.
    snapshot.logic = std::make_shared<CheckersLogic>(live.Clone());
    snapshot.logic->Copy(live);
    return snapshot;
}

void Encode(benchmark::State& state) {
    const GameSnapshot snapshot = Played(10, static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = draughts::snapshotformat::Encode(snapshot);
        // The snapshot never changes, so the last size stands for every iteration and may be
        // multiplied by their number below.
        bytes = encoded.bytes->size();
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["history"] = static_cast<double>(snapshot.logic->histories->size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void Decode(benchmark::State& state) {
    // Played and encoded once before the loop, so only decoding is timed. The bytes are held in a
    // variable of their own because the encoding result is a temporary.
    const auto bytes =
        *draughts::snapshotformat::Encode(Played(10, static_cast<int>(state.range(0)))).bytes;
    for (auto _ : state) {
        auto decoded = draughts::snapshotformat::Decode(bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// With 0 plies the snapshot is the untouched opening.
BENCHMARK(Encode)->Arg(0)->Arg(40)->Arg(80);
BENCHMARK(Decode)->Arg(0)->Arg(40)->Arg(80);

}  // namespace
