#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// An orthographic camera looking at the plane z = 0, centred on its object's position. Its size
// is half the height of what it shows, in world units; the width follows the screen's aspect.
// Screen points are in pixels from the top left, y down; world y goes up.
class Camera : public Component {
public:
    // The camera that draws the world: the first active one tagged "MainCamera", else the first
    // active camera; nullptr when there is none.
    static Camera* Main(World& world);

    float OrthographicSize() const { return size_; }
    // Sizes that are not above zero are ignored.
    void SetOrthographicSize(float size);
    Color Background() const { return background_; }
    void SetBackground(Color colour) { background_ = colour; }

    // Width over height of the screen.
    float Aspect() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

private:
    float size_ = 5.0F;
    Color background_ = Color::FromBytes(24, 24, 28);
};

}  // namespace engine
