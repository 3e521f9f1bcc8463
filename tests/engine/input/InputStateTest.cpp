/*
 * Checks that queued pointer and key events are dealt out frame by frame, so that a press and
 * release between two frames are both still seen. The InputState tests drive the class directly:
 * Push collects events, BeginFrame makes the next part of them the current frame, and the queries
 * answer for that frame. An event that cannot share a frame with an earlier one waits for a later
 * BeginFrame, so several calls may follow one batch of pushes. The Input and Screen tests reach
 * their objects through a World, where StepFrame takes the place of BeginFrame.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

TEST(InputState, QuickTapIsSeenAsBeganThenEndedInTwoFrames) {
    InputState input;
    input.Push(TouchEvent(7, PointerAction::Down, {10.0F, 20.0F}));
    input.Push(TouchEvent(7, PointerAction::Move, {12.0F, 22.0F}));
    input.Push(TouchEvent(7, PointerAction::Up, {13.0F, 23.0F}));

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1U);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    // The move is folded into the frame of the press, so the touch begins at (12, 22), not at (10,
    // 20); only the release is held back.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{12.0F, 22.0F}));

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1U);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{13.0F, 23.0F}));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0U);
    // An ended touch is gone one frame later, and an index past the count throws instead of giving
    // a stale touch.
    EXPECT_THROW(static_cast<void>(input.GetTouch(0)), std::out_of_range);
}

TEST(InputState, TouchPhasesFollowTheFingers) {
    InputState input;
    input.Push(TouchEvent(1, PointerAction::Down, {1.0F, 1.0F}));
    input.BeginFrame();
    input.Push(TouchEvent(2, PointerAction::Down, {5.0F, 5.0F}));
    input.Push(TouchEvent(1, PointerAction::Move, {2.0F, 2.0F}));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2U);
    // Finger 1 keeps index 0 although the press of finger 2 was pushed before its move: the order
    // is that of the presses, not of the latest events.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    // Events of unknown fingers change nothing.
    input.Push(TouchEvent(9, PointerAction::Up, {0.0F, 0.0F}));
    input.Push(TouchEvent(9, PointerAction::Move, {0.0F, 0.0F}));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 2U);
    // Ignored events are left out of the frame's event list too, not just out of the touches.
    EXPECT_TRUE(input.FramePointerEvents().empty());
}

TEST(InputState, MouseClickIsDownInOneFrameAndUpInTheNext) {
    InputState input;
    input.Push(MouseEvent(PointerAction::Move, {30.0F, 40.0F}));
    input.Push(MouseEvent(PointerAction::Down, {31.0F, 41.0F}));
    input.Push(MouseEvent(PointerAction::Up, {32.0F, 42.0F}));
    input.BeginFrame();
    EXPECT_TRUE(input.MouseButtonDown());
    EXPECT_FALSE(input.MouseButtonUp());
    EXPECT_TRUE(input.MouseButtonHeld());
    // The release waits for the next frame, so the position is still that of the press, (31, 41),
    // and not the last one pushed.
    EXPECT_EQ(input.MousePosition(), (Vec2{31.0F, 41.0F}));
    input.BeginFrame();
    EXPECT_FALSE(input.MouseButtonDown());
    EXPECT_TRUE(input.MouseButtonUp());
    EXPECT_EQ(input.MousePosition(), (Vec2{32.0F, 42.0F}));
    input.BeginFrame();
    EXPECT_FALSE(input.MouseButtonUp());
    // A release without a press is no release.
    input.Push(MouseEvent(PointerAction::Up, {1.0F, 1.0F}));
    input.BeginFrame();
    EXPECT_FALSE(input.MouseButtonUp());
}

// Different pointers do not delay one another: two fingers, the mouse and a key all fit in one
// frame.
TEST(InputState, TouchesAndClicksOfOneFrameAreAllSeen) {
    InputState input;
    input.Push(TouchEvent(3, PointerAction::Down, {100.0F, 200.0F}));
    input.Push(MouseEvent(PointerAction::Down, {300.0F, 400.0F}));
    input.Push(TouchEvent(4, PointerAction::Down, {110.0F, 210.0F}));
    input.Push(KeyEvent{Key::Back, true});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 2U);
    EXPECT_TRUE(input.MouseButtonDown());
    EXPECT_EQ(input.MousePosition(), (Vec2{300.0F, 400.0F}));
    EXPECT_TRUE(input.BackKeyDown());
    // The key is not a pointer event, so four pushes give three entries, in the order pushed.
    ASSERT_EQ(input.FramePointerEvents().size(), 3U);
    EXPECT_EQ(input.FramePointerEvents()[1].kind, PointerKind::Mouse);
    input.BeginFrame();
    // Neither the key nor the button was released: both queries tell of a press in this frame, not
    // of a state that lasts.
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_FALSE(input.MouseButtonDown());
}

TEST(InputState, TwoBackPressesBeforeAFrameAreTwoFrames) {
    InputState input;
    input.Push(KeyEvent{Key::Back, true});
    input.Push(KeyEvent{Key::Back, false});
    input.Push(KeyEvent{Key::Back, true});
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyDown());
    // The second press was held back, since one frame can report only one; the third frame has
    // none left.
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyDown());
}

TEST(Input, EventsPushedBetweenFramesAreTheNextFramesInput) {
    World world;
    Input& input = Input::Of(world);
    EXPECT_EQ(&Input::Of(world), &input);
    bool heardDown = false;
    input.AddFrameListener([&](const Input& frame) { heardDown = frame.MouseButtonDown(); });
    input.Push(MouseEvent(PointerAction::Down, {5.0F, 6.0F}));
    // A push alone changes no answer; the event waits for the next step.
    EXPECT_FALSE(input.MouseButtonDown());
    world.StepFrame();
    EXPECT_TRUE(input.MouseButtonDown());
    // The listener ran within StepFrame, when the new frame's state was already in place.
    EXPECT_TRUE(heardDown);
    world.StepFrame();
    EXPECT_FALSE(input.MouseButtonDown());
}

TEST(Screen, SizeHasAFloorOfOnePixel) {
    World world;
    Screen& screen = Screen::Of(world);
    // Zero and negative sizes are both raised to 1, each dimension on its own.
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.Width(), 1);
    EXPECT_EQ(screen.Height(), 1);
    screen.SetSize(1080, 1920);
    EXPECT_EQ(screen.Size(), (Vec2{1080.0F, 1920.0F}));
}

}  // namespace
}  // namespace engine
