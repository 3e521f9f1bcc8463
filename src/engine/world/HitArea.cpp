/*
 * Finds the topmost active box area under a world point by scanning the whole object tree once and
 * comparing the sprite orders of the owning objects.
 */
#include "engine/world/HitArea.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace engine {

WorldBox BoxHitArea::WorldArea() const {
    const Vec3 position = Object().Position();
    const Vec3 scale = Object().WorldScale();
    // The offset keeps the scale's sign, so a mirrored object mirrors it; the size drops it, since
    // a negative size would put Min() above Max() and hold no point.
    return {{position.x + offset_.x * scale.x, position.y + offset_.y * scale.y},
            {std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y)}};
}

std::optional<PointHit> QueryPoint(World& world, Vec3 point) {
    std::optional<PointHit> best;
    int bestOrder = std::numeric_limits<int>::min();
    world.VisitObjects([&](SceneObject& object) {
        for (BoxHitArea* area : object.GetComponents<BoxHitArea>()) {
            if (!area->IsActive() || !area->WorldArea().Contains({point.x, point.y})) {
                continue;
            }
            const Sprite* sprite = object.GetComponent<Sprite>();
            const int order = sprite != nullptr ? sprite->Order() : 0;
            // An object without a sprite competes as order 0.
            if (!best || order >= bestOrder) {
                best = PointHit{&object, area, point};
                bestOrder = order;
            }
        }
        return true;
    });
    return best;
}

}  // namespace engine
