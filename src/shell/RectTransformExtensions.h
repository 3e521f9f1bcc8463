#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenTargets.h"
#include "engine/core/World.h"

namespace draughts {

// Named anchor placements of a screen rectangle in its parent's unit square.
enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    // Both anchors at the lower-left corner, like BottomLeft (HorStretchBottom stretches).
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

struct AnchorPair {
    engine::Vec2 min;
    engine::Vec2 max;
    friend constexpr bool operator==(AnchorPair a, AnchorPair b) = default;
};

// The anchors of a preset; a value outside the presets gives 0, 0 for both.
AnchorPair AnchorsOf(AnchorPresets preset);

struct RectTransformExtensions {
    // Animates `rt`'s anchors to the preset and its anchored position to the offsets, three tweens
    // started together over `duration` seconds with `ease`; returns the last of them.
    template <class Rect>
    static engine::Tween SetAnchor(Rect& rt, AnchorPresets preset, float offsetX = 0.0F,
                                   float offsetY = 0.0F, float duration = 0.0F,
                                   engine::Ease ease = engine::Ease::OutQuad) {
        static_assert(std::is_base_of_v<engine::Component, Rect> &&
                      std::is_base_of_v<engine::RectTarget, Rect>);
        const AnchorPair anchors = AnchorsOf(preset);
        engine::TweenSystem& tweens = rt.GetWorld().Tweens();
        tweens.AnchorMin(rt, anchors.min, duration).SetEase(ease);
        tweens.AnchorMax(rt, anchors.max, duration).SetEase(ease);
        engine::Tween last = tweens.AnchoredPosition(rt, engine::Vec2{offsetX, offsetY}, duration);
        last.SetEase(ease);
        return last;
    }
};

}  // namespace draughts
