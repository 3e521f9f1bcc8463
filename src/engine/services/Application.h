#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Opens a web page in the system's browser. The window backend provides one; without it the
// application only records and logs the request.
class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

// The application's own services: how fast the frame loop should run, vertical sync, quitting,
// web pages, and the hooks that run once before the first scene loads. The frame loop reads the
// frame settings and the quit request every frame.
class Application {
public:
    static Application& Instance();

    // Frames per second the loop aims at; 0 (or less) means no cap of its own.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetVerticalSync(bool on) { verticalSync_ = on; }
    bool VerticalSync() const { return verticalSync_; }

    // Asks the frame loop to end after the present frame. Safe from any thread.
    void Quit() { quitRequested_.store(true); }
    bool QuitRequested() const { return quitRequested_.load(); }

    // Only absolute http and https addresses without spaces or control characters are opened, so
    // that a changed setting cannot make the browser launcher run something else. Every accepted
    // request is recorded and logged; the result says whether the opener (if any) succeeded.
    bool OpenWebPage(std::string_view url);
    const std::vector<std::string>& OpenedWebPages() const { return openedWebPages_; }
    void SetWebPageOpener(std::shared_ptr<WebPageOpener> opener) { opener_ = std::move(opener); }

    // Hooks run in the order added, once, at RunStartupHooks (before the first scene loads).
    // A hook added after that is refused with a warning.
    void AddStartupHook(std::function<void()> hook);
    void RunStartupHooks();
    bool StartupHooksRan() const { return startupHooksRan_; }

    static bool IsWebAddress(std::string_view url);

private:
    int targetFrameRate_ = 0;
    bool verticalSync_ = true;
    std::atomic<bool> quitRequested_{false};
    std::vector<std::string> openedWebPages_;
    std::shared_ptr<WebPageOpener> opener_;
    std::vector<std::function<void()>> startupHooks_;
    bool runningStartupHooks_ = false;
    bool startupHooksRan_ = false;
};

}  // namespace engine
