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
#include "engine/services/SystemShare.h"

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

// The page's share sheet where the browser has one (the Web Share API, with the game as a file
// where files may be shared, else as text), otherwise a download of the .pdn file.
class PageShare : public SystemShare {
public:
    bool CopyToClipboard(const std::string& text) override {
        return SDL_SetClipboardText(text.c_str()) == 0;
    }
    bool CanShareFiles() const override { return true; }
    bool ShareFile(const std::string& name, const std::string& text) override {
        const int shared = EM_ASM_INT(
            {
                const name = UTF8ToString($0);
                const text = UTF8ToString($1);
                try {
                    const file = new File([text], name, {
                        type:
                            "application/x-draughts-pdn"
                    });
                    if (navigator.share) {
                        // Object literals in parentheses: the macro splits on bare commas.
                        const asFile = navigator.canShare && navigator.canShare(({files : [file]}));
                        const data = asFile ? ({files : [file], title : name})
                                            : ({text : text, title : name});
                        navigator.share(data).catch(function(e) { console.info("share: " + e); });
                        return 1;
                    }
                    const link = document.createElement("a");
                    link.href = URL.createObjectURL(file);
                    link.download = name;
                    document.body.appendChild(link);
                    link.click();
                    link.remove();
                    setTimeout(
                        function() { URL.revokeObjectURL(link.href); }, 1000);
                    return 2;
                } catch (e) {
                    console.warn("cannot share the game: " + e);
                    return 0;
                }
            },
            name.c_str(), text.c_str());
        return shared != 0;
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
    SetSystemShare(std::make_shared<PageShare>());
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
