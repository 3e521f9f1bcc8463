#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"

namespace engine {

struct PointerData {
    PointerKind kind = PointerKind::Mouse;
    std::int64_t id = PointerEvent::kMouseId;
    Vec2 position;  // window pixels
};

// A component that hears the pointer over its widget. The event system sends each event to the
// nearest object, from the widget hit upward, that has pointer handlers, and there to all of them.
//   enter   the pointer comes over the widget (a touch: as it goes down);
//   down    a press on the widget;
//   drag    the pressed pointer moves (sent to the widget that took the press);
//   up      the press ends, wherever the pointer is (sent to the widget that took it);
//   click   the press ends over the widget that took it;
//   exit    the pointer leaves the widget (a touch: as it lifts).
class PointerHandler {
public:
    virtual void OnPointerEnter(const PointerData&) {}
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerDrag(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    virtual void OnPointerClick(const PointerData&) {}
    virtual void OnPointerExit(const PointerData&) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
    ~PointerHandler() = default;
};

}  // namespace engine
