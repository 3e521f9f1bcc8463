// Glyphs for the round buttons (white, so a tint colours them), the turn arrow, stars, the menu
// logo and the application icon.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "Families.h"
#include "Pixels.h"

namespace draughts::assetgen {
namespace {

// Each picture is built on a canvas of its own, shadow first and shape on top, and then handed to
// the sink under its path in the asset folder. The button glyphs are plain functions that only add
// paths and paint them with whatever source is set, so one function serves for both the dark
// shadow and the white glyph. The stars, arrows, logo and application icon choose their own
// colours: they stroke a wide outline and then fill the same path, which hides the inner half of
// the stroke. Nothing is carried from one picture to the next, so the calls in DrawIcons may run
// in any order.
constexpr double kPi = std::numbers::pi;
// The glyph functions write their coordinates out for a 128 grid with its middle at 64, so
// changing this alone resizes the canvas but not the drawings.
constexpr int kGlyph = 128;

using Glyph = std::function<void(cairo_t*)>;  // draws with the current source

// A white glyph over its own soft shadow.
void GlyphIcon(AssetSink& sink, const std::string& path, const Glyph& glyph) {
    // The glyph runs once on each canvas, so it must not set a source of its own, or the shadow
    // would come out in the glyph's colour.
    Canvas canvas(kGlyph, kGlyph);
    Canvas shadow(kGlyph, kGlyph);
    // Glyphs are drawn on a 128 grid and shrunk a little, leaving room for the shadow.
    auto frame = [](cairo_t* c) {
        // Scales about the middle: 0 lands on 12.8 and 128 on 115.2, which leaves nearly 13 pixels
        // free on each side. Pen widths shrink too, so a width of 15 is drawn 12 pixels wide.
        cairo_translate(c, kGlyph / 2.0, kGlyph / 2.0);
        cairo_scale(c, 0.8, 0.8);
        cairo_translate(c, -kGlyph / 2.0, -kGlyph / 2.0);
    };
    cairo_t* s = shadow.Cr();
    // Moving before the frame is applied keeps the drop at 4 whole pixels; after it, the scale
    // would make it 3.2.
    cairo_translate(s, 0, 4);
    frame(s);
    SetColour(s, Colour{0, 0, 0, 0.45});
    glyph(s);
    Blur(shadow, 3);
    cairo_t* cr = canvas.Cr();
    // The shadow canvas already holds the shrunken glyph, so it is painted before frame() changes
    // this matrix; afterwards it would be shrunk a second time.
    cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
    cairo_paint(cr);
    frame(cr);
    SetColour(cr, Colour{1, 1, 1, 1});
    glyph(cr);
    sink.Picture(path, canvas);
}

void RoundPen(cairo_t* cr, double width) {
    // These settings stay on the context after a stroke, so a glyph that needs another width calls
    // this again before its next stroke.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// A thick arc from angle a0 to a1 (clockwise when a1 > a0) ending in an arrow head.
void ArcArrow(cairo_t* cr, double radius, double a0, double a1) {
    const double cx = 64;
    const double cy = 66;
    // Cairo's y axis points down, so growing angles run clockwise on the picture.
    const bool clockwise = a1 > a0;
    RoundPen(cr, 15);
    cairo_new_path(cr);
    // cairo_arc adds full turns to the end angle until it passes the start, and cairo_arc_negative
    // subtracts them. With the wrong one, Undo's sweep of about 247 degrees would become the
    // remaining 113.
    if (clockwise) {
        cairo_arc(cr, cx, cy, radius, a0, a1);
    } else {
        cairo_arc_negative(cr, cx, cy, radius, a0, a1);
    }
    cairo_stroke(cr);
    const double px = cx + radius * std::cos(a1);
    const double py = cy + radius * std::sin(a1);
    const double direction = clockwise ? 1 : -1;
    // (tx, ty) is the unit tangent at the arc's end and (nx, ny) the unit vector outwards from the
    // centre; the head is laid out along these two.
    const double tx = -std::sin(a1) * direction;  // the way the arc runs at its end
    const double ty = std::cos(a1) * direction;
    const double nx = std::cos(a1);
    const double ny = std::sin(a1);
    // The tip lies 22 units ahead of the arc's end, and the base corners 22 to either side and 4
    // behind it, so the head covers the round cap of the stroke.
    cairo_move_to(cr, px + tx * 22, py + ty * 22);
    cairo_line_to(cr, px + nx * 22 - tx * 4, py + ny * 22 - ty * 4);
    cairo_line_to(cr, px - nx * 22 - tx * 4, py - ny * 22 - ty * 4);
    cairo_close_path(cr);
    // The thin stroke over the fill rounds the head's corners and grows it by 3 units all round.
    cairo_set_line_width(cr, 6);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Undo(cairo_t* cr) {
    // Starts at the lower right, runs anticlockwise over the top and ends at the left with the
    // head pointing down.
    ArcArrow(cr, 38, kPi * 0.35, -kPi * 1.02);
}

void Replay(cairo_t* cr) {
    // Runs clockwise through 288 degrees from the upper right, leaving a gap of 72 degrees at the
    // top that the head points into.
    ArcArrow(cr, 40, -kPi * 0.30, kPi * 1.30);
}

void Gear(cairo_t* cr) {
    constexpr int kTeeth = 8;
    const double outer = 54;
    const double inner = 41;
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Four points make one tooth, 11.25 degrees apart: for i = 0 to 3 the angles are about
        // -5.6, 5.6, 16.9 and 28.1, with radii inner, outer, outer, inner. The differing angles
        // give the teeth sloping flanks.
        const double angle = 2 * kPi * i / (kTeeth * 4) - kPi / (kTeeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const double x = 64 + r * std::cos(angle);
        const double y = 64 + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo would join the rim to the start of the hole with a line.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim, so under cairo's default winding rule the
    // two cancel and the middle stays empty. Drawn with cairo_arc it would be filled in.
    cairo_arc_negative(cr, 64, 64, 17, 0, -2 * kPi);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Home(cairo_t* cr) {
    RoundPen(cr, 8);
    // One closed outline that includes the doorway, 24 units wide between x = 52 and 76. The
    // stroke of width 8 takes 4 from each side, so 16 remain open.
    cairo_move_to(cr, 64, 16);
    cairo_line_to(cr, 114, 62);
    cairo_line_to(cr, 100, 62);
    cairo_line_to(cr, 100, 110);
    cairo_line_to(cr, 76, 110);
    cairo_line_to(cr, 76, 80);
    cairo_line_to(cr, 52, 80);
    cairo_line_to(cr, 52, 110);
    cairo_line_to(cr, 28, 110);
    cairo_line_to(cr, 28, 62);
    cairo_line_to(cr, 14, 62);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Back(cairo_t* cr) {
    RoundPen(cr, 16);
    // Shaft and head share one stroke, so where they overlap the half-transparent shadow colour is
    // laid down only once.
    cairo_move_to(cr, 104, 64);
    cairo_line_to(cr, 30, 64);
    cairo_move_to(cr, 60, 30);
    cairo_line_to(cr, 26, 64);
    cairo_line_to(cr, 60, 98);
    cairo_stroke(cr);
}

void Next(cairo_t* cr) {
    RoundPen(cr, 16);
    cairo_move_to(cr, 34, 28);
    cairo_line_to(cr, 68, 64);
    cairo_line_to(cr, 34, 100);
    cairo_move_to(cr, 70, 28);
    cairo_line_to(cr, 104, 64);
    cairo_line_to(cr, 70, 100);
    cairo_stroke(cr);
}

void Close(cairo_t* cr) {
    RoundPen(cr, 18);
    cairo_move_to(cr, 32, 32);
    cairo_line_to(cr, 96, 96);
    cairo_move_to(cr, 96, 32);
    cairo_line_to(cr, 32, 96);
    cairo_stroke(cr);
}

// A light bulb: a round glass narrowing to its neck, two bands of the screw base and rays.
void Bulb(cairo_t* cr) {
    cairo_new_path(cr);
    // Sweeps about 259 degrees over the top and leaves the bottom open; the lines that follow
    // close it down to a neck from x = 52 to 76.
    cairo_arc(cr, 64, 54, 30, kPi * 0.78, kPi * 2.22);
    cairo_line_to(cr, 76, 88);
    cairo_line_to(cr, 52, 88);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundPen(cr, 8);
    cairo_move_to(cr, 52, 98);
    cairo_line_to(cr, 76, 98);
    cairo_move_to(cr, 56, 110);
    cairo_line_to(cr, 72, 110);
    cairo_stroke(cr);
    RoundPen(cr, 7);
    for (const double angle : {-0.5, -0.25, 0.0, 0.25, 0.5}) {
        // Turns the fan so that 0 points straight up: the angles run from -pi (left) through -pi/2
        // (up) to 0 (right). The middle ray goes from (64, 14) to (64, 2).
        const double a = kPi * (angle - 0.5);
        cairo_move_to(cr, 64 + 40 * std::cos(a), 54 + 40 * std::sin(a));
        cairo_line_to(cr, 64 + 52 * std::cos(a), 54 + 52 * std::sin(a));
    }
    cairo_stroke(cr);
}

void Speaker(cairo_t* cr) {
    RoundPen(cr, 6);
    cairo_move_to(cr, 14, 48);
    cairo_line_to(cr, 36, 48);
    cairo_line_to(cr, 64, 22);
    cairo_line_to(cr, 64, 106);
    cairo_line_to(cr, 36, 80);
    cairo_line_to(cr, 14, 80);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void SoundOn(cairo_t* cr) {
    Speaker(cr);
    RoundPen(cr, 9);
    cairo_new_path(cr);
    // Both waves span 45 degrees either side of straight right, about a centre near the speaker's
    // mouth.
    cairo_arc(cr, 66, 64, 22, -kPi / 4, kPi / 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 66, 64, 42, -kPi / 4, kPi / 4);
    cairo_stroke(cr);
}

void SoundOff(cairo_t* cr) {
    Speaker(cr);
    RoundPen(cr, 10);
    cairo_move_to(cr, 80, 46);
    cairo_line_to(cr, 114, 82);
    cairo_move_to(cr, 114, 46);
    cairo_line_to(cr, 80, 82);
    cairo_stroke(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // Only builds the path, replacing any earlier one, and leaves the painting to the caller.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up; even ones are tips and odd ones the
        // notches between them.
        const double angle = -kPi / 2 + kPi * i / 5;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void Star(AssetSink& sink, const std::string& path, bool lit) {
    Canvas canvas(160, 160);
    SoftShadow(
        canvas, [](cairo_t* s) { StarPath(s, 80, 82, 70, 30); }, 0, 5, 8, Colour{0, 0, 0, 0.45});
    cairo_t* cr = canvas.Cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StarPath(cr, 80, 82, 70, 30);
    SetColour(cr, lit ? Colour::Hex(0x8a4b00) : Colour::Hex(0x5c6070));
    // Half of the 8 pixels falls inside the star and is covered by the fill below, so 4 pixels of
    // outline remain.
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    const auto fill = LinearGradient(0, 12, 0, 150);
    AddStop(fill.get(), 0.0, lit ? Colour::Hex(0xfff4b0) : Colour::Hex(0xe2e5ec));
    AddStop(fill.get(), 0.5, lit ? Colour::Hex(0xffc928) : Colour::Hex(0xb4b9c6));
    AddStop(fill.get(), 1.0, lit ? Colour::Hex(0xf08a00) : Colour::Hex(0x8c92a2));
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    // A smaller star, shifted up and to the left, serves as the highlight.
    StarPath(cr, 74, 70, 34, 14);
    SetColour(cr, Colour{1, 1, 1, 0.35});
    cairo_fill(cr);
    sink.Picture(path, canvas);
}

// A gold arrow that bobs under the header of the side to move; one points down, one up.
void TurnArrow(AssetSink& sink, const std::string& path, bool down) {
    Canvas canvas(120, 120);
    auto arrow = [down](cairo_t* s) {
        cairo_save(s);
        if (!down) {
            // Mirrors the drawing top to bottom, y becoming 120 - y, so the tip moves from 104 to
            // 16.
            cairo_translate(s, 0, 120);
            cairo_scale(s, 1, -1);
        }
        cairo_move_to(s, 60, 104);
        cairo_line_to(s, 108, 52);
        cairo_line_to(s, 78, 52);
        cairo_line_to(s, 78, 14);
        cairo_line_to(s, 42, 14);
        cairo_line_to(s, 42, 52);
        cairo_line_to(s, 12, 52);
        cairo_close_path(s);
        // Restoring resets the matrix but keeps the path, whose points were transformed as they
        // were added.
        cairo_restore(s);
    };
    SoftShadow(canvas, arrow, 0, 4, 8, Colour{0, 0, 0, 0.45});
    cairo_t* cr = canvas.Cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    arrow(cr);
    SetColour(cr, Colour::Hex(0x7a3d00));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    const auto fill = LinearGradient(0, 14, 0, 104);
    // The gradient is not mirrored with the shape, so its colours swap ends instead: the tail is
    // pale and the tip deep orange in both arrows.
    AddStop(fill.get(), 0.0, Colour::Hex(down ? 0xfff0a0 : 0xf08a00));
    AddStop(fill.get(), 1.0, Colour::Hex(down ? 0xf08a00 : 0xfff0a0));
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    sink.Picture(path, canvas);
}

// A small glossy man for the logo and the icon.
void LogoPiece(cairo_t* cr, double cx, double cy, double r, const Colour& body) {
    // The lower disc, 0.16 of the radius further down, shows below the face as the man's edge. All
    // measures here follow r, so the logo's men and the icon's larger one look alike.
    Circle(cr, cx, cy + r * 0.16, r);
    SetColour(cr, body.Shade(-0.55));
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    const auto face = RadialGradient(cx - r * 0.3, cy - r * 0.35, 1, cx, cy, r);
    AddStop(face.get(), 0.0, body.Shade(0.35));
    AddStop(face.get(), 1.0, body.Shade(-0.2));
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.06);
    Circle(cr, cx, cy, r * 0.72);
    SetColour(cr, body.Shade(-0.5).WithAlpha(0.6));
    cairo_stroke(cr);
    cairo_save(cr);
    // A unit circle under an uneven scale gives an ellipse; the matrix is restored before the
    // fill, and the path keeps its shape.
    cairo_translate(cr, cx - r * 0.1, cy - r * 0.45);
    cairo_scale(cr, r * 0.66, r * 0.38);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColour(cr, Colour{1, 1, 1, 0.35});
    cairo_fill(cr);
}

void LogoCrown(cairo_t* cr, double cx, double cy, double w) {
    const double h = w * 0.62;
    // Points are fractions of the width w and height h about (cx, cy), with the middle tip
    // highest. For w = 92, h is about 57.
    cairo_move_to(cr, cx - w * 0.45, cy + h * 0.5);
    cairo_line_to(cr, cx - w * 0.5, cy - h * 0.35);
    cairo_line_to(cr, cx - w * 0.22, cy + h * 0.02);
    cairo_line_to(cr, cx, cy - h * 0.5);
    cairo_line_to(cr, cx + w * 0.22, cy + h * 0.02);
    cairo_line_to(cr, cx + w * 0.5, cy - h * 0.35);
    cairo_line_to(cr, cx + w * 0.45, cy + h * 0.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Colour::Hex(0x4a2a00));
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke_preserve(cr);
    const auto gold = LinearGradient(0, cy - h * 0.5, 0, cy + h * 0.5);
    AddStop(gold.get(), 0.0, Colour::Hex(0xfff3b0));
    AddStop(gold.get(), 0.5, Colour::Hex(0xffc928));
    AddStop(gold.get(), 1.0, Colour::Hex(0xd07a10));
    cairo_set_source(cr, gold.get());
    cairo_fill(cr);
}

void Logo(AssetSink& sink, const Fonts& fonts) {
    constexpr int kWidth = 1000;
    constexpr int kHeight = 480;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Cr();

    // Two men leaning together above the title, the red one crowned.
    SoftShadow(
        canvas,
        [](cairo_t* s) {
            Circle(s, 430, 150, 92);
            Circle(s, 570, 150, 92);
        },
        0, 10, 16, Colour{0, 0, 0, 0.5});
    // The centres are 140 pixels apart and the radii 92, so the men overlap by 44 pixels; the red
    // one is drawn later and lies in front.
    LogoPiece(cr, 430, 140, 92, Colour::Hex(0x34353d));
    LogoPiece(cr, 570, 140, 92, Colour::Hex(0xd8312c));
    LogoCrown(cr, 570, 130, 92);

    fonts.bold.Use(cr, 150);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "DRAUGHTS", &extents);
    // Shrinks a title wider than 920 pixels and never enlarges a narrower one. A measured width of
    // 1150 would give 0.8, hence a font size of 120. The 40 pixels left on each side hold the
    // outline, which reaches 11 pixels beyond the letters.
    const double fit = std::min(1.0, 920.0 / extents.width);
    fonts.bold.Use(cr, 150 * fit);
    const double baseline = 420;
    auto title = [&](cairo_t* s) { CentredTextPath(s, "DRAUGHTS", kWidth / 2.0, baseline); };

    Canvas shadow(kWidth, kHeight);
    // The font belongs to the context, so the shadow's canvas needs it set as well, at the same
    // fitted size, or the shadow would not match the title.
    fonts.bold.Use(shadow.Cr(), 150 * fit);
    cairo_translate(shadow.Cr(), 0, 12);
    title(shadow.Cr());
    SetColour(shadow.Cr(), Colour{0, 0, 0, 0.55});
    cairo_fill(shadow.Cr());
    Blur(shadow, 6);
    cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
    cairo_paint(cr);

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    title(cr);
    SetColour(cr, Colour::Hex(0x3d1c06));
    // Three layers on one path, widest first: the dark stroke reaches 11 pixels outside the
    // letters, the white one 4, and the gold fill covers the inner halves. What shows is 4 pixels
    // of white inside 7 of dark.
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    SetColour(cr, Colour::Hex(0xffffff));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    const auto gold = LinearGradient(0, baseline - 120 * fit, 0, baseline);
    AddStop(gold.get(), 0.0, Colour::Hex(0xfff6c4));
    // The two close stops make a nearly sharp change of tone halfway up the letters, like a
    // reflection on metal.
    AddStop(gold.get(), 0.48, Colour::Hex(0xffc63a));
    AddStop(gold.get(), 0.52, Colour::Hex(0xf5a10e));
    AddStop(gold.get(), 1.0, Colour::Hex(0xc9660a));
    cairo_set_source(cr, gold.get());
    cairo_fill(cr);
    sink.Picture("ui/logo.png", canvas);
}

void AppIcon(AssetSink& sink) {
    constexpr double kSize = 512;
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    cairo_t* cr = canvas.Cr();
    const double inset = 16;
    const double side = kSize - 2 * inset;
    SoftShadow(
        canvas, [&](cairo_t* s) { RoundedRect(s, inset, inset, side, side, 110); }, 0, 6, 12,
        Colour{0, 0, 0, 0.45});
    cairo_save(cr);
    // The clip rounds the outer corners of the board and also confines the sheen, which
    // cairo_paint would otherwise spread over the whole canvas.
    RoundedRect(cr, inset, inset, side, side, 110);
    cairo_clip(cr);
    // 480 / 4 gives 120, so cell edges fall on whole pixels (16, 136, 256 and so on) and no
    // blended seams appear between cells.
    const double cell = side / 4;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            cairo_rectangle(cr, inset + x * cell, inset + y * cell, cell, cell);
            SetColour(cr, ((x + y) & 1) != 0 ? Colour::Hex(0x6a4026) : Colour::Hex(0xe2b97f));
            cairo_fill(cr);
        }
    }
    const auto sheen = RadialGradient(150, 120, 20, 256, 256, 380);
    AddStop(sheen.get(), 0.0, Colour{1, 1, 1, 0.25});
    AddStop(sheen.get(), 1.0, Colour{0, 0, 0, 0.35});
    cairo_set_source(cr, sheen.get());
    cairo_paint(cr);
    cairo_restore(cr);
    // Comes after the board and before the man, so that the shadow falls on the cells and under
    // the piece.
    SoftShadow(
        canvas, [](cairo_t* s) { Circle(s, 256, 270, 150); }, 0, 14, 20, Colour{0, 0, 0, 0.55});
    LogoPiece(cr, 256, 262, 150, Colour::Hex(0xd8312c));
    LogoCrown(cr, 256, 250, 150);
    // A stroke of 4 centred 2 pixels inside the edge stays wholly on the plate; the corner radius
    // drops from 110 to 108 to follow the same curve.
    RoundedRect(cr, inset + 2, inset + 2, side - 4, side - 4, 108);
    SetColour(cr, Colour{1, 1, 1, 0.35});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    sink.Picture("icon.png", canvas);
}

}  // namespace

void DrawIcons(AssetSink& sink, const Fonts& fonts) {
    // The paths must agree with the asset folder's layout, since they are the names the pictures
    // are written under.
    GlyphIcon(sink, "ui/icon_undo.png", Undo);
    GlyphIcon(sink, "ui/icon_replay.png", Replay);
    GlyphIcon(sink, "ui/icon_settings.png", Gear);
    GlyphIcon(sink, "ui/icon_home.png", Home);
    GlyphIcon(sink, "ui/icon_back.png", Back);
    GlyphIcon(sink, "ui/icon_next.png", Next);
    GlyphIcon(sink, "ui/icon_close.png", Close);
    GlyphIcon(sink, "ui/icon_bulb.png", Bulb);
    GlyphIcon(sink, "ui/icon_sound_on.png", SoundOn);
    GlyphIcon(sink, "ui/icon_sound_off.png", SoundOff);
    TurnArrow(sink, "ui/turn_arrow_down.png", true);
    TurnArrow(sink, "ui/turn_arrow_up.png", false);
    Star(sink, "ui/star.png", true);
    Star(sink, "ui/star_empty.png", false);
    Logo(sink, fonts);
    AppIcon(sink);
}

}  // namespace draughts::assetgen
