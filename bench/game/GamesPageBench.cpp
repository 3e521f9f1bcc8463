// Opening the Games page on a file of 10,000 finished games: the file read from its end as far
// as a screen of rows and a screen more (GameFileReader), each shown game summarised; beside it,
// reading and parsing the whole file as a tool does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "game/GameSummary.h"
#include "rules/Pdn.h"
#include "saves/GameFileReader.h"
#include "saves/GameRecord.h"

namespace {

using draughts::CheckersLogic;
using draughts::Role;

constexpr int kGames = 10000;
// OpenThePage asks the reader to find 16 games, twice this number, but summarises only the first
// 8.
constexpr std::size_t kRows = 8;

// The lambda runs once, on the first call, so both benchmarks read the same file and writing it
// stays outside their timed loops. The fixed seed gives the same moves on each run.
const std::filesystem::path& GamesFile() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "draughts-games-bench.pdn";
        std::mt19937 random(3);
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kGames; ++i) {
            CheckersLogic logic(8, draughts::RuleSet{});
            Role side = Role::RED;
            for (int ply = 0; ply < 40; ++ply) {
                const auto legal = logic.GetLegalMoves(side);
                // A side without a move ends its game before 40 plies; the check also keeps the
                // modulo below from dividing by zero.
                if (!legal || legal->empty()) {
                    break;
                }
                logic.MakeMoveSeq((*legal)[random() % legal->size()]);
                side = side == Role::RED ? Role::BLACK : Role::RED;
            }
            out << draughts::GameRecordText(logic, side, draughts::GameModeType::HARD,
                                            draughts::PdnOutcome::RedWins, "2026.12.25");
        }
        // Leaving the lambda closes the stream, so all buffered text is written before a caller
        // gets the path.
        return file;
    }();
    return path;
}

void OpenThePage(benchmark::State& state) {
    const std::filesystem::path& path = GamesFile();
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        // A new reader in each iteration, so that none profits from games an earlier one has
        // found.
        draughts::GameFileReader reader(path);
        reader.FindGames(2 * kRows);
        for (std::size_t i = 0; i < kRows; ++i) {
            benchmark::DoNotOptimize(draughts::SummarizeGame(*reader.GameText(i)));
        }
        // Overwritten, not summed: the counter shows the bytes of one opening.
        bytes = reader.BytesRead();
    }
    state.counters["bytes_read"] = static_cast<double>(bytes);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(OpenThePage)->Unit(benchmark::kMillisecond);

void ReadTheWholeFile(benchmark::State& state) {
    const std::filesystem::path& path = GamesFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // The parentheses around the first iterator make this a variable; without them it would
        // declare a function.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(draughts::ReadPdn(text));
    }
}
BENCHMARK(ReadTheWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
