#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Files.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
class World;
}

namespace engine::sdl {

struct PlatformOptions {
    VideoOptions video;
    // Open the audio device (when there is none the game stays silent).
    bool audio = true;
};

// Runs a world on SDL: the window (or the offscreen surface), its events as the world's input,
// the screen size, drawing in the world's draw phase, sound, pictures from files and web pages.
//
// In a window the loop runs a frame only when one is due: an event arrived, or the world wants one
// (World::SecondsUntilNextFrame: something moves, a timed step's time has come); between frames it
// sleeps in SDL_WaitEventTimeout. The application's target frame rate caps how often frames run,
// and a frame is presented only when what it draws differs from what is on the screen, so an
// idle screen costs nothing. Headless, every frame runs, lasts exactly one frame period and is
// drawn, so runs are repeatable. The loop ends when the window is closed or the application quits.
class SdlPlatform {
public:
    static std::unique_ptr<SdlPlatform> Create(World& world, const PlatformOptions& options,
                                               std::string* error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Runs frames until the loop ends, or `maxFrames` of them when above 0. Returns the number
    // of frames run.
    int Run(int maxFrames = 0);
    // One frame of `seconds`: the window's events, then the world's frame.
    void RunFrame(float seconds);
    bool QuitRequested() const;

    // One pass of the windowed loop, without waiting: the window's events, then the world's frame
    // if one is due, lasting the real time since the previous frame. Returns whether a frame ran.
    // The native loop calls it after WaitForNextFrame; a host that calls back once per display
    // frame (a browser) calls it from that callback.
    bool Iterate();
    // Seconds from now until Iterate has a frame to run: 0 when one is due, infinity when only an
    // event can bring one. Never less than what the target frame rate leaves of this period.
    double SecondsUntilNextFrame() const;
    // Sleeps until an event arrives or the next frame is due.
    void WaitForNextFrame();
    // Frames drawn to the window (or, headless, to the offscreen surface) so far.
    std::uint64_t FramesPresented() const { return framesPresented_; }

    // Saves what the next frame draws as a PNG (before it is shown).
    void CaptureNextFrame(std::filesystem::path path);
    // The result of the last capture, once it is made.
    const std::optional<WriteResult>& CaptureResult() const { return captureResult_; }

    SdlRenderer& Renderer() { return *renderer_; }
    const DrawList& LastDrawList() const { return lastDrawList_; }

private:
    explicit SdlPlatform(World& world) : world_(world) {}
    // Turns the waiting events into input; true when any arrived.
    bool PumpEvents();
    void Draw();
    float FramePeriod() const;
    // The shortest time between two windowed frames: the frame period, unless vertical sync
    // paces the frames and no rate is set.
    double MinimumFrameSeconds() const;
    double SecondsSinceLastFrame() const;

    World& world_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<AudioBackend> audio_;
    int drawHook_ = 0;
    bool windowClosed_ = false;
    bool verticalSync_ = true;
    // The windowed loop: when the last frame ran (performance counter), how long after it the
    // world then wanted the next (the longest a frame may last), whether events came since, and
    // whether the screen must be redrawn whatever the frame draws (it was exposed or resized).
    std::uint64_t lastFrameTicks_ = 0;
    double nextFrameAfter_ = 0.0;
    bool eventsWaiting_ = true;
    bool redrawNeeded_ = true;
    std::uint64_t framesPresented_ = 0;
    DrawList presentedDrawList_;
    std::optional<std::filesystem::path> capturePath_;
    std::optional<WriteResult> captureResult_;
    DrawList lastDrawList_;
};

}  // namespace engine::sdl
