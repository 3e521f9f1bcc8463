#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"
#include "engine/world/Picture.h"

namespace engine {

// An axis-aligned box in world units.
struct WorldBox {
    Vec2 centre;
    Vec2 size;

    Vec2 Min() const { return {centre.x - size.x * 0.5F, centre.y - size.y * 0.5F}; }
    Vec2 Max() const { return {centre.x + size.x * 0.5F, centre.y + size.y * 0.5F}; }
    // Edges count as inside.
    bool Contains(Vec2 point) const;
};

// A picture in the world, centred on its object, `Size()` world units large before the object's
// scale. Sprites are drawn by ascending order; equal orders keep the objects' tree order. The
// colour tints the picture; its alpha is the sprite's opacity. Without a picture the sprite is a
// plain rectangle of its colour.
class Sprite : public Component, public OpacityTarget {
public:
    const PictureRef& Picture() const { return picture_; }
    void SetPicture(PictureRef picture) { picture_ = std::move(picture); }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    // The picture's own size in world units (its pixels over its pixels per unit).
    void SetNativeSize();
    Color Colour() const { return colour_; }
    void SetColour(Color colour) { colour_ = colour; }
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    // Tiled: the picture repeats over the sprite, one copy per `tileSize` world units (before the
    // object's scale), from the sprite's lower-left corner; a size of zero stretches it once.
    Vec2 TileSize() const { return tileSize_; }
    void SetTileSize(Vec2 tileSize) { tileSize_ = tileSize; }

    // Where the sprite is in the world, the object's position and scale applied.
    WorldBox WorldBounds() const;

    float Opacity() const override { return colour_.a; }
    void SetOpacity(float opacity) override { colour_.a = opacity; }

private:
    PictureRef picture_;
    Vec2 size_{1.0F, 1.0F};
    Color colour_ = Color::White();
    int order_ = 0;
    Vec2 tileSize_;
};

}  // namespace engine
