/*
 * Drives a World frame by frame and checks the clock values it reports: scaled game time, real
 * time, the deltas and the frame count. Each test builds its own World, so totals start at zero.
 * Within a test they add up from call to call, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/World.h"

namespace {

using engine::World;

TEST(Timing, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    World world;
    struct Frame {
        float scale;
        float seconds;
        float delta;
        float gameTime;
        float realTime;
    };
    // Rows run in order on one world, so gameTime and realTime are running totals: the second row
    // adds 2 x 0.1 to the game's 0.1, giving 0.3.
    const Frame frames[] = {
        {1.0f, 0.1f, 0.1f, 0.1f, 0.1f},
        {2.0f, 0.1f, 0.2f, 0.3f, 0.2f},
        {0.0f, 0.5f, 0.0f, 0.3f, 0.7f},
        // Bad input counts as nothing: a negative scale as 0, a negative or NaN frame as 0 s.
        {-1.0f, 0.2f, 0.0f, 0.3f, 0.9f},
        {1.0f, -4.0f, 0.0f, 0.3f, 0.9f},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.3f, 0.9f},
        {0.5f, std::numeric_limits<float>::infinity(), 0.0f, 0.3f, 0.9f},
    };
    std::uint64_t count = 0;
    for (const Frame& frame : frames) {
        world.SetTimeScale(frame.scale);
        world.AdvanceFrame(frame.seconds);
        ++count;
        const engine::Timing& time = world.Time();
        EXPECT_FLOAT_EQ(time.TimeScale(), frame.scale < 0.0f ? 0.0f : frame.scale);
        EXPECT_NEAR(time.DeltaTime(), frame.delta, 1e-6f) << "frame " << count;
        EXPECT_NEAR(time.GameTime(), frame.gameTime, 1e-6f) << "frame " << count;
        EXPECT_NEAR(time.RealTime(), frame.realTime, 1e-6f) << "frame " << count;
        EXPECT_EQ(time.FrameCount(), count);
    }
}

TEST(Timing, TheGameDeltaCapLeavesRealTimeAlone) {
    World world;
    world.SetMaxGameDelta(0.25f);
    world.AdvanceFrame(3.0f);
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(world.Time().UnscaledDeltaTime(), 3.0f);
    EXPECT_FLOAT_EQ(world.Time().RealTime(), 3.0f);

    world.SetFixedStep(0.1f);
    world.RunFor(1.0f);
    // One frame from before plus ten of 0.1 s; likewise real time is 3 + 1 = 4 s.
    EXPECT_EQ(world.Time().FrameCount(), 11u);
    EXPECT_NEAR(world.Time().RealTime(), 4.0f, 1e-5f);
}

// A frame started from inside a frame would run hooks inside hooks: it is refused.
TEST(Timing, AFrameCannotBeAdvancedFromInsideAFrame) {
    World world;
    world.AddFrameHook(engine::FramePhase::Input, [&world] { world.AdvanceFrame(1.0f); });
    world.AdvanceFrame(0.1f);
    // Had the nested call counted, there would be two frames and 1.1 s.
    EXPECT_EQ(world.Time().FrameCount(), 1u);
    EXPECT_NEAR(world.Time().RealTime(), 0.1f, 1e-6f);
}

}  // namespace
