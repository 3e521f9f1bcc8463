#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/SampleScreen.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/FrameDrawing.h"

namespace {

// The sample game screen (board, 24 pieces, markers, labels, buttons) in the headless software
// renderer at the window's default size and at the canvas's reference size.
struct SampleFrame {
    engine::World world;
    std::unique_ptr<engine::sdl::SdlPlatform> platform;

    SampleFrame(int width, int height) {
        engine::sdl::PlatformOptions options;
        options.video.headless = true;
        options.video.width = width;
        options.video.height = height;
        options.audio = false;
        std::string error;
        platform = engine::sdl::SdlPlatform::Create(world, options, &error);
        if (platform) {
            draughts::ShowSampleScreen(world, draughts::LoadSampleSkins(), {});
            platform->Run(3);  // textures made, text rendered once
        }
    }
};

// Building the draw list of the scene and executing it: the draw phase of a frame.
void BM_DrawSampleScreen(benchmark::State& state) {
    SampleFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!frame.platform) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        frame.platform->Renderer().Render(engine::DrawFrame(frame.world));
    }
}
BENCHMARK(BM_DrawSampleScreen)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A whole frame: events, the world's frame and drawing.
void BM_SampleScreenFrame(benchmark::State& state) {
    SampleFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!frame.platform) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        frame.platform->RunFrame(1.0F / 60.0F);
    }
}
BENCHMARK(BM_SampleScreenFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

// Only the draw list: the scene walk and layout, without pixels.
void BM_BuildSampleDrawList(benchmark::State& state) {
    SampleFrame frame(540, 960);
    if (!frame.platform) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::DrawFrame(frame.world));
    }
}
BENCHMARK(BM_BuildSampleDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
