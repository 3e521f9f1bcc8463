/*
 * Runs chains of timed steps, a little further each frame. A Routine handle and the scheduler
 * share one RoutineState: the handle appends steps or raises finished, and Run walks the list from
 * next, measuring each wait from the moment the previous step ended. Stopping only raises the
 * flag; RunFrame drops finished routines after its pass, so the list does not shrink while steps
 * run. A routine that runs out of steps is finished and takes no more.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

// The kind decides which other field is read: seconds for the game and real waits, action for
// Call, repeat for Repeat.
struct RoutineStep {
    enum class Kind { WaitFrame, WaitGame, WaitReal, Call, Repeat };

    Kind kind;
    double seconds = 0.0;
    std::function<void()> action;
    std::function<StepFlow()> repeat;
};

struct RoutineState {
    // Weak, so that a pending routine does not keep its component alive.
    std::weak_ptr<Component> owner;
    const Component* ownerIdentity = nullptr;  // compared only, never followed
    std::vector<RoutineStep> steps;
    // Index of the step to run or wait on; earlier ones stay in the list until the routine
    // finishes.
    std::size_t next = 0;
    bool finished = false;
    // Where the step now waiting began: the routine's creation, then each step's end.
    std::uint64_t baseFrame = 0;
    double baseGameTime = 0.0;
    double baseRealTime = 0.0;
};

}  // namespace detail

using detail::RoutineState;
using detail::RoutineStep;

namespace {

// Floating sums of frame durations land a hair below round totals.
constexpr double kTimeTolerance = 1e-5;

// Negative, NaN and infinite lengths become 0, so such a wait is over as soon as it is reached.
double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

// A step that throws is logged; the routine goes on with its next step.
template <class F>
void Guarded(F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(std::string("A timed step failed: ") + error.what());
    } catch (...) {
        Log::Error("A timed step failed");
    }
}

void Append(const std::shared_ptr<RoutineState>& state, RoutineStep step) {
    // Steps for an empty handle or a finished routine are dropped, which lets callers chain
    // without checking what StartRoutine gave them.
    if (state && !state->finished) {
        state->steps.push_back(std::move(step));
    }
}

}  // namespace

Routine& Routine::WaitFrame() {
    Append(state_, {RoutineStep::Kind::WaitFrame, 0.0, {}, {}});
    return *this;
}

Routine& Routine::WaitSeconds(float seconds) {
    Append(state_, {RoutineStep::Kind::WaitGame, Seconds(seconds), {}, {}});
    return *this;
}

Routine& Routine::WaitRealSeconds(float seconds) {
    Append(state_, {RoutineStep::Kind::WaitReal, Seconds(seconds), {}, {}});
    return *this;
}

Routine& Routine::Then(std::function<void()> action) {
    Append(state_, {RoutineStep::Kind::Call, 0.0, std::move(action), {}});
    return *this;
}

Routine& Routine::RepeatEachFrame(std::function<StepFlow()> step) {
    Append(state_, {RoutineStep::Kind::Repeat, 0.0, {}, std::move(step)});
    return *this;
}

void Routine::Stop() {
    if (state_) {
        // Only a mark, because the call may come from one of this routine's own steps while Run is
        // still using the state.
        state_->finished = true;
    }
}

bool Routine::IsRunning() const {
    return state_ && !state_->finished;
}

Routine StepScheduler::Start(Component& owner) {
    if (!owner.IsActive()) {
        return Routine();
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = owner.weak_from_this();
    state->ownerIdentity = &owner;
    const Timing& time = world_.Time();
    state->baseFrame = time.FrameCount();
    state->baseGameTime = time.PreciseGameTime();
    state->baseRealTime = time.PreciseRealTime();
    routines_.push_back(state);
    return Routine(state);
}

void StepScheduler::StopOwnedBy(const Component& owner) {
    for (const auto& routine : routines_) {
        // Compares addresses instead of locking the weak owner, so it still matches when the owner
        // can no longer be locked.
        if (routine->ownerIdentity == &owner) {
            routine->finished = true;
        }
    }
}

// Handles may outlive the scheduler: finished makes them report not running, and clearing the
// steps frees a routine whose own step holds its handle.
StepScheduler::~StepScheduler() {
    for (const auto& routine : routines_) {
        routine->finished = true;
        routine->steps.clear();
    }
}

void StepScheduler::StopAll() {
    for (const auto& routine : routines_) {
        routine->finished = true;
    }
}

std::size_t StepScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& routine) { return !routine->finished; }));
}

double StepScheduler::SecondsUntilDue() const {
    const Timing& time = world_.Time();
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& routine : routines_) {
        if (routine->finished) {
            continue;
        }
        if (routine->next >= routine->steps.size()) {
            return 0.0;  // ends (or gets more steps from its owner) in the next frame
        }
        const RoutineStep& step = routine->steps[routine->next];
        // Stays 0 for WaitFrame, Call and Repeat, which need looking at in the very next frame.
        double wait = 0.0;
        if (step.kind == RoutineStep::Kind::WaitGame) {
            // Game time left is turned into real time: a 3 s wait with 1 s gone at scale 0.5 gives
            // 2 / 0.5 = 4 s.
            const double left = routine->baseGameTime + step.seconds - time.PreciseGameTime();
            const double scale = time.TimeScale();
            wait = left <= 0.0   ? 0.0
                   : scale > 0.0 ? left / scale
                                 : std::numeric_limits<double>::infinity();
        } else if (step.kind == RoutineStep::Kind::WaitReal) {
            wait = routine->baseRealTime + step.seconds - time.PreciseRealTime();
        }
        // An overdue wait would be negative, so it counts as 0.
        soonest = std::min(soonest, std::max(0.0, wait));
        if (soonest <= 0.0) {
            return 0.0;
        }
    }
    return soonest;
}

void StepScheduler::RunFrame() {
    // By index over owning copies: steps may start routines, which run in this phase too.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> routine = routines_[i];
        Run(*routine);
    }
    // Finished routines drop their steps: a step holding its own routine's handle must not keep
    // the routine alive.
    std::erase_if(routines_, [](const auto& routine) {
        if (routine->finished) {
            routine->steps.clear();
        }
        return routine->finished;
    });
}

// Takes the routine as far as it can go in this frame. A completed step leads straight to the
// next, so several Then steps in a row run together; the loop leaves at a wait not yet over, at a
// repeat that answers Continue, or when the routine is finished.
void StepScheduler::Run(RoutineState& routine) {
    const Timing& time = world_.Time();
    while (!routine.finished) {
        // Checked before every step, since the previous one may have deactivated or destroyed the
        // owner. The lock keeps the component in memory while its callable runs.
        std::shared_ptr<Component> owner = routine.owner.lock();
        if (!owner || !owner->IsActive() || routine.next >= routine.steps.size()) {
            routine.finished = true;
            return;
        }
        RoutineStep& step = routine.steps[routine.next];
        bool reached = true;
        switch (step.kind) {
            case RoutineStep::Kind::WaitFrame:
                // Strictly greater: a wait reached in frame 7 ends in frame 8.
                reached = time.FrameCount() > routine.baseFrame;
                break;
            case RoutineStep::Kind::WaitGame:
                // With the tolerance, a 0.3 s wait counts as over from 0.29999 s, so a sum of
                // three 0.1 s frames that falls just short does not cost a fourth frame.
                reached =
                    time.PreciseGameTime() + kTimeTolerance >= routine.baseGameTime + step.seconds;
                break;
            case RoutineStep::Kind::WaitReal:
                reached =
                    time.PreciseRealTime() + kTimeTolerance >= routine.baseRealTime + step.seconds;
                break;
            case RoutineStep::Kind::Call:
            case RoutineStep::Kind::Repeat:
                break;
        }
        if (!reached) {
            return;
        }
        // Copies what it needs: the step list may grow (and move) while a callable runs.
        const RoutineStep::Kind kind = step.kind;
        if (kind == RoutineStep::Kind::Repeat) {
            const std::function<StepFlow()> repeat = step.repeat;
            // Keeps this value if the callable throws, so a failing repeat ends instead of failing
            // again every frame.
            StepFlow flow = StepFlow::Done;
            Guarded([&] { flow = repeat ? repeat() : StepFlow::Done; });
            if (flow == StepFlow::Continue || routine.finished) {
                return;
            }
        }
        std::function<void()> action;
        if (kind == RoutineStep::Kind::Call) {
            // Moved out rather than copied, as a Call runs once and its slot is not read again.
            action = std::move(routine.steps[routine.next].action);
        }
        ++routine.next;
        // The next wait counts from this frame, not from the moment this one was due: with 0.1 s
        // frames a 0.25 s wait ends at 0.3 s, and the following wait starts at 0.3 s.
        routine.baseFrame = time.FrameCount();
        routine.baseGameTime = time.PreciseGameTime();
        routine.baseRealTime = time.PreciseRealTime();
        if (action) {
            Guarded(action);
        }
    }
}

}  // namespace engine
