#pragma once

namespace engine {

// Easing curves, each mapping progress 0..1 to 0..1 (OutBack overshoots on the way).
enum class Ease {
    Linear,
    OutQuad,  // the default of every tween
    OutCubic,
    OutBack,
};

// The curve at `t`, which is clamped to 0..1 first (NaN counts as 0).
float EaseValue(Ease ease, float t);

}  // namespace engine
