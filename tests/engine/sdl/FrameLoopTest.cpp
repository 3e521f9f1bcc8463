/*
 * Drives the platform's loop on a window and checks when it runs a frame, when it presents one and
 * when it rests. The tests pair WaitForNextFrame, which sleeps, with Iterate, which reports
 * whether a frame ran. Running and presenting are counted apart: a frame that leaves the picture
 * as it was raises the world's FrameCount but not FramesPresented. LastDrawList then shows what
 * was drawn. The frame rate lives in the shared Application, so the fixture sets it before each
 * test and resets it afterwards.
 */
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/Camera.h"

namespace engine::sdl {
namespace {

// Turns the image red in the frame that sees a press.
class PaintOnPress : public Component {
public:
    // Not owned, and used without a check, so it must be set before a frame sees a press.
    Image* image = nullptr;

protected:
    void onFrame() override {
        // True only in the frame of the press, but the colour stays red afterwards because nothing
        // here sets it back.
        if (Input::Of(GetWorld()).MouseButtonDown()) {
            image->SetColour(Color::FromBytes(255, 0, 0));
        }
    }
};

// Polls a flag that another thread sets, as the match polls its search, and shows the answer.
class AwaitAnswer : public Component {
public:
    // Shared with the thread that sets it, so the flag stays alive for whichever of the two ends
    // last.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    Label* label = nullptr;
    // The frame count at which the answer was shown; 0 means it has not been shown yet.
    std::uint64_t shownInFrame = 0;

protected:
    void onFrame() override {
        // Once the answer is shown no more frames are asked for, and the loop can fall idle.
        if (shownInFrame != 0) {
            return;
        }
        // Pairs with the release store in the other thread, so what that thread wrote before the
        // flag is visible here.
        if (done->load(std::memory_order_acquire)) {
            label->SetText("answer");
            shownInFrame = GetWorld().Time().FrameCount();
        } else {
            // Setting the flag does not wake the loop. Without this request it would find nothing
            // to do, and the flag would not be read again.
            GetWorld().RequestFrame();
        }
    }
};

// The colour must match exactly, alpha included, so a quad that has begun to fade is no longer
// found. The pointer leads into the list and is good only as long as the list is; null means no
// match.
const DrawQuad* FindQuad(const DrawList& list, DrawColour colour) {
    for (const DrawCommand& command : list.commands) {
        const auto* quad = std::get_if<DrawQuad>(&command);
        if (quad != nullptr && quad->colour == colour) {
            return quad;
        }
    }
    return nullptr;
}

// Compares the whole text of a single draw command, not a part of it.
bool ShowsText(const DrawList& list, const std::string& text) {
    for (const DrawCommand& command : list.commands) {
        const auto* drawn = std::get_if<DrawText>(&command);
        if (drawn != nullptr && drawn->text == text) {
            return true;
        }
    }
    return false;
}

// A real window on SDL's dummy video driver, run by the loop the game uses, at 60 frames a second.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Instance().SetTargetFrameRate(60);
        PlatformOptions options;
        options.audio = false;
        std::string error;
        platform = SdlPlatform::Create(world, options, &error);
        ASSERT_NE(platform, nullptr) << error;
        // A headless platform runs and draws every frame, so the idle checks need a window. A
        // fatal failure here keeps the test body from running.
        ASSERT_FALSE(platform->Renderer().Headless());
        world.CreateObject("Camera").AddComponent<Camera>().SetOrthographicSize(5.0F);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject& object = canvas->CreateChild("Square");
        object.AddComponent<ScreenRect>().Place({0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0},
                                                {200.0F, 200.0F});
        image = &object.AddComponent<Image>();
        image->SetColour(Color::FromBytes(0, 0, 255));
    }

    // Keeps the 60 frames a second from carrying over into other tests of the same process.
    void TearDown() override { Application::Instance().SetTargetFrameRate(0); }

    // Runs the loop until it has nothing left to do (at most two seconds).
    void RunUntilIdle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            platform->WaitForNextFrame();
            platform->Iterate();
            // A frame that is due at this rate is at most about 17 ms away, and an idle loop
            // reports infinity, so one second separates the two. A timed step further off than
            // that would also pass as idle.
            if (platform->SecondsUntilNextFrame() > 1.0) {
                return;
            }
        }
        FAIL() << "the loop never became idle";
    }

    // The next frame the loop runs; false when none comes within a second.
    bool NextFrame() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < until) {
            platform->WaitForNextFrame();
            // A wake-up need not bring a frame, so the wait is repeated until one runs or the
            // second is over.
            if (platform->Iterate()) {
                return true;
            }
        }
        return false;
    }

    // Any type other than motion is filled in as a left button event. SDL_Event is a union, so
    // just the member that fits the type may be written.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = platform->Renderer().WindowId();
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = platform->Renderer().WindowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Declared before the platform, which is created on it, so that the platform is destroyed
    // first.
    World world;
    std::unique_ptr<SdlPlatform> platform;
    SceneObject* canvas = nullptr;
    Image* image = nullptr;
};

constexpr DrawColour kBlue{0, 0, 255, 255};
constexpr DrawColour kRed{255, 0, 0, 255};

TEST_F(FrameLoopTest, AnIdleWindowRunsNoFrameAndATapIsDrawnInTheNextFrame) {
    image->Object().AddComponent<PaintOnPress>().image = image;
    RunUntilIdle();
    const std::uint64_t presented = platform->FramesPresented();
    ASSERT_NE(FindQuad(platform->LastDrawList(), kBlue), nullptr);
    // About three frames at 60 a second: a loop that had not gone idle would have one due by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(platform->Iterate());
    EXPECT_EQ(platform->SecondsUntilNextFrame(), std::numeric_limits<double>::infinity());

    // Both are queued before a frame runs. Were they taken together, the press could be over
    // before PaintOnPress looked for it.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
    ASSERT_TRUE(NextFrame());
    EXPECT_EQ(platform->FramesPresented(), presented + 1);
    EXPECT_NE(FindQuad(platform->LastDrawList(), kRed), nullptr);
    // The release waits for a frame of its own; then everything is still again.
    RunUntilIdle();
    // The frame of the release changes nothing in the picture, so it is not presented and the
    // count stays.
    EXPECT_EQ(platform->FramesPresented(), presented + 1);
}

TEST_F(FrameLoopTest, ATimedStepWakesTheLoopAndItsTweenIsDrawnFromTheNextFrameOn) {
    RunUntilIdle();
    const std::uint64_t presented = platform->FramesPresented();
    image->StartRoutine().WaitRealSeconds(0.1F).Then(
        [this] { world.Tweens().Fade(*image, 0.0F, 0.2F); });
    // A little less than 0.1, since some time has passed since the routine started; the lower
    // bound leaves a slow machine 50 ms.
    const double wait = platform->SecondsUntilNextFrame();
    EXPECT_GT(wait, 0.05);
    EXPECT_LE(wait, 0.1);
    ASSERT_TRUE(NextFrame());  // the step runs; its tween starts where the image is
    // Starting the tween has not changed the picture yet, so this frame ran without being
    // presented.
    EXPECT_EQ(platform->FramesPresented(), presented);
    ASSERT_TRUE(NextFrame());
    EXPECT_EQ(platform->FramesPresented(), presented + 1);
    EXPECT_EQ(FindQuad(platform->LastDrawList(), kBlue), nullptr);  // fading
    RunUntilIdle();
    // At 60 frames a second the 0.2 second fade takes about 12 frames; asking for more than two
    // leaves room for a slow machine.
    EXPECT_GT(platform->FramesPresented(), presented + 2);
    EXPECT_EQ(image->Colour().a, 0.0F);
}

TEST_F(FrameLoopTest, AnAnswerFromAnotherThreadIsDrawnInTheFrameThatSeesIt) {
    SceneObject& labelObject = canvas->CreateChild("Answer");
    labelObject.AddComponent<ScreenRect>().Place({0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F},
                                                 {0, 300.0F}, {400.0F, 100.0F});
    Label& label = labelObject.AddComponent<Label>();
    label.SetText("thinking");
    AwaitAnswer& waiter = labelObject.AddComponent<AwaitAnswer>();
    waiter.label = &label;
    // Draws "thinking" and makes the first poll, so the count taken next leaves out everything but
    // the answer.
    ASSERT_TRUE(NextFrame());
    const std::uint64_t presented = platform->FramesPresented();
    // Takes its own copy of the shared pointer and does not touch the component or the world.
    std::thread search([done = waiter.done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        done->store(true, std::memory_order_release);
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waiter.shownInFrame == 0 && std::chrono::steady_clock::now() < until) {
        platform->WaitForNextFrame();
        platform->Iterate();
    }
    // Joined before the fatal check: returning with a joinable thread would end the whole process.
    search.join();
    ASSERT_NE(waiter.shownInFrame, 0U) << "the loop stopped polling";
    // The last frame run is the one that saw the flag, so the draw list checked next belongs to
    // it.
    EXPECT_EQ(world.Time().FrameCount(), waiter.shownInFrame);
    EXPECT_TRUE(ShowsText(platform->LastDrawList(), "answer"));
    // Nothing else changed while it waited: only the answer was presented.
    EXPECT_EQ(platform->FramesPresented(), presented + 1);
}

TEST_F(FrameLoopTest, FramesThatChangeNothingAreNotPresentedUnlessTheWindowAsks) {
    RunUntilIdle();
    const std::uint64_t presented = platform->FramesPresented();
    // The motion is input and brings a frame, but nothing in the scene answers to it.
    PushMouse(SDL_MOUSEMOTION, 10, 10);
    ASSERT_TRUE(NextFrame());
    EXPECT_EQ(platform->FramesPresented(), presented);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = platform->Renderer().WindowId();
    // The system may have lost the window's contents, so the same picture has to be presented
    // again.
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    ASSERT_TRUE(NextFrame());
    EXPECT_EQ(platform->FramesPresented(), presented + 1);
}

TEST(HeadlessLoop, EveryFrameRunsAndIsDrawn) {
    World world;
    PlatformOptions options;
    options.video.headless = true;
    options.audio = false;
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(world, options, &error);
    ASSERT_NE(platform, nullptr) << error;
    world.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(platform->Run(5), 5);
    EXPECT_EQ(world.Time().FrameCount(), 5U);
    EXPECT_EQ(platform->FramesPresented(), 5U);
    // Each headless frame of Run moves the clock by a fixed 1/60 second, however fast it really
    // ran.
    EXPECT_NEAR(world.Time().RealTime(), 5.0F / 60.0F, 1e-5F);
}

}  // namespace
}  // namespace engine::sdl
