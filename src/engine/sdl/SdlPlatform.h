#pragma once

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
// The frame loop follows the application's target frame rate and vertical sync and ends when the
// window is closed or the application quits. Headless, every frame lasts exactly one frame period,
// so runs are repeatable.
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

    // Saves what the next frame draws as a PNG (before it is shown).
    void CaptureNextFrame(std::filesystem::path path);
    // The result of the last capture, once it is made.
    const std::optional<WriteResult>& CaptureResult() const { return captureResult_; }

    SdlRenderer& Renderer() { return *renderer_; }
    const DrawList& LastDrawList() const { return lastDrawList_; }

private:
    explicit SdlPlatform(World& world) : world_(world) {}
    void PumpEvents();
    void Draw();
    float FramePeriod() const;

    World& world_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<AudioBackend> audio_;
    int drawHook_ = 0;
    bool windowClosed_ = false;
    bool verticalSync_ = true;
    std::optional<std::filesystem::path> capturePath_;
    std::optional<WriteResult> captureResult_;
    DrawList lastDrawList_;
};

}  // namespace engine::sdl
