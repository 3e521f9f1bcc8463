#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace draughts {

struct WaitExtension {
    // Calls `action` once, `delay` seconds of real time from now (whatever the time scale), unless
    // `mono` is destroyed or deactivated first.
    static engine::Routine Wait(engine::Component& mono, float delay, std::function<void()> action);
};

}  // namespace draughts
