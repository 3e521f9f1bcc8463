/*
 * Checks routines, the chains of steps that a component starts and the World runs frame by frame.
 * The tests cover three sides: in which frame a step runs, what ends a routine before its steps
 * are done, and whether an ended routine frees what its steps captured. Steps leave frame numbers
 * or counts in local variables, which are compared once a fixed number of frames has been stepped.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::StepFlow;
using engine::World;

// Empty on purpose: a routine needs a component as its owner, and the tests start it from outside.
class Owner : public engine::Component {};

struct ClockCase {
    const char* name;
    float timeScale;
    bool realTime;
    int expectedFrame;  // frame of 0.1 s in which a 1 s wait ends; 0: not within 30 frames
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class WaitUnderTimeScale : public ::testing::TestWithParam<ClockCase> {};

TEST_P(WaitUnderTimeScale, GameTimeScalesAndRealTimeDoesNot) {
    const ClockCase& c = GetParam();
    World world;
    world.SetFixedStep(0.1f);
    world.SetTimeScale(c.timeScale);
    auto& owner = world.CreateObject("owner").AddComponent<Owner>();
    // Frames count from 1, so a 0 left here means that the step did not run.
    int firedIn = 0;
    auto fire = [&] { firedIn = static_cast<int>(world.Time().FrameCount()); };
    if (c.realTime) {
        owner.StartRoutine().WaitRealSeconds(1.0f).Then(fire);
    } else {
        owner.StartRoutine().WaitSeconds(1.0f).Then(fire);
    }
    world.StepFrames(30);
    EXPECT_EQ(firedIn, c.expectedFrame);
}

// At scale 2 a frame brings 0.2 s of game time, so 1 s is over after 1 / 0.2 = 5 frames; at scale
// 0 it brings none. The real-time rows stay at 1 / 0.1 = 10 frames whatever the scale.
INSTANTIATE_TEST_SUITE_P(Cases, WaitUnderTimeScale,
                         ::testing::Values(ClockCase{"GameAtScale1", 1.0f, false, 10},
                                           ClockCase{"GameAtScale2", 2.0f, false, 5},
                                           ClockCase{"GameAtScale0", 0.0f, false, 0},
                                           ClockCase{"RealAtScale1", 1.0f, true, 10},
                                           ClockCase{"RealAtScale2", 2.0f, true, 10},
                                           ClockCase{"RealAtScale0", 0.0f, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, StepsRunInOrderWithFramesAndRepeatsUntilDone) {
    World world;
    world.SetFixedStep(0.1f);
    auto& owner = world.CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        log.push_back(what + "@" + std::to_string(world.Time().FrameCount()));
    };
    int polls = 0;
    // A step that is over hands on to the next within the same frame, and only waits and repeats
    // let frames pass. The 0.3 s wait reached in frame 2 ends in frame 5, where the first poll
    // runs at once. The third poll returns Done in frame 7, so "done" shares that frame.
    owner.StartRoutine()
        .Then([&] { note("first"); })
        .WaitFrame()
        .Then([&] { note("after frame"); })
        .WaitSeconds(0.3f)
        .Then([&] { note("after 0.3"); })
        .RepeatEachFrame([&] {
            note("poll");
            return ++polls == 3 ? StepFlow::Done : StepFlow::Continue;
        })
        .Then([&] {
            note("done");
            // A routine started from a step runs from the next frame on.
            owner.StartRoutine().WaitFrame().Then([&] { note("nested"); });
        });
    world.StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "after frame@2", "after 0.3@5", "poll@5",
                                             "poll@6", "poll@7", "done@7", "nested@8"}));
    // The nested routine ended in frame 8, so after ten frames the world must have dropped both.
    EXPECT_EQ(world.Steps().RunningCount(), 0u);
}

enum class Ending { Destroy, Deactivate, DeactivateAndReactivate, Stop, StopAll, InactiveAtStart };

struct EndingCase {
    const char* name;
    Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RoutineEnding, StepsOfAGoneOrInactiveOwnerNeverRun) {
    World world;
    world.SetFixedStep(0.1f);
    auto& object = world.CreateObject("owner");
    auto& owner = object.AddComponent<Owner>();
    int ran = 0;
    if (GetParam().ending == Ending::InactiveAtStart) {
        object.SetActive(false);
    }
    // A wait of 0.5 s is still open after the two 0.1 s frames below, so the ending strikes while
    // the routine waits and neither counting step has run. The endless repeat would show up in the
    // count if the routine survived.
    engine::Routine routine =
        owner.StartRoutine().WaitRealSeconds(0.5f).Then([&] { ++ran; }).RepeatEachFrame([&] {
            ++ran;
            return StepFlow::Continue;
        });
    world.StepFrames(2);
    switch (GetParam().ending) {
        case Ending::Destroy:
            object.Destroy();
            break;
        case Ending::Deactivate:
            object.SetActive(false);
            break;
        // No frame runs between the two calls, so the deactivation itself has to end the routine;
        // looking at the owner in the next frame would find it active again.
        case Ending::DeactivateAndReactivate:
            object.SetActive(false);
            object.SetActive(true);
            break;
        case Ending::Stop:
            routine.Stop();
            break;
        case Ending::StopAll:
            owner.StopAllRoutines();
            break;
        // Activating the owner later must not bring to life a routine that was started while it
        // was inactive.
        case Ending::InactiveAtStart:
            object.SetActive(true);
            break;
    }
    // Two seconds, well past the 0.3 s that were left of the wait.
    world.StepFrames(20);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(world.Steps().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineEnding,
    ::testing::Values(EndingCase{"Destroy", Ending::Destroy},
                      EndingCase{"Deactivate", Ending::Deactivate},
                      EndingCase{"DeactivateAndReactivate", Ending::DeactivateAndReactivate},
                      EndingCase{"Stop", Ending::Stop}, EndingCase{"StopAll", Ending::StopAll},
                      EndingCase{"InactiveAtStart", Ending::InactiveAtStart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, AStepThatDestroysItsOwnerEndsTheRoutine) {
    World world;
    auto& object = world.CreateObject("owner");
    auto& owner = object.AddComponent<Owner>();
    int after = 0;
    // No wait separates the two steps, so the owner has to be checked between steps and not just
    // once per frame.
    owner.StartRoutine().Then([&] { object.Destroy(); }).Then([&] { ++after; });
    world.StepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.FindObject("owner"), nullptr);
}

// A step that holds its own routine must not keep it alive after the end.
TEST(Routine, EndedRoutinesLetGoOfTheirSteps) {
    World world;
    auto& owner = world.CreateObject("owner").AddComponent<Owner>();
    // Counts the living steps: each lambda holds one copy, which with this one makes 3. Back at 1,
    // both lambdas are gone.
    auto token = std::make_shared<int>(0);
    engine::Routine done = owner.StartRoutine();
    done.Then([done, token] { ++*token; });
    engine::Routine stopped = owner.StartRoutine();
    // Far longer than the test runs, so this routine can end only through Stop, while the other
    // ends by finishing.
    stopped.WaitSeconds(9.0f).Then([stopped, token] { ++*token; });
    EXPECT_EQ(token.use_count(), 3);
    world.StepFrame();
    stopped.Stop();
    world.StepFrame();
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
