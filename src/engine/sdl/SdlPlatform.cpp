#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/sdl/EventTranslation.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/PictureFiles.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "engine/services/SystemShare.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/world/DrawList.h"
#include "engine/world/PictureStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/sdl/Browser.h"
#endif

namespace engine::sdl {
namespace {

constexpr int kDefaultFrameRate = 60;
// A frame that took longer (a stall, a window drag) counts as this long.
constexpr float kLongestFrame = 0.1F;
// The longest sleep of an idle loop before it looks again.
constexpr double kLongestIdleWait = 1.0;
#ifdef __EMSCRIPTEN__
// A frame goes on decoding pictures under a cover until it has taken this long.
constexpr double kHiddenDecodingSeconds = 0.04;
#endif

#ifndef __EMSCRIPTEN__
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

// The desktop's clipboard; files are kept by the game itself.
class DesktopShare : public SystemShare {
public:
    bool CopyToClipboard(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Warning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    bool CanShareFiles() const override { return false; }
    bool ShareFile(const std::string&, const std::string&) override { return false; }
};
#endif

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
        [](const std::filesystem::path& file) { return LoadPictureFileDeferred(file); });
    if (options.audio) {
        platform->audio_ =
            MixerAudio::Open([](std::string_view path) { return Assets().Sound(path); });
        if (platform->audio_) {
            Audio::SetBackend(platform->audio_);
        }
    }
    if (!video.headless) {
#ifdef __EMSCRIPTEN__
        browser::InstallServices();
#else
        Application::Instance().SetWebPageOpener(std::make_shared<BrowserOpener>());
        SetSystemShare(std::make_shared<DesktopShare>());
#endif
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
        SetSystemShare(nullptr);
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

bool SdlPlatform::PumpEvents() {
    Input& input = Input::Of(world_);
    // Mouse positions come in window units, drawing is in pixels; they differ on a high-density
    // screen that draws at the device's pixel ratio (the browser's).
    float mouseScaleX = 1.0F;
    float mouseScaleY = 1.0F;
    if (SDL_Window* window = renderer_->Window()) {
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        if (windowWidth > 0 && windowHeight > 0) {
            mouseScaleX = static_cast<float>(renderer_->Width()) / static_cast<float>(windowWidth);
            mouseScaleY =
                static_cast<float>(renderer_->Height()) / static_cast<float>(windowHeight);
        }
    }
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event) != 0) {
        any = true;
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            windowClosed_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
            event.type == SDL_RENDER_DEVICE_RESET) {
            // Exposed, resized, shown again: what the window shows may be gone.
            redrawNeeded_ = true;
        }
        if (std::optional<InputEvent> translated = TranslateEvent(
                event, renderer_->Width(), renderer_->Height(), {mouseScaleX, mouseScaleY})) {
            input.Push(*translated);
        }
    }
    Screen::Of(world_).SetSize(renderer_->Width(), renderer_->Height());
    return any;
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
#ifdef __EMSCRIPTEN__
    // Each frame is a task of the page, which waits for it: the pictures a cover hides (a screen
    // fading in from black) are decoded in the frames that show only the cover, as long as the
    // frame is short, rather than all in the frame that first shows them.
    std::vector<PictureRef> hidden;
    DropHidden(lastDrawList_, static_cast<float>(renderer_->Width()),
               static_cast<float>(renderer_->Height()), &hidden);
    DecodeWhileHidden(std::move(hidden),
                      [this] { return SecondsSinceLastFrame() < kHiddenDecodingSeconds; });
#else
    DropHidden(lastDrawList_, static_cast<float>(renderer_->Width()),
               static_cast<float>(renderer_->Height()));
#endif
    const bool unchanged = !renderer_->Headless() && !redrawNeeded_ && !capturePath_ &&
                           framesPresented_ > 0 && LooksAlike(lastDrawList_, presentedDrawList_);
    if (unchanged) {
        return;
    }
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
    ++framesPresented_;
    redrawNeeded_ = false;
    if (!renderer_->Headless()) {
        presentedDrawList_ = lastDrawList_;
    }
}

double SdlPlatform::MinimumFrameSeconds() const {
    const bool capped = Application::Instance().TargetFrameRate() > 0 || !verticalSync_;
#ifdef __EMSCRIPTEN__
    // The page's animation frames come once per display frame, a little early or late: a rate
    // equal to the display's must not skip every other one.
    constexpr double kAnimationFrameSlack = 0.004;
    return capped ? std::max(0.0, static_cast<double>(FramePeriod()) - kAnimationFrameSlack) : 0.0;
#else
    return capped ? static_cast<double>(FramePeriod()) : 0.0;
#endif
}

double SdlPlatform::SecondsSinceLastFrame() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - lastFrameTicks_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlPlatform::SecondsUntilNextFrame() const {
    const double since = SecondsSinceLastFrame();
    const bool inputWaiting = eventsWaiting_ || Input::Of(world_).HasQueuedEvents();
    const double wanted = inputWaiting ? 0.0 : world_.SecondsUntilNextFrame() - since;
    return std::max({0.0, MinimumFrameSeconds() - since, wanted});
}

void SdlPlatform::WaitForNextFrame() {
    const double seconds = SecondsUntilNextFrame();
    if (seconds <= 0.0) {
        return;
    }
    // Whole milliseconds, rounded up so that the frame is due on waking; an idle wait still ends
    // now and then, so that a quit asked for by another thread is seen.
    const double milliseconds = std::ceil(std::min(seconds, kLongestIdleWait) * 1000.0);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds)) != 0) {
        eventsWaiting_ = true;
    }
}

bool SdlPlatform::Iterate() {
    if (PumpEvents()) {
        eventsWaiting_ = true;
    }
    if (redrawNeeded_) {
        eventsWaiting_ = true;
    }
    if (SecondsUntilNextFrame() > 0.0) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = lastFrameTicks_ == 0
                               ? 0.0
                               : static_cast<double>(now - lastFrameTicks_) /
                                     static_cast<double>(SDL_GetPerformanceFrequency());
    // A frame that took longer than it should (a stall, a window drag) counts as kLongestFrame,
    // so nothing jumps; after a planned sleep the frame lasts the time slept, since nothing moved
    // meanwhile, and clocks stay true.
    const double longest = std::max(static_cast<double>(kLongestFrame), nextFrameAfter_);
    lastFrameTicks_ = now;
    eventsWaiting_ = false;
    RunFrame(static_cast<float>(std::min(elapsed, longest)));
    nextFrameAfter_ = world_.SecondsUntilNextFrame();
    return true;
}

int SdlPlatform::Run(int maxFrames) {
#ifdef __EMSCRIPTEN__
    if (!renderer_->Headless() && maxFrames <= 0) {
        // The page calls back once per display frame; a pass runs a frame only when one is due.
        browser::RunFrameLoop([this] {
            Iterate();
            if (QuitRequested()) {
                browser::ReportQuit();
                return false;
            }
            return true;
        });
    }
#endif
    int frames = 0;
    while (!QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        if (renderer_->Headless()) {
            RunFrame(FramePeriod());
            ++frames;
            continue;
        }
        WaitForNextFrame();
        if (Iterate()) {
            ++frames;
        }
    }
    return frames;
}

}  // namespace engine::sdl
