#pragma once

#include "engine/core/Math.h"

namespace engine {

// What the tweens animate besides the transform. Widgets implement these next to Component so
// that the tween facility animates them without knowing any widget:
//     class Image : public Component, public OpacityTarget, public FillTarget { ... };

// Opacity of an image, a text label or a canvas group, 0 (invisible) to 1.
class OpacityTarget {
public:
    virtual float Opacity() const = 0;
    virtual void SetOpacity(float opacity) = 0;

protected:
    ~OpacityTarget() = default;
};

// The part of an image drawn, 0 to 1.
class FillTarget {
public:
    virtual float FillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;

protected:
    ~FillTarget() = default;
};

// A screen rectangle: anchors in the parent's unit square and the pivot's offset from them.
class RectTarget {
public:
    virtual Vec2 AnchorMin() const = 0;
    virtual void SetAnchorMin(Vec2 anchor) = 0;
    virtual Vec2 AnchorMax() const = 0;
    virtual void SetAnchorMax(Vec2 anchor) = 0;
    virtual Vec2 AnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vec2 position) = 0;

protected:
    ~RectTarget() = default;
};

}  // namespace engine
