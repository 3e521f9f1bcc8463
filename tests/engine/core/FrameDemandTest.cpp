/*
 * Checks how long a World says it can sleep before its next frame: 0.0 means at once, a positive
 * number is a wait in real seconds, and infinity means that nothing is pending. Each test sets up
 * one source of demand, such as a new component, a routine, a tween, a requested frame or a scene
 * load, then steps frames by hand and reads SecondsUntilNextFrame between them. Most start from
 * IdleWorld, whose own demand is already used up, so what they read comes from the source under
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace {

using engine::World;

constexpr double kNever = std::numeric_limits<double>::infinity();

// Adds nothing to Component; it is there so that routines have something to be started on.
class Owner : public engine::Component {};

// A world of 0.1 s frames with one started component, nothing pending.
struct IdleWorld {
    // The member initializers below run before this body, so the owner and the target already
    // exist when the frame is stepped. That frame starts the component; without it the world would
    // still ask for a frame.
    IdleWorld() {
        world.SetFixedStep(0.1F);
        world.StepFrame();
    }
    // Must stay declared before owner and target, whose initializers create objects in it.
    World world;
    Owner& owner = world.CreateObject("owner").AddComponent<Owner>();
    engine::SceneObject& target = world.CreateObject("target");
};

TEST(FrameDemand, AnIdleWorldWantsNoFrameAndANewComponentWantsOneToStart) {
    World world;
    world.CreateObject("plain");
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);

    world.CreateObject("late").AddComponent<Owner>();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);

    // Destroying an object leaves work for the next frame, so the demand returns until that frame
    // has run.
    world.FindObject("plain")->Destroy();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);
}

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<void(engine::Routine&)> build;
    double expected;  // seconds until due, one 0.1 s frame after the routine was made
};

TEST(FrameDemand, ARoutineIsDueWhenItsStepCanRun) {
    // Each wait has had one 0.1 s frame. At normal speed 1.0 - 0.1 leaves 0.9; at double speed the
    // frame uses up 0.2 of game time, and the remaining 0.8 takes 0.4 real seconds. The one-frame
    // case queues two waits because the frame stepped here uses up the first.
    const WaitCase cases[] = {
        {"game-time wait", 1.0F, [](engine::Routine& r) { r.WaitSeconds(1.0F); }, 0.9},
        {"game-time wait, time twice as fast", 2.0F,
         [](engine::Routine& r) { r.WaitSeconds(1.0F); }, 0.4},
        {"game-time wait, time stopped", 0.0F, [](engine::Routine& r) { r.WaitSeconds(1.0F); },
         kNever},
        {"real-time wait, time stopped", 0.0F, [](engine::Routine& r) { r.WaitRealSeconds(1.0F); },
         0.9},
        {"a wait of one frame", 1.0F, [](engine::Routine& r) { r.WaitFrame().WaitFrame(); }, 0.0},
        {"a step repeated each frame", 1.0F,
         [](engine::Routine& r) { r.RepeatEachFrame([] { return engine::StepFlow::Continue; }); },
         0.0},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        IdleWorld idle;
        idle.world.SetTimeScale(c.timeScale);
        engine::Routine routine = idle.owner.StartRoutine();
        c.build(routine);
        idle.world.StepFrame();
        // The difference of two infinities is not a number, so the case without a due time is
        // compared for equality and not for nearness.
        if (c.expected == kNever) {
            EXPECT_EQ(idle.world.SecondsUntilNextFrame(), kNever);
        } else {
            EXPECT_NEAR(idle.world.SecondsUntilNextFrame(), c.expected, 1e-4);
        }
    }
}

TEST(FrameDemand, ARoutineWantsNoFrameOnceItHasRun) {
    IdleWorld idle;
    bool ran = false;
    idle.owner.StartRoutine().WaitSeconds(0.25F).Then([&] { ran = true; });
    idle.world.StepFrame();
    // The wait of 0.25 s less the 0.1 s frame just run.
    EXPECT_NEAR(idle.world.SecondsUntilNextFrame(), 0.15, 1e-4);
    // A loop that sleeps until then and runs one frame of the time slept finds the step due.
    idle.world.AdvanceFrame(static_cast<float>(idle.world.SecondsUntilNextFrame()));
    EXPECT_TRUE(ran);
    EXPECT_EQ(idle.world.SecondsUntilNextFrame(), kNever);
}

TEST(FrameDemand, TweensWantEveryFrameWhileTheyMoveAndPacedOnesTheirPace) {
    IdleWorld idle;
    World& world = idle.world;
    engine::Tween move = world.Tweens().MoveX(idle.target, 5.0F, 0.3F);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);  // made between frames: starts in the next
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    // With the frame above this makes four frames, 0.4 s in all, which is past the tween's 0.3 s.
    world.StepFrames(3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);

    world.Tweens()
        .MoveLocalY(idle.target, 1.0F, 0.25F)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetPace(20.0F);
    // A pace of 20 steps a second is one every 0.05 s. Frames of 0.01 s are shorter than that, so
    // the second reading can tell a wait counted from the latest step (0.05) from one still
    // running since the step before (0.04).
    world.SetFixedStep(0.01F);
    world.StepFrame();
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 0.05, 1e-4);
    world.StepFrame();  // moved again: the pace counts from its last step
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 0.05, 1e-4);
}

TEST(FrameDemand, ATweenFrozenByTheTimeScaleWantsNoFrameButARealTimeOneDoes) {
    IdleWorld idle;
    World& world = idle.world;
    engine::Tween gameTime = world.Tweens().MoveX(idle.target, 5.0F, 1.0F);
    world.StepFrame();
    world.SetTimeScale(0.0F);
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);
    world.Tweens().MoveY(idle.target, 5.0F, 1.0F).SetClock(engine::TweenClock::Real);
    // A new tween asks for a frame whatever its clock, so it is started first; the demand read
    // next then comes from its movement in real time.
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    // The tween is still active, so the infinite wait above came from the stopped time and not
    // from the tween having ended.
    EXPECT_TRUE(gameTime.IsActive());
}

TEST(FrameDemand, ATweenOnAManualClockWantsFramesOnlyWhileItsOwnerAdvancesTheClock) {
    IdleWorld idle;
    World& world = idle.world;
    engine::ManualClock clock;
    engine::Tween move = world.Tweens().MoveX(idle.target, 5.0F, 1.0F).SetClock(clock);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);  // new: one frame to see whether it moves
    clock.Advance(0.1F);
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    world.StepFrame();  // its owner paused: the clock stood still for a frame
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);
    world.StepFrames(3);
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);
    // The demand is read after a frame that has seen the clock move, not straight after Advance.
    clock.Advance(0.1F);
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    EXPECT_TRUE(move.IsActive());
}

TEST(FrameDemand, RequestedFramesLastUntilTheyRun) {
    IdleWorld idle;
    World& world = idle.world;
    world.RequestFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    world.StepFrame();
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);

    world.RequestFrameIn(0.5F);
    world.RequestFrameIn(2.0F);  // the sooner one holds
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 0.5, 1e-6);
    world.StepFrames(2);
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 0.3, 1e-5);
    // Five frames of 0.1 s reach the 0.5 s request. Nothing is left afterwards, so the 2.0 s
    // request was dropped in favour of the sooner one and not kept for later.
    world.StepFrames(3);
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);
}

TEST(FrameDemand, ASceneLoadWantsFramesUntilItIsHeldOrDone) {
    IdleWorld idle;
    World& world = idle.world;
    world.Scenes().Register("Next", [](engine::Scene&) {});
    engine::SceneLoad load = world.Scenes().LoadInBackground("Next");
    load.AllowActivation(false);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    // Three frames take the load to 0.9, where it stays while activation is refused; one more
    // frame finishes it once activation is allowed.
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(load.Progress(), 0.9F);
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);  // held: only its holder can move it on
    load.AllowActivation(true);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.0);
    world.StepFrame();
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(world.SecondsUntilNextFrame(), kNever);
}

}  // namespace
