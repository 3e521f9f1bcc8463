/*
 * Sets process-wide SDL hints, which must be in place before SDL starts its video and audio and
 * creates a renderer.
 */
#include "engine/sdl/StartupHints.h"

#include <SDL.h>

namespace engine::sdl {

void ApplyStartupHints(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetMainReady();
}

}  // namespace engine::sdl
