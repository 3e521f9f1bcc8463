// How fast the game starts and how little it does while nobody plays.
//   StartToFirstFrame/draughts   `draughts --headless --frames 1 --home DIR` as a new process,
//                                from its start to its end after the first frame;
//   StartToFirstFrame/minimal    a plain SDL program opening a 540 x 960 renderer and presenting
//                                one frame, in the same conditions. "peak_MiB" is the largest
//                                resident size of the processes.
//   IdleSecond/menu, /game       the game in a window on SDL's dummy driver, once the menu's entry
//                                animation is over (or a 10 x 10 game waits for a tap): one second
//                                of its frame loop, with the frames it ran and presented and the
//                                processor time it took.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ScreenDriver.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program to its end; its peak resident size in KiB, or -1 when it failed.
long RunProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    // Its log lines would drown the results.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void StartToFirstFrame(benchmark::State& state, const std::vector<std::string>& command) {
    long peak = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const long used = RunProcess(command);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (used < 0) {
            state.SkipWithError(("cannot run " + command[0]).c_str());
            return;
        }
        peak = std::max(peak, used);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void IdleSecond(benchmark::State& state, bool inGame) {
    draughts::bench::TempHome home;
    std::string error;
    if (!draughts::bench::WriteMiddleGame(home.Path(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    draughts::bench::ScreenDriver driver(home.Path(), false);
    if (!driver.Ok() || !driver.ReachMenu() || (inGame && !driver.ReachGame())) {
        state.SkipWithError(("cannot reach the screen: " + driver.Error()).c_str());
        return;
    }
    engine::sdl::SdlPlatform& platform = driver.App().Platform();
    // Its own loop for a second first: what the stepped frames left moving comes to rest.
    const auto runLoop = [&platform](Clock::time_point end, double& frames) {
        while (Clock::now() < end) {
            platform.WaitForNextFrame();
            if (platform.Iterate()) {
                ++frames;
            }
        }
    };
    double settling = 0;
    runLoop(Clock::now() + std::chrono::seconds(1), settling);
    double frames = 0;
    double presented = 0;
    double busy = 0;
    for (auto _ : state) {
        const std::uint64_t presentedBefore = platform.FramesPresented();
        const double cpuBefore = ProcessSeconds();
        runLoop(Clock::now() + std::chrono::seconds(1), frames);
        busy += ProcessSeconds() - cpuBefore;
        presented += static_cast<double>(platform.FramesPresented() - presentedBefore);
        state.SetIterationTime(1.0);
    }
    const double seconds = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / seconds;
    state.counters["presented"] = presented / seconds;
    state.counters["cpu_percent"] = busy / seconds * 100.0;
    // What keeps the loop busy, if anything.
    state.counters["tweens"] = static_cast<double>(driver.App().World().Tweens().ActiveCount());
    state.counters["routines"] = static_cast<double>(driver.App().World().Steps().RunningCount());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    draughts::bench::TempHome home;
    const std::vector<std::string> game{DRAUGHTS_PROGRAM, "--headless",        "--frames", "1",
                                        "--home",         home.Path().string()};
    const std::vector<std::string> minimal{MINIMAL_SDL_PROGRAM, "frame"};
    benchmark::RegisterBenchmark(
        "StartToFirstFrame/draughts",
        [&game](benchmark::State& state) { StartToFirstFrame(state, game); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "StartToFirstFrame/minimal",
        [&minimal](benchmark::State& state) { StartToFirstFrame(state, minimal); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleSecond/menu",
                                 [](benchmark::State& state) { IdleSecond(state, false); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleSecond/game",
                                 [](benchmark::State& state) { IdleSecond(state, true); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
