// Full-screen backgrounds for the menu and game screens, one per board skin and named like it.
#include <cmath>
#include <numbers>
#include <string>

#include "Families.h"
#include "Pixels.h"
#include "Skins.h"

namespace draughts::assetgen {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Shared centre of the glow and the rays, so moving it moves both together.
constexpr double kFocusX = kWidth / 2.0;
constexpr double kFocusY = 640;

void Base(cairo_t* cr, const BoardSkin& skin) {
    const auto base = LinearGradient(0, 0, 0, kHeight);
    AddStop(base.get(), 0.0, skin.backgroundTop);
    AddStop(base.get(), 1.0, skin.backgroundBottom);
    cairo_set_source(cr, base.get());
    cairo_paint(cr);

    // Cairo extends a gradient's last colour beyond its end circle, so the final stop needs alpha
    // 0. Otherwise the glow would tint everything further than 1000 pixels from the focus.
    const auto glow = RadialGradient(kFocusX, kFocusY, 0, kFocusX, kFocusY, 1000);
    AddStop(glow.get(), 0.0, skin.backgroundGlow.WithAlpha(0.42));
    AddStop(glow.get(), 0.45, skin.backgroundGlow.WithAlpha(0.12));
    AddStop(glow.get(), 1.0, skin.backgroundGlow.WithAlpha(0));
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
}

// Faint rays from behind the logo, fading out with distance.
void Rays(cairo_t* cr) {
    constexpr int kRays = 18;
    cairo_save(cr);
    // Each ray takes half of its 20 degree share: ray 1 runs from 20 to 30 degrees, and the gap up
    // to 40 stays empty.
    for (int i = 0; i < kRays; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kRays;
        const double a1 = a0 + std::numbers::pi / kRays;
        cairo_move_to(cr, kFocusX, kFocusY);
        // 3000 is well past the farthest screen corner, about 1389 pixels from the focus, so the
        // outer ends of the wedges are never visible.
        cairo_line_to(cr, kFocusX + 3000 * std::cos(a0), kFocusY + 3000 * std::sin(a0));
        cairo_line_to(cr, kFocusX + 3000 * std::cos(a1), kFocusY + 3000 * std::sin(a1));
        cairo_close_path(cr);
    }
    // The wedges become a clip, so a single paint of the fade colours them all. The clip lasts
    // until the restore below.
    cairo_clip(cr);
    const auto fade = RadialGradient(kFocusX, kFocusY, 60, kFocusX, kFocusY, 1300);
    AddStop(fade.get(), 0.0, Colour{1, 1, 1, 0.10});
    AddStop(fade.get(), 1.0, Colour{1, 1, 1, 0});
    cairo_set_source(cr, fade.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// A large, faint chequer tilted like a board seen at an angle, in the lower half.
void Chequer(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kFocusX, 1500);
    cairo_rotate(cr, std::numbers::pi / 4);
    constexpr double kSquare = 150;
    for (int y = -8; y < 8; ++y) {
        for (int x = -8; x < 8; ++x) {
            // The low bit also tells odd from even for negative sums, so the pattern runs unbroken
            // through zero.
            if (((x + y) & 1) == 0) {
                cairo_rectangle(cr, x * kSquare, y * kSquare, kSquare, kSquare);
            }
        }
    }
    // The current path is not part of what cairo_save and cairo_restore handle, so the tilted
    // squares survive this restore while the coordinates turn upright again. The fade below can
    // then use plain screen rows, 900 to 1920. With the rotation still active, the gradient would
    // be tilted too.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_clip(cr);
    const auto fade = LinearGradient(0, 900, 0, kHeight);
    AddStop(fade.get(), 0.0, Colour{0, 0, 0, 0});
    AddStop(fade.get(), 1.0, Colour{0, 0, 0, 0.16});
    cairo_set_source(cr, fade.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// Out-of-focus lights scattered over the screen.
void Bokeh(Canvas& canvas, const BoardSkin& skin, std::uint32_t seed) {
    // Drawn at half size: they are blurred anyway.
    Canvas lights(kWidth / 2, kHeight / 2);
    cairo_t* l = lights.Cr();
    // Halving the scale lets the code below use full-screen coordinates on the half-size canvas.
    cairo_scale(l, 0.5, 0.5);
    for (int i = 0; i < 28; ++i) {
        const double x = Hash01(i, 1, seed) * kWidth;
        const double y = Hash01(i, 2, seed) * kHeight * 0.85;
        const double r = 18 + Hash01(i, 3, seed) * 70;
        const double alpha = 0.05 + Hash01(i, 4, seed) * 0.10;
        Circle(l, x, y, r);
        SetColour(l, skin.backgroundGlow.Shade(0.4).WithAlpha(alpha));
        // Keeps the circle's path so that the stroke below can outline it.
        cairo_fill_preserve(l);
        SetColour(l, Colour{1, 1, 1, alpha * 0.8});
        cairo_set_line_width(l, 3);
        cairo_stroke(l);
    }
    Blur(lights, 2);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, lights.Surface(), 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Darkens from 500 pixels around (540, 864) outwards. A bottom corner is about 1186 away, so its
// black has alpha (1186 - 500) / 750 * 0.55, about 0.50.
void Vignette(cairo_t* cr) {
    const auto shade = RadialGradient(kFocusX, kHeight * 0.45, 500, kFocusX, kHeight * 0.45, 1250);
    AddStop(shade.get(), 0.0, Colour{0, 0, 0, 0});
    AddStop(shade.get(), 1.0, Colour{0, 0, 0, 0.55});
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
}

}  // namespace

// The calls run from the bottom layer to the top, so the vignette also darkens the rays and
// lights. Seeds follow the order of BoardSkins(): inserting a skin changes the seed of each one
// after it.
void DrawBackgrounds(AssetSink& sink) {
    std::uint32_t seed = 5000;
    for (const auto& skin : BoardSkins()) {
        Canvas canvas(kWidth, kHeight);
        cairo_t* cr = canvas.Cr();
        Base(cr, skin);
        Rays(cr);
        Chequer(cr);
        Bokeh(canvas, skin, seed++);
        Vignette(cr);
        sink.Picture("skin/Backgrounds/" + skin.file + ".png", canvas);
    }
}

}  // namespace draughts::assetgen
