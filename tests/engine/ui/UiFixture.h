#pragma once

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"

namespace engine::testing {

// A world with a 540 x 960 screen and one canvas, and taps made through the input path.
class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        Screen::Of(world).SetSize(540, 960);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // A widget with an image, placed like a screen rectangle (canvas units).
    SceneObject& AddBox(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position,
                        Vec2 size) {
        SceneObject& object = parent.CreateChild(name);
        object.AddComponent<ScreenRect>().Place(anchor, anchor, {0.5F, 0.5F}, position, size);
        object.AddComponent<Image>();
        return object;
    }

    // The centre of a widget as the player sees it now.
    Vec2 CentreOf(const SceneObject& object) {
        canvas->Layout();
        const PixelRect area = ScreenAreaOf(object);
        return {area.x + area.w * 0.5F, area.y + area.h * 0.5F};
    }

    void MouseTo(Vec2 at) {
        Input::Of(world).Push(MouseEvent(PointerAction::Move, at));
        world.StepFrame();
    }
    void MouseDown(Vec2 at) {
        Input::Of(world).Push(MouseEvent(PointerAction::Down, at));
        world.StepFrame();
    }
    void MouseUp(Vec2 at) {
        Input::Of(world).Push(MouseEvent(PointerAction::Up, at));
        world.StepFrame();
    }
    void Click(Vec2 at) {
        MouseTo(at);
        MouseDown(at);
        MouseUp(at);
    }
    void Tap(Vec2 at, std::int64_t finger = 1) {
        Input::Of(world).Push(TouchEvent(finger, PointerAction::Down, at));
        Input::Of(world).Push(TouchEvent(finger, PointerAction::Up, at));
        world.StepFrames(2);
    }

    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
