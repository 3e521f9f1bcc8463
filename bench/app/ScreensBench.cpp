// One frame of each real screen of the game, headless at 540 x 960 from the real assets, beside
// the least that drawing the same picture costs (see Yardstick): the menu once its entry animation
// is over, the settings page opened from it, and a 10 x 10 game in its middle waiting for a tap.
// The time is that of the game's frame (the world's frame, its draw list and the software
// renderer); "yardstick_ms" is the minimal draw of the same textures at the same sizes, measured
// in the same iterations, and "ratio" the one over the other.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "ScreenDriver.h"
#include "Yardstick.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/services/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;

void FrameBesideYardstick(benchmark::State& state, draughts::bench::ScreenDriver& driver,
                          draughts::bench::Yardstick& yardstick) {
    double frameSeconds = 0.0;
    double yardstickSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        driver.Frames(1);
        const Clock::time_point framed = Clock::now();
        yardstick.Draw();
        const Clock::time_point drawn = Clock::now();
        const double frame = std::chrono::duration<double>(framed - start).count();
        frameSeconds += frame;
        yardstickSeconds += std::chrono::duration<double>(drawn - framed).count();
        state.SetIterationTime(frame);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["yardstick_ms"] = yardstickSeconds / iterations * 1e3;
    state.counters["ratio"] = yardstickSeconds > 0.0 ? frameSeconds / yardstickSeconds : 0.0;
}

enum class Screen { Menu, Settings, Game };

// Reaches the screen in a program of its own, then times its frames.
void MeasureScreen(benchmark::State& state, Screen screen) {
    draughts::bench::TempHome home;
    std::string error;
    if (!draughts::bench::WriteMiddleGame(home.Path(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    draughts::bench::ScreenDriver driver(home.Path(), true);
    const bool reached = driver.Ok() && driver.ReachMenu() &&
                         (screen != Screen::Settings || driver.OpenSettingsFromMenu()) &&
                         (screen != Screen::Game || driver.ReachGame());
    if (!reached) {
        state.SkipWithError(("cannot reach the screen: " + driver.Error()).c_str());
        return;
    }
    const engine::sdl::FontFiles fonts =
        engine::sdl::FindDejaVuFonts(engine::Assets().Root().value_or(std::filesystem::path()));
    draughts::bench::Yardstick yardstick(driver.App().Platform().LastDrawList(), 540, 960, fonts);
    if (!yardstick.Ok()) {
        state.SkipWithError("no renderer for the yardstick");
        return;
    }
    FrameBesideYardstick(state, driver, yardstick);
}

// Each reaches its screen once (a few seconds of frames) and then runs this many frames.
constexpr int kFrames = 300;

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const std::pair<const char*, Screen> screens[] = {
        {"Screen/menu", Screen::Menu},
        {"Screen/settings", Screen::Settings},
        {"Screen/game_10x10", Screen::Game},
    };
    for (const auto& [name, screen] : screens) {
        benchmark::RegisterBenchmark(
            name, [screen = screen](benchmark::State& state) { MeasureScreen(state, screen); })
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
