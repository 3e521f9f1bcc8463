/*
 * Works out a sprite's size and its box in the world, and tests points against such boxes.
 */
#include "engine/world/Sprite.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

bool WorldBox::Contains(Vec2 point) const {
    const Vec2 low = Min();
    const Vec2 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

void Sprite::SetNativeSize() {
    if (picture_) {
        // A picture of 200 x 100 pixels at 100 per unit becomes 2 x 1 units.
        size_ = {static_cast<float>(picture_->Width()) / picture_->PixelsPerUnit(),
                 static_cast<float>(picture_->Height()) / picture_->PixelsPerUnit()};
    }
}

WorldBox Sprite::WorldBounds() const {
    const Vec3 position = Object().Position();
    const Vec3 scale = Object().WorldScale();
    // A mirroring scale is negative; fabs keeps Min() below Max().
    return {{position.x, position.y}, {std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y)}};
}

}  // namespace engine
