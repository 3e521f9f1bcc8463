// The men of every piece skin and the crown drawn over a man to make it a king. All share one
// frame of one cell, so the crown sits on the man when both are drawn at the same place and size.
#include <cmath>
#include <numbers>
#include <string>

#include "Families.h"
#include "Pixels.h"
#include "Skins.h"

namespace draughts::assetgen {
namespace {

constexpr double kSize = kBoardCellPixels;
constexpr double kCx = kSize / 2;
constexpr double kTopY = kSize / 2 - 8;   // centre of the top face
constexpr double kRadius = kSize * 0.39;  // about 0.78 of a cell across
constexpr double kThickness = 15;
// A light edge all round the man, so that its outline stands out on the dark cells of every
// board, a dark man on dark marble included.
constexpr double kEdgeWidth = 7;

Colour EdgeColour(const PieceSkin& skin) {
    return skin.body.Shade(0.62);
}

void Side(cairo_t* cr, const PieceSkin& skin) {
    // The edge of the disc seen from above and a little in front.
    cairo_new_path(cr);
    Circle(cr, kCx, kTopY + kThickness, kRadius);
    cairo_rectangle(cr, kCx - kRadius, kTopY, 2 * kRadius, kThickness);
    const auto side = LinearGradient(kCx - kRadius, 0, kCx + kRadius, 0);
    AddStop(side.get(), 0.0, skin.body.Shade(-0.65));
    AddStop(side.get(), 0.35, skin.body.Shade(-0.25));
    AddStop(side.get(), 0.65, skin.body.Shade(-0.35));
    AddStop(side.get(), 1.0, skin.body.Shade(-0.7));
    cairo_set_source(cr, side.get());
    cairo_fill(cr);

    // Milled notches around the edge.
    cairo_set_line_width(cr, 2.2);
    for (int i = 1; i < 36; ++i) {
        const double angle = std::numbers::pi * i / 36;
        const double x = kCx - kRadius * std::cos(angle);
        const double y = kTopY + kRadius * std::sin(angle);
        cairo_move_to(cr, x, y + 1);
        cairo_line_to(cr, x, y + kThickness - 1);
    }
    SetColour(cr, skin.rimLine.WithAlpha(0.55));
    cairo_stroke(cr);

    Circle(cr, kCx, kTopY + kThickness, kRadius);
    cairo_set_line_width(cr, kEdgeWidth);
    SetColour(cr, EdgeColour(skin));
    cairo_stroke(cr);
}

// A groove cut into the top face: a dark line with a lit lip below it.
void Groove(cairo_t* cr, const PieceSkin& skin, double radius) {
    cairo_set_line_width(cr, 3.5);
    Circle(cr, kCx, kTopY + 1.2, radius);
    SetColour(cr, Colour{1, 1, 1, 0.28});
    cairo_stroke(cr);
    Circle(cr, kCx, kTopY - 0.8, radius);
    SetColour(cr, skin.rimLine.WithAlpha(0.7));
    cairo_stroke(cr);
}

void Top(cairo_t* cr, const PieceSkin& skin) {
    Circle(cr, kCx, kTopY, kRadius);
    const auto face = RadialGradient(kCx - 28, kTopY - 36, 6, kCx, kTopY, kRadius * 1.05);
    AddStop(face.get(), 0.0, skin.body.Shade(0.30));
    AddStop(face.get(), 0.55, skin.body);
    AddStop(face.get(), 1.0, skin.body.Shade(-0.28));
    cairo_set_source(cr, face.get());
    cairo_fill(cr);

    Groove(cr, skin, kRadius * 0.80);
    Groove(cr, skin, kRadius * 0.62);

    // The raised centre catches a little more light.
    Circle(cr, kCx, kTopY, kRadius * 0.58);
    const auto centre = RadialGradient(kCx - 14, kTopY - 18, 2, kCx, kTopY, kRadius * 0.6);
    AddStop(centre.get(), 0.0, Colour{1, 1, 1, 0.16});
    AddStop(centre.get(), 1.0, Colour{1, 1, 1, 0});
    cairo_set_source(cr, centre.get());
    cairo_fill(cr);

    // Gloss: a soft reflection of a window above, clipped to the face.
    cairo_save(cr);
    Circle(cr, kCx, kTopY, kRadius - 3);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, kCx - 10, kTopY - kRadius * 0.42);
    cairo_scale(cr, kRadius * 0.70, kRadius * 0.42);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    const auto gloss = LinearGradient(0, kTopY - kRadius, 0, kTopY + 4);
    AddStop(gloss.get(), 0.0, Colour{1, 1, 1, 0.62});
    AddStop(gloss.get(), 1.0, Colour{1, 1, 1, 0});
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
    cairo_restore(cr);

    // A lit rim on top, the light edge all round.
    Circle(cr, kCx, kTopY, kRadius - 1.8);
    const auto rim = LinearGradient(0, kTopY - kRadius, 0, kTopY + kRadius);
    AddStop(rim.get(), 0.0, Colour{1, 1, 1, 0.55});
    AddStop(rim.get(), 0.5, Colour{1, 1, 1, 0.0});
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Circle(cr, kCx, kTopY, kRadius);
    SetColour(cr, EdgeColour(skin));
    cairo_set_line_width(cr, kEdgeWidth);
    cairo_stroke(cr);
}

void DrawMan(AssetSink& sink, const PieceSkin& skin) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    SoftShadow(
        canvas, [](cairo_t* s) { Circle(s, kCx, kTopY + kThickness, kRadius); }, 0, 9, 16,
        Colour{0, 0, 0, 0.55});
    cairo_t* cr = canvas.Cr();
    Side(cr, skin);
    Top(cr, skin);
    sink.Picture("skin/piece/" + skin.file + ".png", canvas);
}

void CrownPath(cairo_t* cr) {
    const double base = kTopY + 34;
    cairo_move_to(cr, kCx - 54, base);
    cairo_line_to(cr, kCx - 62, kTopY - 28);
    cairo_line_to(cr, kCx - 30, kTopY + 2);
    cairo_line_to(cr, kCx, kTopY - 44);
    cairo_line_to(cr, kCx + 30, kTopY + 2);
    cairo_line_to(cr, kCx + 62, kTopY - 28);
    cairo_line_to(cr, kCx + 54, base);
    cairo_close_path(cr);
}

void CrownJewels(cairo_t* cr, double radius) {
    Circle(cr, kCx - 62, kTopY - 30, radius);
    Circle(cr, kCx, kTopY - 47, radius * 1.15);
    Circle(cr, kCx + 62, kTopY - 30, radius);
}

void BandPath(cairo_t* cr) {
    RoundedRect(cr, kCx - 58, kTopY + 22, 116, 22, 7);
}

void DrawCrown(AssetSink& sink) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    SoftShadow(
        canvas,
        [](cairo_t* s) {
            CrownPath(s);
            BandPath(s);
            CrownJewels(s, 9);
        },
        0, 5, 8, Colour{0, 0, 0, 0.6});
    cairo_t* cr = canvas.Cr();
    const Colour outline = Colour::Hex(0x4a2a00);
    const auto gold = LinearGradient(0, kTopY - 50, 0, kTopY + 46);
    AddStop(gold.get(), 0.0, Colour::Hex(0xfff6c2));
    AddStop(gold.get(), 0.35, Colour::Hex(0xffd34a));
    AddStop(gold.get(), 0.75, Colour::Hex(0xe69a1c));
    AddStop(gold.get(), 1.0, Colour::Hex(0xa8620c));

    // Outline first, then the gold over its inner half.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    CrownPath(cr);
    BandPath(cr);
    CrownJewels(cr, 9);
    SetColour(cr, outline);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, gold.get());
    cairo_fill(cr);

    // Shine along the left of each point and a band highlight.
    cairo_move_to(cr, kCx - 50, kTopY + 20);
    cairo_line_to(cr, kCx - 56, kTopY - 18);
    cairo_move_to(cr, kCx - 4, kTopY - 30);
    cairo_line_to(cr, kCx - 18, kTopY - 6);
    SetColour(cr, Colour{1, 1, 1, 0.7});
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    BandPath(cr);
    SetColour(cr, outline.WithAlpha(0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    // Gems on the band.
    const Colour gems[] = {Colour::Hex(0x2f7de0), Colour::Hex(0xe0263a), Colour::Hex(0x2f7de0)};
    for (int i = 0; i < 3; ++i) {
        const double x = kCx + (i - 1) * 34;
        const double y = kTopY + 33;
        Circle(cr, x, y, 6.5);
        SetColour(cr, gems[i]);
        cairo_fill_preserve(cr);
        SetColour(cr, outline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Circle(cr, x - 2, y - 2, 2.2);
        SetColour(cr, Colour{1, 1, 1, 0.85});
        cairo_fill(cr);
    }
    sink.Picture("skin/crown.png", canvas);
}

}  // namespace

void DrawPieces(AssetSink& sink) {
    for (const auto& skin : PieceSkins()) {
        DrawMan(sink, skin);
    }
    DrawCrown(sink);
}

}  // namespace draughts::assetgen
