/*
 * Fits a widget tree to the window and converts between the canvas's world space and window
 * pixels. Layout chooses the scale, places the canvas's object and passes a rectangle down the
 * tree, each level deriving its own from its parent's. Layout and the conversions each ask for the
 * camera anew and fall back to a space of one unit per pixel.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"

namespace engine {

// Widgets need someone to send them the pointer.
void Canvas::onCreate() {
    EventSystem::Of(GetWorld());
}

void Canvas::SetReferenceSize(Vec2 size) {
    // Other sizes are ignored, since Layout divides by both sides.
    if (size.x > 0.0F && size.y > 0.0F) {
        reference_ = size;
    }
}

void Canvas::SetCamera(Camera* camera) {
    camera_ = camera != nullptr ? HandleTo<Component>(*camera) : Handle<Component>();
}

Camera* Canvas::GetCamera() const {
    return dynamic_cast<Camera*>(camera_.Get());
}

void Canvas::Layout() {
    const Screen& screen = Screen::Of(GetWorld());
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    // A 540 x 1200 window gives min(0.5, 0.625) = 0.5 for the default reference, and so a size of
    // 1080 x 2400 units.
    scale_ = std::min(width / reference_.x, height / reference_.y);
    size_ = {width / scale_, height / scale_};
    SceneObject& object = Object();
    if (Camera* camera = GetCamera()) {
        const Vec3 centre = camera->Object().Position();
        // World units per pixel times pixels per canvas unit gives world units per canvas unit.
        const float perUnit = camera->UnitsPerPixel() * scale_;
        object.SetPosition({centre.x, centre.y, 0.0F});
        object.SetLocalScale({perUnit, perUnit, 1.0F});
    } else {
        object.SetPosition({width * 0.5F, height * 0.5F, 0.0F});
        object.SetLocalScale({scale_, scale_, 1.0F});
    }
    // The object stands at the centre, so the rectangle starts half its size to the lower left.
    LayoutChildren(object, {{-size_.x * 0.5F, -size_.y * 0.5F}, size_});
}

void Canvas::LayoutChildren(SceneObject& object, const LocalRect& rect) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.IsDestroyed()) {
            continue;
        }
        if (ScreenRect* screenRect = child.GetComponent<ScreenRect>()) {
            LayoutChildren(child, screenRect->Layout(rect));
            continue;
        }
        // A plain object passes its parent's rectangle on, seen from where it stands.
        const Vec3 position = child.LocalPosition();
        const Vec3 scale = child.LocalScale();
        // A zero scale is taken as 1 to avoid dividing by zero.
        const float sx = scale.x != 0.0F ? scale.x : 1.0F;
        const float sy = scale.y != 0.0F ? scale.y : 1.0F;
        // With min.x -540 and width 1080, a child at x 100 with scale 2 passes on min.x -320 and
        // width 540.
        LayoutChildren(child, {{(rect.min.x - position.x) / sx, (rect.min.y - position.y) / sy},
                               {rect.size.x / sx, rect.size.y / sy}});
    }
}

float Canvas::PixelsPerWorldUnit() const {
    if (Camera* camera = GetCamera()) {
        return 1.0F / camera->UnitsPerPixel();
    }
    return 1.0F;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (Camera* camera = GetCamera()) {
        return camera->WorldToScreen(world);
    }
    // World y runs up and screen y runs down: at height 1920, world y 1900 is screen y 20.
    return {world.x, static_cast<float>(Screen::Of(GetWorld()).Height()) - world.y};
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    if (Camera* camera = GetCamera()) {
        return camera->ScreenToWorld(screen);
    }
    return {screen.x, static_cast<float>(Screen::Of(GetWorld()).Height()) - screen.y, 0.0F};
}

Canvas* CanvasOf(const SceneObject& object) {
    // Starts at the object itself, so with nested canvases the nearest one wins.
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace engine
