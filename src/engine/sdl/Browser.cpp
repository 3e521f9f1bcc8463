#include "engine/sdl/Browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Application.h"

namespace engine::sdl::browser {
namespace {

class NewTabOpener : public WebPageOpener {
public:
    bool Open(const std::string& url) override {
        // The game only hands over http and https addresses; the page gets no hold on ours.
        const int opened = EM_ASM_INT(
            {
                try {
                    window.open(UTF8ToString($0), "_blank", "noopener,noreferrer");
                    return 1;
                } catch (e) {
                    console.warn("cannot open a new tab: " + e);
                    return 0;
                }
            },
            url.c_str());
        return opened != 0;
    }
};

void RunOnePass(void* argument) {
    auto& pass = *static_cast<std::function<bool()>*>(argument);
    if (!pass()) {
        emscripten_cancel_main_loop();
    }
}

void PushKey(SDL_Keycode key, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

}  // namespace

void InstallServices() {
    // The page keeps the player's folder in IndexedDB; every finished write is copied there at
    // once, so that a reload or a closed tab right after it loses nothing.
    SetWriteObserver([](const std::filesystem::path&) {
        EM_ASM({
            if (Module.draughtsSyncStorage)
                Module.draughtsSyncStorage();
        });
    });
    Application::Instance().SetWebPageOpener(std::make_shared<NewTabOpener>());
}

void RunFrameLoop(std::function<bool()> pass) {
    static std::function<bool()> loop;
    loop = std::move(pass);
    // 0 frames a second: the browser's animation frames, in step with the display.
    emscripten_set_main_loop_arg(&RunOnePass, &loop, 0, 1);
    __builtin_unreachable();
}

void ReportQuit() {
    Log::Info("the game has quit");
    EM_ASM({
        if (Module.draughtsQuit)
            Module.draughtsQuit();
    });
}

}  // namespace engine::sdl::browser

// The page's back action (the browser's back button or gesture) arrives as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void draughts_back() {
    engine::sdl::browser::PushKey(SDLK_AC_BACK, SDL_KEYDOWN);
    engine::sdl::browser::PushKey(SDLK_AC_BACK, SDL_KEYUP);
}
