#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class Camera;
class World;

// The root of a widget tree, drawn over the world. Layouts are made for a reference screen of
// 1080 x 1920 canvas units and scaled to the window: the scale is the largest at which the whole
// reference fits, and the canvas then spans the window (so a wider window shows more canvas on
// the sides, a taller one more above and below).
//
// The canvas places its own object each pass: by default its world space is the screen's pixels
// (origin at the lower left, y up); with a camera it lies over that camera's view, so that world
// positions of widgets compare with those of sprites.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1080.0F, 1920.0F};

    Vec2 ReferenceSize() const { return reference_; }
    void SetReferenceSize(Vec2 size);
    // Canvases draw by ascending order, over the world; equal orders keep tree order.
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    void SetCamera(Camera* camera);
    Camera* GetCamera() const;

    // Canvas units to window pixels.
    float ScaleFactor() const { return scale_; }
    // The canvas's extent in canvas units after the last pass.
    Vec2 Size() const { return size_; }
    // Lays out every widget below the canvas for the current screen size.
    void Layout();

    // World space to window pixels (origin top left, y down) and back.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // Window pixels per world unit of this canvas's space.
    float PixelsPerWorldUnit() const;

protected:
    void onCreate() override;

private:
    void LayoutChildren(SceneObject& object, const LocalRect& rect);

    Vec2 reference_ = kReferenceSize;
    int order_ = 0;
    Handle<Component> camera_;
    float scale_ = 0.5F;
    Vec2 size_ = kReferenceSize;
};

// The canvas that `object` belongs to, or nullptr.
Canvas* CanvasOf(const SceneObject& object);

}  // namespace engine
