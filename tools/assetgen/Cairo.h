#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>

namespace draughts::assetgen {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
struct FontFaceRelease {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternRelease>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

// A colour with straight (not premultiplied) alpha, each part 0 to 1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // 0xRRGGBB.
    static constexpr Colour Hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }
    constexpr Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0), alpha kept.
    Colour Shade(double amount) const;
    static Colour Mix(const Colour& from, const Colour& to, double t);
};

// An ARGB32 image surface with a drawing context on it. Cairo keeps the pixels premultiplied;
// Pixels() is for code that writes them directly (call MarkDirty() afterwards).
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_t* Cr() const { return context_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }

    // Rows of Stride() / 4 pixels, 0xAARRGGBB premultiplied.
    std::span<std::uint32_t> Pixels();
    int Stride() const { return cairo_image_surface_get_stride(surface_.get()); }
    void MarkDirty() { cairo_surface_mark_dirty(surface_.get()); }

private:
    int width_;
    int height_;
    SurfacePtr surface_;
    ContextPtr context_;
};

// Path helpers.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void SetColour(cairo_t* cr, const Colour& colour);

PatternPtr LinearGradient(double x0, double y0, double x1, double y1);
PatternPtr RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1);
void AddStop(cairo_pattern_t* pattern, double offset, const Colour& colour);

}  // namespace draughts::assetgen
