// Move generation, cloning, play and undo, and perft throughput of the rules engine.

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "rules/BitboardLogic.h"
#include "rules/CheckersLogic.h"
#include "rules/MoveGenerator.h"
#include "rules/Perft.h"

namespace {

using draughts::CheckersLogic;
using draughts::Role;
using draughts::RuleSet;

constexpr RuleSet kDefault{};
// The six flags are matched by position and all are bool, so a change in the order RuleSet expects
// would alter the rules here without a compile error. kInternational differs from this set in the
// first, second and sixth flags.
constexpr RuleSet kEnglish{false, false, false, true, true, false};
constexpr RuleSet kInternational{true, true, false, true, true, true};

// A position with the side to move in it; the generators need both.
struct Sample {
    CheckersLogic logic;
    Role turn;
};

// Crowded middle-game positions: reached by random play from the opening (fixed seed), kept while
// at least three quarters of the pieces are still on the board, from ply 8 on.
std::vector<Sample> MiddleGames(int size, const RuleSet& rules) {
    std::vector<Sample> samples;
    // One generator serves all games, so each new game goes on in the random sequence. Seeding
    // inside the loop would replay the same game over and over.
    std::mt19937 random(static_cast<unsigned>(size) * 7919u);
    // The count is tested only between games, and one game can add up to 11 samples (plies 9, 12,
    // ... 39), so the result holds from 32 to 42. Callers therefore cycle by samples.size().
    while (samples.size() < 32) {
        CheckersLogic logic(size, rules);
        Role turn = Role::RED;
        for (int ply = 0; ply < 40; ++ply) {
            const auto moves = logic.GetLegalMoves(turn);
            if (!moves) {
                break;
            }
            std::uniform_int_distribution<std::size_t> pick(0, moves->size() - 1);
            logic.MakeMoveSeq((*moves)[pick(random)]);
            // The turn passes before the sample is stored, so the sample names the side that moves
            // next.
            turn = draughts::Opponent(turn);
            const int pieces = logic.redCount + logic.blackCount;
            // Three quarters in whole numbers: with 12 pieces a side the right-hand side is 72, so
            // 18 pieces (72) are kept and 17 (68) end the game.
            if (pieces * 4 < logic.AllPiecesEachSide() * 2 * 3) {
                break;
            }
            // Every third ply, so that neighbouring samples differ by more than one move. Since 8
            // is not a multiple of 3, the first sample comes at index 9, after ten moves.
            if (ply >= 8 && ply % 3 == 0) {
                samples.push_back({logic.Clone(), turn});
            }
        }
    }
    return samples;
}

void BM_GetLegalMovesOpening(benchmark::State& state) {
    const CheckersLogic logic(static_cast<int>(state.range(0)), kDefault);
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.GetLegalMoves(Role::RED));
    }
}
BENCHMARK(BM_GetLegalMovesOpening)->Arg(6)->Arg(8)->Arg(10);

// Body shared by the rule sets below. The samples are made before the timed loop, which then takes
// them in turn; a null result counts as no sequences. The counter is the average list length over
// all calls, which shows how much work one call stands for.
void GetLegalMovesMiddleGame(benchmark::State& state, const RuleSet& rules) {
    const auto samples = MiddleGames(static_cast<int>(state.range(0)), rules);
    std::size_t i = 0;
    std::size_t sequences = 0;
    for (auto _ : state) {
        const Sample& s = samples[i++ % samples.size()];
        const auto moves = s.logic.GetLegalMoves(s.turn);
        sequences += moves ? moves->size() : 0;
        benchmark::DoNotOptimize(moves);
    }
    state.counters["sequences/call"] =
        static_cast<double>(sequences) / static_cast<double>(state.iterations());
}
// The benchmark argument carries only the board size, so each rule set has a wrapper of its own.
void BM_GetLegalMovesMiddleGameDefault(benchmark::State& state) {
    GetLegalMovesMiddleGame(state, kDefault);
}
void BM_GetLegalMovesMiddleGameInternational(benchmark::State& state) {
    GetLegalMovesMiddleGame(state, kInternational);
}
BENCHMARK(BM_GetLegalMovesMiddleGameDefault)->Arg(6)->Arg(8)->Arg(10);
BENCHMARK(BM_GetLegalMovesMiddleGameInternational)->Arg(6)->Arg(8)->Arg(10);

// The same positions on the bit layout: the compact list that perft and the search use, without
// the CheckersMove lists of the public operation.
void BitboardMoves(benchmark::State& state, const RuleSet& rules,
                   const std::vector<Sample>& samples) {
    namespace bb = draughts::bitboard;
    const int size = static_cast<int>(state.range(0));
    std::vector<std::pair<bb::Board, bool>> boards;
    for (const Sample& s : samples) {
        // Converted ahead of the loop, so only generation is timed. The dereference requires that
        // every sample fits the bit layout.
        boards.emplace_back(*bb::BoardOf(s.logic), s.turn == Role::RED);
    }
    // One stack for all iterations; it is cut back to the start after each position, or the lists
    // would pile up from call to call.
    bb::MoveStack stack;
    std::size_t i = 0;
    std::size_t sequences = 0;
    for (auto _ : state) {
        const auto& [board, red] = boards[i++ % boards.size()];
        // Generate takes the board size as a template argument. WithSize passes an object whose
        // type carries the size, and decltype(n)::value turns it into that constant.
        bb::WithSize(size, [&](auto n) {
            sequences += bb::Generate<decltype(n)::value>(board, red, rules, stack);
        });
        benchmark::DoNotOptimize(stack.moves.begin());
        stack.CutBack({0, 0});
    }
    state.counters["sequences/call"] =
        static_cast<double>(sequences) / static_cast<double>(state.iterations());
}
void BM_BitboardMiddleGameDefault(benchmark::State& state) {
    BitboardMoves(state, kDefault, MiddleGames(static_cast<int>(state.range(0)), kDefault));
}
void BM_BitboardMiddleGameInternational(benchmark::State& state) {
    BitboardMoves(state, kInternational,
                  MiddleGames(static_cast<int>(state.range(0)), kInternational));
}
BENCHMARK(BM_BitboardMiddleGameDefault)->Arg(6)->Arg(8)->Arg(10);
BENCHMARK(BM_BitboardMiddleGameInternational)->Arg(6)->Arg(8)->Arg(10);

// Positions in which flying kings capture, where routes turn round and meet pieces taken earlier:
// random kings and men on about a third of the cells (fixed seed), kept when a king of the side to
// move has a capturing step.
std::vector<Sample> KingCaptures(int size, const RuleSet& rules) {
    std::vector<Sample> samples;
    // Seeded once outside the loop: a rejected board must be followed by a different one, or the
    // search for samples would never end.
    std::mt19937 random(static_cast<unsigned>(size) * 104729u);
    while (samples.size() < 32) {
        CheckersLogic logic(size, rules);
        // The board is filled by hand below, so the counters start from zero and are raised once
        // for each piece placed.
        logic.redCount = 0;
        logic.blackCount = 0;
        for (int y = 0; y < size; ++y) {
            // Visits the cells where x and y are both even or both odd. Each is emptied first,
            // which removes the opening's pieces, and then filled with a chance of 30 in 100:
            // about 15 pieces on the 50 such cells of a 10 by 10 board, some 5 of them kings.
            for (int x = y % 2; x < size; x += 2) {
                logic.SetPieceAt(x, y, Role::NONE);
                if (random() % 100 >= 30) {
                    continue;
                }
                const bool red = random() % 2 == 0;
                const bool king = random() % 3 == 0;
                logic.SetPieceAt(x, y,
                                 red ? (king ? Role::KING_RED : Role::RED)
                                     : (king ? Role::KING_BLACK : Role::BLACK));
                // The conditional yields the counter itself, not a copy, so the increment reaches
                // the chosen side's field.
                ++(red ? logic.redCount : logic.blackCount);
            }
        }
        const Role turn = random() % 2 == 0 ? Role::RED : Role::BLACK;
        const Role king = turn == Role::RED ? Role::KING_RED : Role::KING_BLACK;
        std::vector<draughts::CheckersMove> jumps;
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                // Only kings of the side to move are asked for jumps, so a board where only men
                // can capture is thrown away. A board adds at most one sample, which makes the
                // result exactly 32.
                if (logic.PieceAt(x, y) == king) {
                    logic.GetJumps(turn, x, y, jumps, std::nullopt);
                }
            }
        }
        if (!jumps.empty()) {
            samples.push_back({logic.Clone(), turn});
        }
    }
    return samples;
}

// The grid generator (positions the bit layout cannot hold, and GetJumpsSequenceAgent) on the
// middle-game positions and on the king captures.
void GridMoves(benchmark::State& state, const std::vector<Sample>& samples) {
    std::size_t i = 0;
    std::size_t sequences = 0;
    for (auto _ : state) {
        const Sample& s = samples[i++ % samples.size()];
        // Calls the grid generator directly instead of going through the logic's own
        // GetLegalMoves.
        const auto moves = draughts::movegen::GetLegalMoves(s.logic, s.turn);
        sequences += moves ? moves->size() : 0;
        benchmark::DoNotOptimize(moves);
    }
    state.counters["sequences/call"] =
        static_cast<double>(sequences) / static_cast<double>(state.iterations());
}
void BM_GridMiddleGameInternational(benchmark::State& state) {
    GridMoves(state, MiddleGames(static_cast<int>(state.range(0)), kInternational));
}
void BM_GridKingCapturesInternational(benchmark::State& state) {
    GridMoves(state, KingCaptures(static_cast<int>(state.range(0)), kInternational));
}
BENCHMARK(BM_GridMiddleGameInternational)->Arg(8)->Arg(10);
BENCHMARK(BM_GridKingCapturesInternational)->Arg(8)->Arg(10);

// The fixed seed gives the same positions as BM_GridKingCapturesInternational, so the two
// generators can be compared size by size.
void BM_BitboardKingCapturesInternational(benchmark::State& state) {
    BitboardMoves(state, kInternational,
                  KingCaptures(static_cast<int>(state.range(0)), kInternational));
}
BENCHMARK(BM_BitboardKingCapturesInternational)->Arg(8)->Arg(10);

void BM_CheckEndGameGetWinner(benchmark::State& state) {
    const auto samples = MiddleGames(static_cast<int>(state.range(0)), kDefault);
    std::size_t i = 0;
    for (auto _ : state) {
        const Sample& s = samples[i++ % samples.size()];
        benchmark::DoNotOptimize(s.logic.CheckEndGameGetWinner(s.turn));
    }
}
BENCHMARK(BM_CheckEndGameGetWinner)->Arg(8)->Arg(10);

void BM_Clone(benchmark::State& state) {
    const CheckersLogic logic(static_cast<int>(state.range(0)), kDefault);
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.Clone());
    }
}
BENCHMARK(BM_Clone)->Arg(8)->Arg(10);

void BM_MakeMoveSeqAndUndo(benchmark::State& state) {
    const auto samples = MiddleGames(static_cast<int>(state.range(0)), kDefault);
    // Each position is paired with its first legal sequence ahead of the loop, so move generation
    // is not timed. Positions without a move are left out.
    std::vector<std::pair<CheckersLogic, draughts::MoveSequence>> plays;
    for (const Sample& s : samples) {
        if (const auto moves = s.logic.GetLegalMoves(s.turn)) {
            plays.emplace_back(s.logic.Clone(), moves->front());
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // Bound by reference, so no copy of the logic is timed. Undo takes the move back, which
        // leaves the entry ready for its next turn in the cycle; without it the same sequence
        // would be played on a changed position.
        auto& [logic, sequence] = plays[i++ % plays.size()];
        logic.MakeMoveSeq(sequence);
        logic.Undo(1);
    }
}
BENCHMARK(BM_MakeMoveSeqAndUndo)->Arg(8)->Arg(10);

// Counts the move tree from the opening with RED to move, to the depth given as the benchmark
// argument. The same logic object serves every iteration, so Perft must hand it back unchanged.
void Perft(benchmark::State& state, int size, const RuleSet& rules,
           draughts::PerftCounting counting = draughts::PerftCounting::Listing) {
    CheckersLogic logic(size, rules);
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves += draughts::Perft(logic, Role::RED, depth, counting);
    }
    // The sum over all iterations gives leaves per second; divided by the iterations below, it
    // gives the leaves of one tree, which can be checked against known perft counts.
    state.SetItemsProcessed(static_cast<std::int64_t>(leaves));
    state.counters["leaves"] = static_cast<double>(leaves / state.iterations());
}
void BM_PerftEnglish8(benchmark::State& state) {
    Perft(state, 8, kEnglish);
}
void BM_PerftInternational10(benchmark::State& state) {
    Perft(state, 10, kInternational);
}
void BM_PerftBulkEnglish8(benchmark::State& state) {
    Perft(state, 8, kEnglish, draughts::PerftCounting::Bulk);
}
void BM_PerftBulkInternational10(benchmark::State& state) {
    Perft(state, 10, kInternational, draughts::PerftCounting::Bulk);
}
// The shallow depths of the first line compare with older builds; the deep ones are those of
// the published tables that draughts programs are usually measured on.
BENCHMARK(BM_PerftEnglish8)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftInternational10)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
// The same depths as the listing runs above, so both ways of counting are timed on the same trees.
BENCHMARK(BM_PerftBulkEnglish8)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftBulkInternational10)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
