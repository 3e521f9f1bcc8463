/*
 * Makes repeatable noise from integer hashes and soft shadows from repeated box blurs. Value noise
 * blends the hashes at the four corners of a grid cell, and the fractal sum stacks several such
 * layers. A shadow is filled on a scratch canvas, blurred there and then painted into the target,
 * so it has to be made before the shape that covers it. No state is kept between calls.
 */
#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace draughts::assetgen {
namespace {

std::uint32_t Mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Flat at 0 and 1, so neighbouring noise cells meet without a crease.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

// One blur pass along rows (or columns) of `count` lines of `length` pixels, `step` apart.
void BoxPass(std::uint32_t* pixels, int length, int count, std::ptrdiff_t pixelStep,
             std::ptrdiff_t lineStep, int radius, std::vector<std::uint32_t>& line) {
    const int window = 2 * radius + 1;
    line.resize(static_cast<std::size_t>(length));
    for (int l = 0; l < count; ++l) {
        std::uint32_t* start = pixels + lineStep * l;
        for (int i = 0; i < length; ++i) {
            // Works from a copy because the results overwrite the line while older pixels are
            // still to be subtracted.
            line[static_cast<std::size_t>(i)] = start[pixelStep * i];
        }
        std::uint32_t sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) {
                return;
            }
            const std::uint32_t p = line[static_cast<std::size_t>(i)];
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t v = (p >> (8 * c)) & 0xFFU;
                sum[c] = sign > 0 ? sum[c] + v : sum[c] - v;
            }
        };
        // Loads the window one step early. With radius 2 it holds pixels 0 and 1; step 0 then adds
        // 2, and step 3 adds 5 and drops 0, leaving 1 to 5.
        for (int i = -radius - 1; i < radius; ++i) {
            add(i, 1);
        }
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            add(i - radius - 1, -1);
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t v = (sum[c] + static_cast<std::uint32_t>(window / 2)) /
                                        static_cast<std::uint32_t>(window);
                out |= std::min<std::uint32_t>(v, 255U) << (8 * c);
            }
            start[pixelStep * i] = out;
        }
    }
}

}  // namespace

double Hash01(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    const std::uint32_t h =
        Mix32(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
              Mix32(static_cast<std::uint32_t>(y) + 0x632BE5ABU) ^ Mix32(seed + 0x85EBCA77U));
    // Keeps 24 bits and divides by 2^24, so the result stays below 1.
    return (h >> 8) / 16777216.0;
}

double ValueNoise(double x, double y, std::uint32_t seed) {
    // Floor, not a cast, keeps negative positions right: -0.25 lies in cell -1 at fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double a = Hash01(ix, iy, seed);
    const double b = Hash01(ix + 1, iy, seed);
    const double c = Hash01(ix, iy + 1, seed);
    const double d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(o) * 101U) * weight;
        total += weight;
        x *= 2.03;
        y *= 2.03;
        weight *= 0.5;
    }
    // Dividing by the weights used, 0.875 for three octaves, restores the full range. At least one
    // octave is needed, or this is 0 / 0.
    return sum / total;
}

void Blur(Canvas& canvas, int radius) {
    if (radius <= 0) {
        return;
    }
    auto pixels = canvas.Pixels();
    // The stride is in bytes and a pixel takes four, so this steps one row down, any padding
    // included.
    const std::ptrdiff_t rowStep = canvas.Stride() / 4;
    std::vector<std::uint32_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(pixels.data(), canvas.Width(), canvas.Height(), 1, rowStep, radius, line);
        BoxPass(pixels.data(), canvas.Height(), canvas.Width(), rowStep, 1, radius, line);
    }
    canvas.MarkDirty();
}

void SoftShadow(Canvas& target, const std::function<void(cairo_t*)>& path, double dx, double dy,
                int radius, const Colour& colour) {
    // A blurred shape has no fine detail, so wide shadows are made at a fraction of the size and
    // scaled up smoothly: much quicker, and the same to the eye.
    const int shrink = radius >= 16 ? 4 : radius >= 8 ? 2 : 1;
    // Rounds up so the scratch covers the whole target. Radius 26 gives shrink 4 and a blur of 26
    // / 8 = 3 small pixels.
    Canvas scratch((target.Width() + shrink - 1) / shrink, (target.Height() + shrink - 1) / shrink);
    cairo_t* s = scratch.Cr();
    cairo_scale(s, 1.0 / shrink, 1.0 / shrink);
    // Set after the scale, so the offset counts in target pixels.
    cairo_translate(s, dx, dy);
    path(s);
    SetColour(s, colour);
    cairo_fill(s);
    // A box blur of radius r three times spreads about as far as a Gaussian of sigma r.
    Blur(scratch, std::max(1, radius / (2 * shrink)));
    cairo_t* cr = target.Cr();
    cairo_save(cr);
    cairo_scale(cr, shrink, shrink);
    cairo_set_source_surface(cr, scratch.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace draughts::assetgen
