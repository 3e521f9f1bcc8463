/*
 * Wraps cairo objects in owning pointers and adds colour arithmetic, path shapes and gradients.
 * RoundedRect and Circle only append to the context's current path; the caller then fills, strokes
 * or clips it. Gradients come back owned by the caller, who adds stops before using them as a
 * source.
 */
#include "Cairo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace draughts::assetgen {

Colour Colour::Shade(double amount) const {
    // The target takes this colour's own alpha, so mixing leaves alpha unchanged. Shade(-0.25)
    // turns a channel of 0.8 into 0.6.
    const Colour target = amount >= 0 ? Colour{1, 1, 1, a} : Colour{0, 0, 0, a};
    return Mix(*this, target, std::abs(amount));
}

// t is not clamped: 0 gives `from`, 1 gives `to`, and values outside that range extrapolate.
Colour Colour::Mix(const Colour& from, const Colour& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked for.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a picture of this size");
    }
    context_.reset(cairo_create(surface_.get()));
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_GOOD);
}

std::span<std::uint32_t> Canvas::Pixels() {
    // Finishes pending drawing, so that the memory is up to date before the caller touches it.
    cairo_surface_flush(surface_.get());
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()));
    return {data, static_cast<std::size_t>(Stride() / 4) * static_cast<std::size_t>(height_)};
}

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Caps the radius at half the shorter side, so opposite corners cannot overlap: 100 x 40 with
    // radius 30 uses 20.
    radius = std::min({radius, width / 2, height / 2});
    constexpr double kQuarter = std::numbers::pi / 2;
    // Without a new sub-path, cairo_arc would draw a line from the previous current point to the
    // start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kQuarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void SetColour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

PatternPtr LinearGradient(double x0, double y0, double x1, double y1) {
    return PatternPtr(cairo_pattern_create_linear(x0, y0, x1, y1));
}

PatternPtr RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return PatternPtr(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

void AddStop(cairo_pattern_t* pattern, double offset, const Colour& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace draughts::assetgen
