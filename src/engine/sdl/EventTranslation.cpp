/*
 * Turns a single SDL event into at most one input event, keeping no state between calls.
 * Left-button presses, mouse motion and finger events become pointer actions with positions in
 * pixels, and two keys become the same back key. An empty result means the caller has nothing to
 * pass on.
 */
#include "engine/sdl/EventTranslation.h"

namespace engine::sdl {
namespace {

// SDL gives finger positions as fractions of the window, so x 0.5 at a width of 1280 becomes 640.
Vec2 FingerPosition(const SDL_TouchFingerEvent& finger, int width, int height) {
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

}  // namespace

std::optional<InputEvent> TranslateEvent(const SDL_Event& event, int windowWidth, int windowHeight,
                                         Vec2 mouseScale) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The check on `which` drops the mouse copy of a touch, whose finger event is
            // translated below; without it one tap would arrive twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            return MouseEvent(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                {static_cast<float>(event.button.x) * mouseScale.x,
                 static_cast<float>(event.button.y) * mouseScale.y});
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return MouseEvent(PointerAction::Move,
                              {static_cast<float>(event.motion.x) * mouseScale.x,
                               static_cast<float>(event.motion.y) * mouseScale.y});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return std::nullopt;
            }
            const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                         : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
            return TouchEvent(static_cast<std::int64_t>(event.tfinger.fingerId), action,
                              FingerPosition(event.tfinger, windowWidth, windowHeight));
        }
        case SDL_KEYDOWN:
            // Held keys repeat, so only the first press counts. Releases fall to the default case,
            // so no matching up event follows.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                return KeyEvent{Key::Back, true};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine::sdl
