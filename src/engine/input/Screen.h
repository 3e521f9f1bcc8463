#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// The size of what a world is drawn on, in pixels: the window's drawing area, or the offscreen
// surface when headless. The backend sets it before every frame; tests set it themselves.
class Screen : public Component {
public:
    static Screen& Of(World& world);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below one pixel count as one.
    void SetSize(int width, int height);

private:
    int width_ = 540;
    int height_ = 960;
};

}  // namespace engine
