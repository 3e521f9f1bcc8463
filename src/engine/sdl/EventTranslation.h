#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input/InputEvents.h"

namespace engine::sdl {

// One SDL event as the game's input, or nothing for events that are not input. Mouse events that
// SDL makes up from touches, and touch events it makes up from the mouse, are dropped: each press
// reaches the game once, as what it really was. Finger positions (0 to 1) become pixels of the
// drawn size; mouse positions, in window units, are multiplied by `mouseScale` (the pixels per
// window unit) to match.
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, int windowWidth, int windowHeight,
                                         Vec2 mouseScale = {1.0F, 1.0F});

}  // namespace engine::sdl
