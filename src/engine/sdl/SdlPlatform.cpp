#include "engine/sdl/SdlPlatform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/sdl/EventTranslation.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/PictureFiles.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/world/PictureStore.h"

namespace engine::sdl {
namespace {

constexpr int kDefaultFrameRate = 60;
// A frame that took longer (a stall, a window drag) counts as this long.
constexpr float kLongestFrame = 0.1F;

class BrowserOpener : public WebPageOpener {
public:
    bool Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("cannot open " + url + ": " + SDL_GetError());
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(World& world, const PlatformOptions& options,
                                                 std::string* error) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(world));
    VideoOptions video = options.video;
    if (video.fonts.regular.empty()) {
        const std::optional<std::filesystem::path>& root = Assets().Root();
        video.fonts = FindDejaVuFonts(root ? *root : std::filesystem::path());
    }
    platform->verticalSync_ = Application::Instance().VerticalSync();
    video.verticalSync = platform->verticalSync_;
    platform->renderer_ = SdlRenderer::Create(video, error);
    if (!platform->renderer_) {
        return nullptr;
    }
    PictureStore::SetDecoder(
        [](const std::filesystem::path& file) { return LoadPictureFile(file); });
    if (options.audio) {
        platform->audio_ =
            MixerAudio::Open([](std::string_view path) { return Assets().Sound(path); });
        if (platform->audio_) {
            Audio::SetBackend(platform->audio_);
        }
    }
    if (!video.headless) {
        Application::Instance().SetWebPageOpener(std::make_shared<BrowserOpener>());
    }
    Screen::Of(world).SetSize(platform->renderer_->Width(), platform->renderer_->Height());
    platform->drawHook_ =
        world.AddFrameHook(FramePhase::Draw, [raw = platform.get()] { raw->Draw(); });
    return platform;
}

SdlPlatform::~SdlPlatform() {
    if (drawHook_ != 0) {
        world_.RemoveFrameHook(drawHook_);
    }
    if (audio_ && Audio::Backend() == audio_) {
        Audio::SetBackend(nullptr);
    }
    if (renderer_ && !renderer_->Headless()) {
        Application::Instance().SetWebPageOpener(nullptr);
    }
}

bool SdlPlatform::QuitRequested() const {
    return windowClosed_ || Application::Instance().QuitRequested();
}

void SdlPlatform::CaptureNextFrame(std::filesystem::path path) {
    capturePath_ = std::move(path);
    captureResult_.reset();
}

float SdlPlatform::FramePeriod() const {
    const int rate = Application::Instance().TargetFrameRate();
    return 1.0F / static_cast<float>(rate > 0 ? rate : kDefaultFrameRate);
}

void SdlPlatform::PumpEvents() {
    Input& input = Input::Of(world_);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            windowClosed_ = true;
            continue;
        }
        if (std::optional<InputEvent> translated =
                TranslateEvent(event, renderer_->Width(), renderer_->Height())) {
            input.Push(*translated);
        }
    }
    Screen::Of(world_).SetSize(renderer_->Width(), renderer_->Height());
}

void SdlPlatform::RunFrame(float seconds) {
    PumpEvents();
    const bool verticalSync = Application::Instance().VerticalSync();
    if (verticalSync != verticalSync_) {
        verticalSync_ = verticalSync;
        renderer_->SetVerticalSync(verticalSync);
    }
    world_.AdvanceFrame(seconds);
}

void SdlPlatform::Draw() {
    lastDrawList_ = DrawFrame(world_);
    renderer_->Render(lastDrawList_);
    if (capturePath_) {
        captureResult_ = renderer_->SaveScreenshot(*capturePath_);
        if (!captureResult_->ok) {
            Log::Error("cannot save the screenshot " + capturePath_->string() + ": " +
                       captureResult_->error);
        }
        capturePath_.reset();
    }
    renderer_->Present();
}

int SdlPlatform::Run(int maxFrames) {
    int frames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        const float period = FramePeriod();
        if (renderer_->Headless()) {
            RunFrame(period);
        } else {
            const Uint64 now = SDL_GetPerformanceCounter();
            const float elapsed =
                static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            last = now;
            RunFrame(std::min(elapsed, kLongestFrame));
            // Without vertical sync, or with a rate below the display's, wait out the period.
            const float spent = static_cast<float>(
                static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
            const bool capped = Application::Instance().TargetFrameRate() > 0 || !verticalSync_;
            if (capped && spent < period) {
                SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0F));
            }
        }
        ++frames;
    }
    return frames;
}

}  // namespace engine::sdl
