#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"

namespace engine {

// A rectangle in its parent's space, in canvas units.
struct LocalRect {
    Vec2 min;
    Vec2 size;
    Vec2 Max() const { return {min.x + size.x, min.y + size.y}; }
};

// The placement of a widget inside its parent's rectangle. The anchors are points of the parent's
// rectangle in its unit square ((0, 0) its lower-left, (1, 1) its upper-right corner); when the
// two anchors differ on an axis the widget stretches with the parent on it. The pivot is the
// widget's own reference point in its unit square; the anchored position is the pivot's offset
// from the anchor reference point, and the size delta is what the widget adds to the anchors'
// span. Canvas units have y upward.
//
// Each layout pass (the canvas runs one before input and before drawing) writes the object's
// local position from these values; a local position changed by anyone else (a move tween, a
// placement by hand) after a pass is taken over into the anchored position at the next pass.
// Before its first pass a widget is placed by its own values alone: build layouts with Place or
// SetAnchoredPosition, not by moving the object.
class ScreenRect : public Component, public RectTarget {
public:
    Vec2 AnchorMin() const override { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor) override { anchorMin_ = anchor; }
    Vec2 AnchorMax() const override { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor) override { anchorMax_ = anchor; }
    Vec2 AnchoredPosition() const override;
    void SetAnchoredPosition(Vec2 position) override;
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 delta) { sizeDelta_ = delta; }

    // Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // Anchors, pivot, position and size in one call, for building layouts.
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Stretches over the whole parent, inset by nothing.
    void Fill();

    // The rectangle from the last layout pass, in the object's own space (the pivot at 0, 0).
    LocalRect Rect() const;
    Vec2 Size() const { return size_; }

    // One layout pass with the parent's rectangle in the parent's own space; returns the rectangle
    // this widget offers its children, in its own space.
    LocalRect Layout(const LocalRect& parent);

private:
    Vec2 anchorMin_{0.5F, 0.5F};
    Vec2 anchorMax_{0.5F, 0.5F};
    Vec2 pivot_{0.5F, 0.5F};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0F, 100.0F};
    Vec2 size_{100.0F, 100.0F};
    // The anchor reference point of the last pass and the local position written then.
    Vec2 anchorReference_;
    bool laidOut_ = false;
    Vec3 writtenPosition_;
};

}  // namespace engine
