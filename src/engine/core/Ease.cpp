/*
 * Clamps the progress, then computes the Out curves from u = t - 1, which is 0 at the end, so they
 * finish at exactly 1.
 */
#include "engine/core/Ease.h"

namespace engine {

float EaseValue(Ease ease, float t) {
    // Negated so that NaN, which fails the comparison, becomes 0 too.
    if (!(t > 0.0f)) {
        t = 0.0f;
    } else if (t > 1.0f) {
        t = 1.0f;
    }
    const float u = t - 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::OutCubic:
            return 1.0f + u * u * u;
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
    }
    return t;
}

}  // namespace engine
