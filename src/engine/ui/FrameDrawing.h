#pragma once

#include "engine/world/DrawList.h"

namespace engine {

class Canvas;
class World;

// Adds a canvas's widgets (laid out first) to the list, in drawing order.
void DrawCanvas(Canvas& canvas, DrawList& list);

// Everything a frame shows: the world through the main camera, then every active canvas by
// ascending order.
DrawList DrawFrame(World& world);

}  // namespace engine
