#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/Sprite.h"

namespace engine {

class World;
class SceneObject;

// A box-shaped area of an object that point queries find: `Size()` world units large before the
// object's scale, centred on the object's position plus `Offset()`.
class BoxHitArea : public Component {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    WorldBox WorldArea() const;

private:
    Vec2 size_{1.0F, 1.0F};
    Vec2 offset_;
};

// What a point query found: the object whose hit area holds the point, and the point itself.
struct PointHit {
    SceneObject* object = nullptr;  // good until the end of the frame
    BoxHitArea* area = nullptr;
    Vec3 point;
};

// The hit area of an active object that holds `point` (z is ignored). When several do, the one
// whose object's sprite draws on top wins; among equals, the last in tree order.
std::optional<PointHit> QueryPoint(World& world, Vec3 point);

}  // namespace engine
