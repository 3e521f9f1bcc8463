/*
 * Finds or creates the one Screen of a world and keeps a size it is given at one pixel or more
 * each way.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/input/WorldService.h"

namespace engine {

Screen& Screen::Of(World& world) {
    return WorldService<Screen>(world, "Screen");
}

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace engine
