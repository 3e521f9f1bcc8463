#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class World;

// What a step run by RepeatEachFrame answers each frame.
enum class StepFlow { Continue, Done };

namespace detail {
struct RoutineState;
}

// A chain of timed steps owned by a component, built with Component::StartRoutine():
//
//     StartRoutine().WaitSeconds(0.3f).Then([this] { StartSearch(); });
//     StartRoutine().WaitFrame().RepeatEachFrame([this] { return Poll(); });
//
// The steps run one after another in the timed-steps phase of the frame, starting with the first
// frame after the routine was made. Then() steps run as soon as they are reached; a wait counts
// the time that passes after it is reached (a wait at the head of the chain: after the routine
// was made) and ends in the first frame in which that time has reached its length, so
// WaitSeconds(0.3f) with frames of 0.1 s ends in the third frame. WaitSeconds counts game time
// (scaled by the time scale), WaitRealSeconds real time. RepeatEachFrame calls its function at
// once when reached and then once a frame until it answers Done.
//
// The routine ends silently, skipping its remaining steps, when its owner is destroyed or stops
// being active. A Routine value is a handle: copying it does not copy the steps.
class Routine {
public:
    Routine() = default;

    Routine& WaitFrame();
    Routine& WaitSeconds(float seconds);
    Routine& WaitRealSeconds(float seconds);
    Routine& Then(std::function<void()> action);
    Routine& RepeatEachFrame(std::function<StepFlow()> step);

    // Ends the routine; its remaining steps never run.
    void Stop();
    // Made for an active owner, and neither finished nor stopped.
    bool IsRunning() const;

private:
    friend class StepScheduler;
    explicit Routine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> state_;
};

// Runs the routines of one world. Reached through World; components use StartRoutine.
class StepScheduler {
public:
    explicit StepScheduler(World& world) : world_(world) {}
    ~StepScheduler();
    StepScheduler(const StepScheduler&) = delete;
    StepScheduler& operator=(const StepScheduler&) = delete;

    Routine Start(Component& owner);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    std::size_t RunningCount() const;
    // Real seconds from the last frame until a routine has a step to run: 0 when one runs in the
    // next frame whenever it comes, infinity when none waits (or a game-time wait is frozen by a
    // time scale of 0).
    double SecondsUntilDue() const;

    // The timed-steps phase of the frame.
    void RunFrame();

private:
    void Run(detail::RoutineState& routine);

    World& world_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
