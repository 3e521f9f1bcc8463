#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input/InputEvents.h"

namespace engine::sdl {

// One SDL event as the game's input, or nothing for events that are not input. Mouse events that
// SDL makes up from touches, and touch events it makes up from the mouse, are dropped: each press
// reaches the game once, as what it really was. Finger positions (0 to 1) become window pixels.
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace engine::sdl
