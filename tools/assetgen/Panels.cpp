// Dialog panels: the win, loss and two-player result dialogs, the message box, the promotion
// pop-up and the settings page. They carry no text: the screens lay their labels and buttons over
// them.
#include <cmath>
#include <numbers>
#include <string>

#include "Families.h"
#include "Pixels.h"

namespace draughts::assetgen {
namespace {

constexpr double kMargin = 30;  // room for the shadow
constexpr double kCorner = 56;
constexpr double kHeader = 170;

enum class Decoration { None, Confetti, Medallion };

struct PanelStyle {
    Colour header;
    Colour bodyTop;
    Colour bodyBottom;
    Decoration decoration = Decoration::None;
};

// Shades the band with its lighter end towards the panel's outer edge, so the bottom band mirrors
// the top one. The strips at the join go on last, under the caller's clip alone.
void HeaderBand(cairo_t* cr, double x, double y, double width, double height, const Colour& tint,
                bool atTop) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    const auto band = LinearGradient(0, y, 0, y + height);
    AddStop(band.get(), 0.0, tint.Shade(atTop ? 0.25 : -0.2));
    AddStop(band.get(), 1.0, tint.Shade(atTop ? -0.2 : 0.25));
    cairo_set_source(cr, band.get());
    cairo_paint(cr);
    // A row of soft diagonal stripes gives the band some life.
    for (double sx = x - height; sx < x + width; sx += 70) {
        // The first stripe has its foot one band height left of x and its top at x, so the slant
        // covers the band's left corner too. Stripes are 28 wide and start 70 apart, which leaves
        // gaps of 42.
        cairo_move_to(cr, sx, y + height);
        cairo_line_to(cr, sx + height, y);
        cairo_line_to(cr, sx + height + 28, y);
        cairo_line_to(cr, sx + 28, y + height);
        cairo_close_path(cr);
    }
    SetColour(cr, Colour{1, 1, 1, 0.07});
    cairo_fill(cr);
    // Gloss on the upper half.
    const double glossY = atTop ? y : y + height * 0.1;
    cairo_rectangle(cr, x, glossY, width, height * 0.45);
    const auto gloss = LinearGradient(0, glossY, 0, glossY + height * 0.45);
    AddStop(gloss.get(), 0.0, Colour{1, 1, 1, 0.35});
    AddStop(gloss.get(), 1.0, Colour{1, 1, 1, 0.0});
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
    // Drops the band's own clip, because the shadow below falls on the body, outside the band's
    // rectangle.
    cairo_restore(cr);

    // Where the band meets the body: a lit edge on the band and its shadow on the body.
    const double edge = atTop ? y + height : y;
    // The gradient runs away from the band, down for 1 and up for -1, so it is darkest at the
    // join. The rectangle still starts at its upper side, hence edge - 14 for the bottom band.
    const double away = atTop ? 1 : -1;
    const auto shade = LinearGradient(0, edge, 0, edge + away * 14);
    AddStop(shade.get(), 0.0, Colour{0, 0, 0, 0.22});
    AddStop(shade.get(), 1.0, Colour{0, 0, 0, 0});
    cairo_rectangle(cr, x, atTop ? edge : edge - 14, width, 14);
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);
    cairo_rectangle(cr, x, atTop ? edge - 4 : edge, width, 4);
    SetColour(cr, tint.Shade(-0.35));
    cairo_fill(cr);
}

// Paper confetti scattered over the band of the win panel.
void Confetti(cairo_t* cr, double x, double y, double width, double height) {
    const Colour colours[] = {Colour::Hex(0xffffff), Colour::Hex(0xe8453c), Colour::Hex(0x3b82d6),
                              Colour::Hex(0x3ad06a), Colour::Hex(0xfff07a)};
    for (int i = 0; i < 34; ++i) {
        // The second argument gives x, y and angle separate hash values, and the fixed seed
        // repeats the same scatter on every run.
        const double px = x + 30 + Hash01(i, 1, 77) * (width - 60);
        const double py = y + 20 + Hash01(i, 2, 77) * (height - 40);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, Hash01(i, 3, 77) * std::numbers::pi);
        cairo_rectangle(cr, -9, -4, 18, 8);
        // Cairo's path is not part of the saved state, so the rotated rectangle stays where it was
        // outlined and the fill below still finds it.
        cairo_restore(cr);
        SetColour(cr, colours[i % 5].WithAlpha(0.85));
        cairo_fill(cr);
    }
}

// The line between the two players' halves, with a round badge of a red and a dark man.
void Medallion(cairo_t* cr, const Colour& tint, double x, double width, double cy) {
    const double cx = x + width / 2;
    // Inset by 40 at both ends like the well in Panel, so the line runs exactly from one side of
    // the well to the other.
    cairo_rectangle(cr, x + 40, cy - 3, width - 80, 6);
    SetColour(cr, tint.Shade(-0.2).WithAlpha(0.6));
    cairo_fill(cr);
    Circle(cr, cx, cy, 70);
    const auto badge = LinearGradient(0, cy - 70, 0, cy + 70);
    AddStop(badge.get(), 0.0, tint.Shade(0.3));
    AddStop(badge.get(), 1.0, tint.Shade(-0.3));
    cairo_set_source(cr, badge.get());
    cairo_fill_preserve(cr);
    SetColour(cr, tint.Shade(-0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The body colours of the dark and red piece skins, repeated by hand: a change in Skins.cpp
    // does not reach this badge.
    const Colour men[] = {Colour::Hex(0x34353d), Colour::Hex(0xd8312c)};
    for (int i = 0; i < 2; ++i) {
        // Centres 36 apart with a radius of 34 make the men overlap, and the red one, drawn
        // second, lies in front. They reach 18 + 34 = 52 from the middle, inside the badge's 70.
        const double mx = cx + (i == 0 ? -18 : 18);
        Circle(cr, mx, cy + 5, 34);
        SetColour(cr, men[i].Shade(-0.5));
        cairo_fill(cr);
        Circle(cr, mx, cy, 34);
        const auto face = RadialGradient(mx - 10, cy - 12, 1, mx, cy, 34);
        AddStop(face.get(), 0.0, men[i].Shade(0.35));
        AddStop(face.get(), 1.0, men[i]);
        cairo_set_source(cr, face.get());
        cairo_fill(cr);
        Circle(cr, mx, cy, 24);
        SetColour(cr, men[i].Shade(-0.45).WithAlpha(0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A panel with a coloured band at the top (and, for two players, another at the bottom).
void Panel(AssetSink& sink, const std::string& path, double width, double height,
           const PanelStyle& style, bool bottomBand) {
    // The picture is larger than the panel by the margin on each side: 920 by 1080 becomes 980 by
    // 1140.
    Canvas canvas(static_cast<int>(width + 2 * kMargin), static_cast<int>(height + 2 * kMargin));
    const double x = kMargin;
    const double y = kMargin;
    SoftShadow(
        canvas, [&](cairo_t* s) { RoundedRect(s, x, y, width, height, kCorner); }, 0, 14, 26,
        Colour{0, 0, 0, 0.5});
    cairo_t* cr = canvas.Cr();

    // Outer rim in the header colour, lit from above.
    RoundedRect(cr, x, y, width, height, kCorner);
    const auto rimShade = LinearGradient(0, y, 0, y + height);
    AddStop(rimShade.get(), 0.0, style.header.Shade(0.1));
    AddStop(rimShade.get(), 1.0, style.header.Shade(-0.55));
    cairo_set_source(cr, rimShade.get());
    cairo_fill(cr);

    const double rim = 12;
    const double ix = x + rim;
    const double iy = y + rim;
    const double iw = width - 2 * rim;
    const double ih = height - 2 * rim;
    cairo_save(cr);
    // Taking the rim off the radius, 56 - 12 = 44, keeps the inner curve parallel to the outer
    // one. The clip rounds the outer corners of the bands, which are drawn as plain rectangles.
    RoundedRect(cr, ix, iy, iw, ih, kCorner - rim);
    cairo_clip(cr);
    const auto body = LinearGradient(0, iy, 0, iy + ih);
    AddStop(body.get(), 0.0, style.bodyTop);
    AddStop(body.get(), 1.0, style.bodyBottom);
    cairo_set_source(cr, body.get());
    cairo_paint(cr);
    HeaderBand(cr, ix, iy, iw, kHeader, style.header, true);
    if (bottomBand) {
        HeaderBand(cr, ix, iy + ih - kHeader, iw, kHeader, style.header, false);
    }
    if (style.decoration == Decoration::Confetti) {
        // Eight less than the band keeps the centres at most 142 below its top, so even a tilted
        // piece stays clear of the dark line that starts at 166.
        Confetti(cr, ix, iy, iw, kHeader - 8);
    }
    cairo_restore(cr);

    // A lit line inside the rim.
    RoundedRect(cr, ix + 2, iy + 2, iw - 4, ih - 4, kCorner - rim - 2);
    SetColour(cr, Colour{1, 1, 1, 0.55});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    // An inset well for the content.
    const double wellTop = iy + kHeader + 36;
    // On the win panel the well runs from 42 + 170 + 36 = 248 to 42 + 1056 - 40 = 1058. A height
    // must exceed 270 to leave any well with one band, and 436 with two.
    const double wellBottom = bottomBand ? iy + ih - kHeader - 36 : iy + ih - 40;
    RoundedRect(cr, ix + 40, wellTop, iw - 80, wellBottom - wellTop, 34);
    SetColour(cr, Colour{0, 0, 0, 0.06});
    cairo_fill_preserve(cr);
    SetColour(cr, Colour{0, 0, 0, 0.08});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (style.decoration == Decoration::Medallion) {
        // Drawn after the well so that it lies on top. The middle of the body is also the middle
        // of the well when there are two bands, but not with one.
        Medallion(cr, style.header, ix, iw, iy + ih / 2);
    }
    sink.Picture(path, canvas);
}

}  // namespace

void DrawPanels(AssetSink& sink) {
    const Colour cream = Colour::Hex(0xfffaf0);
    const Colour sand = Colour::Hex(0xf1e4cc);
    Panel(sink, "ui/panel_win.png", 920, 1080,
          {Colour::Hex(0xf5a623), cream, sand, Decoration::Confetti}, false);
    Panel(sink, "ui/panel_lose.png", 920, 960,
          {Colour::Hex(0x5d6f92), Colour::Hex(0xf6f7fb), Colour::Hex(0xdfe3ee)}, false);
    // Panel does not tie the medallion to the lower band, so both are asked for here.
    Panel(sink, "ui/panel_two_players.png", 960, 1400,
          {Colour::Hex(0x1fa39a), Colour::Hex(0xf4fbfa), Colour::Hex(0xd9efec),
           Decoration::Medallion},
          true);
    Panel(sink, "ui/panel_msgbox.png", 900, 620,
          {Colour::Hex(0x3b82d6), Colour::Hex(0xf7faff), Colour::Hex(0xdde8f6)}, false);
    Panel(
        sink, "ui/panel_promotion.png", 900, 1100,
        {Colour::Hex(0xe0457b), Colour::Hex(0xfff8fb), Colour::Hex(0xf6dde7), Decoration::Confetti},
        false);
    Panel(sink, "ui/panel_settings.png", 1000, 1680,
          {Colour::Hex(0x7a4fc9), Colour::Hex(0xfbf9ff), Colour::Hex(0xe7e1f4)}, false);
}

}  // namespace draughts::assetgen
