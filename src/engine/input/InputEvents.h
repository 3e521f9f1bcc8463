#pragma once

#include <cstdint>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

// Input as the window delivers it, before it is sorted into frames. Positions are in window
// pixels, origin at the top left, y down.

enum class PointerKind { Mouse, Touch };
enum class PointerAction { Down, Move, Up, Cancel };

// One pointer: the mouse (its primary button) or one finger. `id` tells fingers apart; the mouse
// always has id kMouseId.
struct PointerEvent {
    static constexpr std::int64_t kMouseId = -1;

    PointerKind kind = PointerKind::Mouse;
    std::int64_t id = kMouseId;
    PointerAction action = PointerAction::Move;
    Vec2 position;
};

// Escape on a keyboard and the back button of a phone are the same key.
enum class Key { Back };

struct KeyEvent {
    Key key = Key::Back;
    bool down = true;
};

using InputEvent = std::variant<PointerEvent, KeyEvent>;

// Shorthands for tests and tools that make input by hand.
inline PointerEvent MouseEvent(PointerAction action, Vec2 position) {
    return {PointerKind::Mouse, PointerEvent::kMouseId, action, position};
}
inline PointerEvent TouchEvent(std::int64_t finger, PointerAction action, Vec2 position) {
    return {PointerKind::Touch, finger, action, position};
}

}  // namespace engine
