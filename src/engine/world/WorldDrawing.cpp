/*
 * Turns the active sprites and texts of a world into draw commands in window pixels. DrawWorld
 * gathers both kinds into one sequence, sorts it by order value and converts each item through the
 * camera, a text by AddText and a sprite into one quad or a grid of tiles. Commands are appended
 * after those already in the list, while the clear colour is replaced.
 */
#include "engine/world/WorldDrawing.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/WorldText.h"

namespace engine {
namespace {

std::uint8_t ToByte(float value) {
    // Written as a negation so that NaN also becomes 0 instead of reaching the rounding below. In
    // between, values round to the nearest byte: 0.5 gives 127.5, which becomes 128.
    if (!(value > 0.0F)) {
        return 0;
    }
    return value >= 1.0F ? 255 : static_cast<std::uint8_t>(std::lround(value * 255.0F));
}

}  // namespace

namespace {

void AddText(const WorldText& text, const Camera& camera, DrawList& list) {
    // The inverse of the camera's measure: pixels per world unit.
    const float perUnit = 1.0F / camera.UnitsPerPixel();
    const Vec3 position = text.Object().Position();
    const Vec3 scale = text.Object().WorldScale();
    // A mirrored object has a negative scale; its box must still have a positive size.
    const float width = std::fabs(text.Size().x * scale.x);
    const float height = std::fabs(text.Size().y * scale.y);
    DrawText command;
    command.text = text.Text();
    command.weight = text.Bold() ? FontWeight::Bold : FontWeight::Regular;
    command.pixelSize = text.Height() * std::fabs(scale.y) * perUnit;
    command.colour = ToDrawColour(text.Colour());
    // World y goes up, so the top left corner lies half a height above the centre, and the box
    // grows down from there in pixels.
    const Vec2 topLeft =
        camera.WorldToScreen({position.x - width * 0.5F, position.y + height * 0.5F, 0.0F});
    command.box = {topLeft.x, topLeft.y, width * perUnit, height * perUnit};
    command.horizontal = text.Horizontal();
    command.vertical = text.Vertical();
    // The size test is negated so that a NaN size is dropped along with type less than one pixel
    // high.
    if (command.text.empty() || command.colour.a == 0 || !(command.pixelSize >= 1.0F)) {
        return;
    }
    list.Add(std::move(command));
}

}  // namespace

DrawColour ToDrawColour(Color colour) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
}

void DrawWorld(World& world, DrawList& list) {
    // Without a main camera the list keeps its earlier clear colour too.
    if (Camera* camera = Camera::Main(world)) {
        DrawWorld(world, *camera, list);
    }
}

void DrawWorld(World& world, const Camera& camera, DrawList& list) {
    list.clearColour = ToDrawColour(camera.Background());
    // The background's own alpha is not used: the frame is cleared to an opaque colour.
    list.clearColour.a = 255;
    // Sprites and texts in one order, each kind by its own order value, the tree order kept.
    using Drawn = std::variant<const Sprite*, const WorldText*>;
    std::vector<Drawn> drawn;
    world.VisitObjects([&](SceneObject& object) {
        for (const Sprite* sprite : object.GetComponents<Sprite>()) {
            if (sprite->IsActive()) {
                drawn.emplace_back(sprite);
            }
        }
        for (const WorldText* text : object.GetComponents<WorldText>()) {
            if (text->IsActive()) {
                drawn.emplace_back(text);
            }
        }
        return true;
    });
    const auto orderOf = [](const Drawn& item) {
        return std::visit([](const auto* component) { return component->Order(); }, item);
    };
    // The sort must be stable: items of equal order stay as gathered, in visiting order, with an
    // object's sprites before its texts.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [&](const Drawn& a, const Drawn& b) { return orderOf(a) < orderOf(b); });
    const float perUnit = 1.0F / camera.UnitsPerPixel();
    for (const Drawn& item : drawn) {
        if (const auto* const* text = std::get_if<const WorldText*>(&item)) {
            AddText(**text, camera, list);
            continue;
        }
        const Sprite* sprite = std::get<const Sprite*>(item);
        const WorldBox box = sprite->WorldBounds();
        const DrawColour colour = ToDrawColour(sprite->Colour());
        // Skips what would show nothing, and boxes whose size is negative or NaN.
        if (colour.a == 0 || !(box.size.x > 0.0F) || !(box.size.y > 0.0F)) {
            continue;
        }
        const PictureRef& picture = sprite->Picture();
        const float pw = picture ? static_cast<float>(picture->Width()) : 0.0F;
        const float ph = picture ? static_cast<float>(picture->Height()) : 0.0F;
        const Vec2 low = box.Min();
        const Vec2 high = box.Max();
        // A world rectangle and the part of the picture it shows (u, v from the picture's
        // lower-left corner, 0 to 1).
        const auto addPart = [&](float x0, float y0, float x1, float y1, float u0, float v0,
                                 float u1, float v1) {
            const Vec2 topLeft = camera.WorldToScreen({x0, y1, 0.0F});
            DrawQuad quad;
            quad.picture = picture;
            // The source counts rows from the top while v counts from the bottom, hence 1 - v1.
            // For a picture 100 pixels high, v from 0 to 0.25 gives a source starting at row 75
            // and 25 high, its lowest quarter.
            quad.source = {u0 * pw, (1.0F - v1) * ph, (u1 - u0) * pw, (v1 - v0) * ph};
            quad.destination = {topLeft.x, topLeft.y, (x1 - x0) * perUnit, (y1 - y0) * perUnit};
            quad.colour = colour;
            list.Add(std::move(quad));
        };
        const Vec3 scale = sprite->Object().WorldScale();
        const float tileW = std::fabs(sprite->TileSize().x * scale.x);
        const float tileH = std::fabs(sprite->TileSize().y * scale.y);
        // Tiles below a hundredth of the sprite are drawn stretched instead: that many quads
        // would cost more than they show.
        if (!picture || !(tileW > box.size.x * 0.01F) || !(tileH > box.size.y * 0.01F)) {
            // A sprite without a picture comes here as well and gets an empty source; a tile size
            // of zero also fails the test above, so the loops below have a step above zero.
            addPart(low.x, low.y, high.x, high.y, 0.0F, 0.0F, 1.0F, 1.0F);
            continue;
        }
        // The small tolerance keeps rounding errors in the repeated addition from adding a sliver
        // of a tile at the far edge.
        for (float y = low.y; y < high.y - 1e-5F; y += tileH) {
            const float top = std::min(y + tileH, high.y);
            for (float x = low.x; x < high.x - 1e-5F; x += tileW) {
                const float right = std::min(x + tileW, high.x);
                // The last tile is cut, not squeezed: a sprite 2.5 wide with tiles 1 wide gets
                // copies at 0, 1 and 2, and the last one is 0.5 wide and shows u from 0 to 0.5.
                addPart(x, y, right, top, 0.0F, 0.0F, (right - x) / tileW, (top - y) / tileH);
            }
        }
    }
}

}  // namespace engine
