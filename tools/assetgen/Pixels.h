#pragma once

#include <cstdint>
#include <functional>

#include "Cairo.h"

namespace draughts::assetgen {

// Smooth value noise in [0, 1]: the same inputs give the same value on every run.
double ValueNoise(double x, double y, std::uint32_t seed);
// Fractal sum of `octaves` layers of value noise, each twice as fine and half as strong, in [0, 1].
double Fbm(double x, double y, std::uint32_t seed, int octaves);
// A hash of integers in [0, 1).
double Hash01(std::int64_t x, std::int64_t y, std::uint32_t seed);

// Three box blurs of `radius` pixels in each direction, close to a Gaussian. Pixels outside the
// canvas count as transparent, so shapes blur into nothing at the edges.
void Blur(Canvas& canvas, int radius);

// Paints a soft shadow (or glow, with no offset) of the shape that `path` outlines: the shape is
// filled with `colour` on a scratch canvas, blurred by `radius` and laid under whatever `target`
// draws next.
void SoftShadow(Canvas& target, const std::function<void(cairo_t*)>& path, double dx, double dy,
                int radius, const Colour& colour);

}  // namespace draughts::assetgen
