// A game's end appends its record to games.pdn: the cost of one append, with its marker and
// flushes, to files of growing length (20,000 games is years of play). The cost does not grow
// with the file: only its end is read.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "saves/GameRecord.h"

namespace {

const std::string kRecord =
    "[Event \"Against the computer (HARD)\"]\n[Date \"2026.12.25\"]\n[White \"Computer (HARD)\"]\n"
    "[Black \"Player\"]\n[Result \"0-1\"]\n[GameType \"21\"]\n\n"
    "1. 9-13 21-17 2. 10-15 24-19 3. 15x24 27x20 4. 11-16 20x11 5. 8x15 23-18 6. 12-16 18x11\n"
    "7. 7x16 17-14 8. 5-9 14x5 9. 6-10 25-21 10. 1-6 21-17 0-1\n\n";

void AppendAtTheEnd(benchmark::State& state) {
    char pattern[] = "/tmp/draughts-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::filesystem::path path = folder / "games.pdn";
    {
        std::ofstream out(path, std::ios::binary);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            out << kRecord;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(draughts::AppendGameRecord(path, kRecord));
    }
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::filesystem::remove_all(folder);
}
BENCHMARK(AppendAtTheEnd)->Arg(0)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
