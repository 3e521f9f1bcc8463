#include "engine/world/WorldDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"

namespace engine {
namespace {

std::uint8_t ToByte(float value) {
    if (!(value > 0.0F)) {
        return 0;
    }
    return value >= 1.0F ? 255 : static_cast<std::uint8_t>(std::lround(value * 255.0F));
}

}  // namespace

DrawColour ToDrawColour(Color colour) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
}

void DrawWorld(World& world, DrawList& list) {
    if (Camera* camera = Camera::Main(world)) {
        DrawWorld(world, *camera, list);
    }
}

void DrawWorld(World& world, const Camera& camera, DrawList& list) {
    list.clearColour = ToDrawColour(camera.Background());
    list.clearColour.a = 255;
    std::vector<const Sprite*> sprites;
    world.VisitObjects([&](SceneObject& object) {
        for (const Sprite* sprite : object.GetComponents<Sprite>()) {
            if (sprite->IsActive()) {
                sprites.push_back(sprite);
            }
        }
        return true;
    });
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite* a, const Sprite* b) { return a->Order() < b->Order(); });
    const float perUnit = 1.0F / camera.UnitsPerPixel();
    for (const Sprite* sprite : sprites) {
        const WorldBox box = sprite->WorldBounds();
        const DrawColour colour = ToDrawColour(sprite->Colour());
        if (colour.a == 0 || !(box.size.x > 0.0F) || !(box.size.y > 0.0F)) {
            continue;
        }
        const Vec2 topLeft = camera.WorldToScreen(
            {box.centre.x - box.size.x * 0.5F, box.centre.y + box.size.y * 0.5F, 0.0F});
        DrawQuad quad;
        quad.picture = sprite->Picture();
        if (quad.picture) {
            quad.source = {0.0F, 0.0F, static_cast<float>(quad.picture->Width()),
                           static_cast<float>(quad.picture->Height())};
        }
        quad.destination = {topLeft.x, topLeft.y, box.size.x * perUnit, box.size.y * perUnit};
        quad.colour = colour;
        list.Add(std::move(quad));
    }
}

}  // namespace engine
