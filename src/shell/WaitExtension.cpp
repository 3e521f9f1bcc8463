/*
 * Schedules a callback on a routine of the given component; an empty action is accepted and simply
 * ends the wait.
 */
#include "shell/WaitExtension.h"

#include <utility>

namespace draughts {

engine::Routine WaitExtension::Wait(engine::Component& mono, float delay,
                                    std::function<void()> action) {
    engine::Routine routine = mono.StartRoutine();
    routine.WaitRealSeconds(delay).Then([action = std::move(action)] {
        if (action) {
            action();
        }
    });
    return routine;
}

}  // namespace draughts
