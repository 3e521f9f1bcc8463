#pragma once

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace engine {

class World;
class Camera;

DrawColour ToDrawColour(Color colour);

// Adds the world's active sprites as the main camera sees them, by ascending order, and sets the
// list's clear colour to the camera's background. Without a camera nothing is added.
void DrawWorld(World& world, DrawList& list);
void DrawWorld(World& world, const Camera& camera, DrawList& list);

}  // namespace engine
