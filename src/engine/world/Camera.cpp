/*
 * Picks the camera to draw with and converts between screen pixels and world points. Both
 * conversions use the single scale from UnitsPerPixel for x and y, and measure from the screen's
 * centre, where the camera's position lies.
 */
#include "engine/world/Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Screen.h"

namespace engine {

Camera* Camera::Main(World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world.VisitObjects([&](SceneObject& object) {
        Camera* camera = object.GetComponent<Camera>();
        if (camera == nullptr || !camera->IsActive()) {
            return true;
        }
        // Remembered as the fallback, while the visit goes on in case a tagged camera comes later.
        if (first == nullptr) {
            first = camera;
        }
        if (object.Tag() == "MainCamera") {
            tagged = camera;
            return false;
        }
        return true;
    });
    return tagged != nullptr ? tagged : first;
}

void Camera::SetOrthographicSize(float size) {
    // NaN fails the first test and infinity the second; a zero size would make WorldToScreen
    // divide by zero.
    if (size > 0.0F && std::isfinite(size)) {
        size_ = size;
    }
}

float Camera::Aspect() const {
    const Screen& screen = Screen::Of(GetWorld());
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

float Camera::UnitsPerPixel() const {
    // A size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01.
    return 2.0F * size_ / static_cast<float>(Screen::Of(GetWorld()).Height());
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Screen& display = Screen::Of(GetWorld());
    const float perPixel = UnitsPerPixel();
    const Vec3 centre = Object().Position();
    // On a 1600 x 1000 screen at 0.01 units per pixel with the camera at the origin, (900, 400)
    // becomes (1, 1); y is subtracted because the axes point opposite ways.
    return {centre.x + (screen.x - static_cast<float>(display.Width()) * 0.5F) * perPixel,
            centre.y - (screen.y - static_cast<float>(display.Height()) * 0.5F) * perPixel, 0.0F};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Screen& display = Screen::Of(GetWorld());
    const float perUnit = 1.0F / UnitsPerPixel();
    const Vec3 centre = Object().Position();
    return {static_cast<float>(display.Width()) * 0.5F + (world.x - centre.x) * perUnit,
            static_cast<float>(display.Height()) * 0.5F - (world.y - centre.y) * perUnit};
}

}  // namespace engine
