/*
 * Turns raw SDL events into engine input and checks the result, first through the translator alone
 * and then through a whole platform frame. Small builders make zeroed events with just the fields
 * a case needs. The table test hands them straight to TranslateEvent, while the platform test puts
 * them on SDL's process-wide queue and lets RunFrame collect them into the world's Input. The last
 * tests look at the window itself: its smallest size, its pixels, and the error given when no
 * video driver can start.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdl/EventTranslation.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/world/Camera.h"
#include "engine/world/HitArea.h"

namespace engine::sdl {
namespace {

// SDL reports finger positions as fractions of the window, so x and y run from 0 to 1 here, unlike
// the pixels that MouseButton takes.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The device in `which` matters: SDL_TOUCH_MOUSEID there marks a mouse event that SDL made up from
// a touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A nonzero repeat marks the key-downs that SDL sends while a key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// The window is taken as 540 x 960, so a finger at (0.5, 0.25) must come out at 540 * 0.5 = 270
// and 960 * 0.25 = 240, while mouse positions pass through as they are. A touch or click that SDL
// reports twice must be counted once, through the device it really came from.
TEST(EventTranslation, OnePointerStreamWithoutSdlsMadeUpDuplicates) {
    struct Case {
        const char* what;
        SDL_Event event;
        // Empty when the event must give no input at all.
        std::optional<InputEvent> expected;
    };
    const Case cases[] = {
        {"finger down", Finger(SDL_FINGERDOWN, 1, 5, 0.5F, 0.25F),
         TouchEvent(5, PointerAction::Down, {270.0F, 240.0F})},
        {"finger up", Finger(SDL_FINGERUP, 1, 5, 0.0F, 1.0F),
         TouchEvent(5, PointerAction::Up, {0.0F, 960.0F})},
        {"finger made from the mouse", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5F, 0.5F),
         std::nullopt},
        {"left button", MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 10, 20),
         MouseEvent(PointerAction::Down, {10.0F, 20.0F})},
        {"left button up", MouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 11, 21),
         MouseEvent(PointerAction::Up, {11.0F, 21.0F})},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 10, 20),
         std::nullopt},
        {"mouse made from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 10, 20),
         std::nullopt},
        {"escape", Key(SDLK_ESCAPE), KeyEvent{Key::Back, true}},
        {"phone back", Key(SDLK_AC_BACK), KeyEvent{Key::Back, true}},
        {"held escape repeating", Key(SDLK_ESCAPE, 1), std::nullopt},
        {"another key", Key(SDLK_SPACE), std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<InputEvent> actual = TranslateEvent(test.event, 540, 960);
        // Presence is compared first, and fatally, so that both optionals can be dereferenced
        // below.
        ASSERT_EQ(actual.has_value(), test.expected.has_value()) << test.what;
        if (!actual) {
            continue;
        }
        if (const auto* pointer = std::get_if<PointerEvent>(&*actual)) {
            // If the row expects a key instead, std::get throws and the test fails.
            const auto& expected = std::get<PointerEvent>(*test.expected);
            EXPECT_EQ(pointer->kind, expected.kind) << test.what;
            EXPECT_EQ(pointer->id, expected.id) << test.what;
            EXPECT_EQ(pointer->action, expected.action) << test.what;
            EXPECT_EQ(pointer->position, expected.position) << test.what;
        } else {
            EXPECT_TRUE(std::holds_alternative<KeyEvent>(*test.expected)) << test.what;
        }
    }
}

TEST(SdlPlatform, PushedSdlEventsBecomeTheFramesInputAndAPointHit) {
    World world;
    PlatformOptions options;
    options.video.headless = true;
    options.audio = false;
    std::string error;
    auto platform = SdlPlatform::Create(world, options, &error);
    ASSERT_NE(platform, nullptr) << error;
    SceneObject& cameraObject = world.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Half the view's height is 5 units, so 960 pixels cover 10 units, or 96 pixels a unit, and
    // 135 / 96 = 1.40625.
    camera.SetOrthographicSize(5.0F);
    SceneObject& board = world.CreateObject("Board");
    // The board reaches 2 units each way from the centre. That takes in the finger at 1.40625 but
    // not the mouse at (20, 30), which lands near (-2.6, 4.7).
    board.AddComponent<BoxHitArea>().SetSize({4.0F, 4.0F});
    // Drops whatever start-up or an earlier test left in the queue, so that the frame sees only
    // the events pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // A finger at three quarters of the width and half the height: 135 pixels right of the
    // centre, 1.40625 world units.
    SDL_Event down = Finger(SDL_FINGERDOWN, 1, 9, 0.75F, 0.5F);
    SDL_Event mouse = MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 20, 30);
    SDL_Event back = Key(SDLK_ESCAPE);
    // SDL copies the event into its queue and returns 1 when it was added; 0 would mean a filter
    // dropped it.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&mouse), 1);
    ASSERT_EQ(SDL_PushEvent(&back), 1);
    platform->RunFrame(1.0F / 60.0F);

    Input& input = Input::Of(world);
    ASSERT_EQ(input.TouchCount(), 1U);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.MouseButtonDown());
    EXPECT_EQ(input.MousePosition(), (Vec2{20.0F, 30.0F}));
    EXPECT_TRUE(input.BackKeyDown());
    const std::optional<PointHit> hit =
        QueryPoint(world, camera.ScreenToWorld(input.GetTouch(0).position));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &board);
    EXPECT_NEAR(hit->point.x, 1.40625F, 1e-4F);
    EXPECT_NEAR(hit->point.y, 0.0F, 1e-4F);
    // The mouse press at the top left is off the board.
    EXPECT_FALSE(QueryPoint(world, camera.ScreenToWorld(input.MousePosition())).has_value());

    SDL_Event up = Finger(SDL_FINGERUP, 1, 9, 0.75F, 0.5F);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    platform->RunFrame(1.0F / 60.0F);
    // A lifted finger is still listed in the frame that sees it go, so index 0 is valid here.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // No key-up was pushed: the press counts for one frame and lapses by itself.
    EXPECT_FALSE(input.BackKeyDown());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The quit is met in the first of the 100 frames, and that frame still counts, so Run returns
    // 1.
    EXPECT_EQ(platform->Run(100), 1);
    EXPECT_TRUE(platform->QuitRequested());
}

TEST(SdlPlatform, TheWindowCannotBeMadeSmallerThanTheGameScreensSmallestLayout) {
    World world;
    PlatformOptions options;
    options.audio = false;
    std::string error;
    auto platform = SdlPlatform::Create(world, options, &error);
    ASSERT_NE(platform, nullptr) << error;
    int width = 0;
    int height = 0;
    // SDL is asked directly, which shows that the limit reached the window and not just the
    // options.
    SDL_GetWindowMinimumSize(platform->Renderer().Window(), &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 320);
}

TEST(SdlPlatform, AWindowWhereThereIsAVideoDriverAndAClearErrorWhereThereIsNone) {
    World world;
    PlatformOptions options;
    options.video.width = 180;
    options.video.height = 320;
    options.audio = false;
    std::string error;
    {
        // The dummy driver of the tests gives a window without a screen.
        auto platform = SdlPlatform::Create(world, options, &error);
        ASSERT_NE(platform, nullptr) << error;
        EXPECT_FALSE(platform->Renderer().Headless());
        EXPECT_EQ(platform->Renderer().Width(), 180);
        platform->RunFrame(1.0F / 60.0F);
        // One value for each pixel, 180 * 320 = 57600 in all.
        EXPECT_EQ(platform->Renderer().ReadPixels().size(), 180U * 320U);
    }
    // The platform above went with its scope. SDL reads the variable when video starts, so the
    // next Create has to look for the driver anew.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    auto none = SdlPlatform::Create(world, options, &error);
    ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    // Checked only after the variable is set back, so that later tests find their driver whatever
    // the outcome here.
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(error.find("video"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::sdl
