/*
 * Turns a named placement into the minimum and maximum anchor corners that SetAnchor animates to.
 * Coordinates are fractions of the parent, with x growing to the right and y upwards, so the top
 * edge is y = 1. Equal corners pin the rectangle to a point; corners that differ on an axis
 * stretch it along that axis.
 */
#include "shell/RectTransformExtensions.h"

namespace draughts {

AnchorPair AnchorsOf(AnchorPresets preset) {
    using P = AnchorPresets;
    switch (preset) {
        case P::TopLeft:
            return {{0.0F, 1.0F}, {0.0F, 1.0F}};
        case P::TopCenter:
            return {{0.5F, 1.0F}, {0.5F, 1.0F}};
        case P::TopRight:
            return {{1.0F, 1.0F}, {1.0F, 1.0F}};
        case P::MiddleLeft:
            return {{0.0F, 0.5F}, {0.0F, 0.5F}};
        case P::MiddleCenter:
            return {{0.5F, 0.5F}, {0.5F, 0.5F}};
        case P::MiddleRight:
            return {{1.0F, 0.5F}, {1.0F, 0.5F}};
        case P::BottomLeft:
            return {{0.0F, 0.0F}, {0.0F, 0.0F}};
        case P::BottomCenter:
            return {{0.5F, 0.0F}, {0.5F, 0.0F}};
        case P::BottomRight:
            return {{1.0F, 0.0F}, {1.0F, 0.0F}};
        case P::BottomStretch:
            return {{0.0F, 0.0F}, {0.0F, 0.0F}};
        case P::VertStretchLeft:
            return {{0.0F, 0.0F}, {0.0F, 1.0F}};
        case P::VertStretchRight:
            return {{1.0F, 0.0F}, {1.0F, 1.0F}};
        case P::VertStretchCenter:
            return {{0.5F, 0.0F}, {0.5F, 1.0F}};
        // Here x runs from 0 to 1 while y is 1 in both corners: full width, held at the top edge.
        case P::HorStretchTop:
            return {{0.0F, 1.0F}, {1.0F, 1.0F}};
        case P::HorStretchMiddle:
            return {{0.0F, 0.5F}, {1.0F, 0.5F}};
        case P::HorStretchBottom:
            return {{0.0F, 0.0F}, {1.0F, 0.0F}};
        case P::StretchAll:
            return {{0.0F, 0.0F}, {1.0F, 1.0F}};
    }
    // Reached only by a number cast to the enum without being a preset, such as 17.
    return {{0.0F, 0.0F}, {0.0F, 0.0F}};
}

}  // namespace draughts
