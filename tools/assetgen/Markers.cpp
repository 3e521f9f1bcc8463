// The four cell markers, one cell each. They are see-through so the board shows under them, and
// each has its own colour and shape: green frame (can move), gold frame with a dot (selected or
// destination), cyan ring (path), red frame with a cross (error).
#include "Families.h"
#include "Pixels.h"
#include "Skins.h"

namespace draughts::assetgen {
namespace {

// The size follows the board's cell, but the inset, corner and frame below are fixed pixel counts
// and do not scale with it.
constexpr double kSize = kBoardCellPixels;
constexpr double kInset = 14;
constexpr double kCorner = 44;
constexpr double kFrame = 12;

void FramePath(cairo_t* cr) {
    // Under the even-odd rule the area inside both rectangles stays empty, leaving a ring kFrame
    // wide. On a 256-pixel cell it lies between the squares 14 to 242 and 26 to 230. The inner
    // radius is 44 - 12 = 32, which keeps the ring even round the corners. The rule stays set on
    // the context afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, kCorner);
    RoundedRect(cr, kInset + kFrame, kInset + kFrame, kSize - 2 * (kInset + kFrame),
                kSize - 2 * (kInset + kFrame), kCorner - kFrame);
}

// A glowing rounded frame over a light wash of the same colour.
void Frame(Canvas& canvas, const Colour& colour, double wash) {
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, kCorner);
    SetColour(cr, colour.WithAlpha(wash));
    cairo_fill(cr);
    // FramePath sets its fill rule on whichever context it is given, so the glow takes the form of
    // the ring and not of a full square.
    SoftShadow(canvas, FramePath, 0, 0, 14, colour.WithAlpha(0.9));
    FramePath(cr);
    const auto body = LinearGradient(0, kInset, 0, kSize - kInset);
    AddStop(body.get(), 0.0, colour.Shade(0.45).WithAlpha(0.95));
    AddStop(body.get(), 1.0, colour.WithAlpha(0.95));
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // Dot and the error cross draw on this same context later, so the rule is put back to cairo's
    // default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Dot(Canvas& canvas, const Colour& colour, double radius) {
    const double c = kSize / 2;
    SoftShadow(
        canvas, [radius](cairo_t* s) { Circle(s, kSize / 2, kSize / 2, radius); }, 0, 0, 12,
        colour.WithAlpha(0.9));
    cairo_t* cr = canvas.Cr();
    Circle(cr, c, c, radius);
    // The bright centre is shifted up and left by 0.3 of the radius, so the dot looks like a lit
    // ball.
    const auto fill = RadialGradient(c - radius * 0.3, c - radius * 0.3, 1, c, c, radius);
    AddStop(fill.get(), 0.0, colour.Shade(0.6));
    AddStop(fill.get(), 1.0, colour);
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    SetColour(cr, Colour{1, 1, 1, 0.85});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void DrawCanMove(AssetSink& sink) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    Frame(canvas, Colour::Hex(0x46f27a), 0.22);
    sink.Picture("skin/hints/can_move.png", canvas);
}

void DrawSelected(AssetSink& sink) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    const Colour gold = Colour::Hex(0xffd21f);
    Frame(canvas, gold, 0.34);
    Dot(canvas, gold, 30);
    sink.Picture("skin/hints/selected_destination.png", canvas);
}

void DrawMovePath(AssetSink& sink) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    const Colour cyan = Colour::Hex(0x2fd0ff);
    cairo_t* cr = canvas.Cr();
    const double c = kSize / 2;
    Circle(cr, c, c, 84);
    SetColour(cr, cyan.WithAlpha(0.22));
    cairo_fill(cr);
    SoftShadow(
        canvas,
        [](cairo_t* s) {
            // Two circles under the even-odd rule give the glow a band from 74 to 84, the same
            // band that the 10-pixel stroke at radius 79 covers below.
            cairo_set_fill_rule(s, CAIRO_FILL_RULE_EVEN_ODD);
            Circle(s, kSize / 2, kSize / 2, 84);
            Circle(s, kSize / 2, kSize / 2, 74);
        },
        0, 0, 10, cyan.WithAlpha(0.9));
    cairo_set_line_width(cr, 10);
    Circle(cr, c, c, 79);
    SetColour(cr, cyan.Shade(0.3).WithAlpha(0.95));
    cairo_stroke(cr);
    Dot(canvas, cyan, 20);
    sink.Picture("skin/hints/move_path.png", canvas);
}

void DrawError(AssetSink& sink) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    const Colour red = Colour::Hex(0xff2e2e);
    Frame(canvas, red, 0.38);
    cairo_t* cr = canvas.Cr();
    const double c = kSize / 2;
    const double arm = 40;
    // Laid down twice, since each stroke clears the path: 26 pixels dark, then 16 pale, leaving a
    // 5-pixel rim. Both arms share one stroke, so the see-through dark colour does not double up
    // where they cross.
    auto cross = [c, arm](cairo_t* s) {
        cairo_move_to(s, c - arm, c - arm);
        cairo_line_to(s, c + arm, c + arm);
        cairo_move_to(s, c + arm, c - arm);
        cairo_line_to(s, c - arm, c + arm);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cross(cr);
    SetColour(cr, Colour::Hex(0x5a0000, 0.8));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    cross(cr);
    SetColour(cr, Colour::Hex(0xffe6e6));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    sink.Picture("skin/hints/error.png", canvas);
}

}  // namespace

void DrawMarkers(AssetSink& sink) {
    DrawCanMove(sink);
    DrawError(sink);
    DrawMovePath(sink);
    DrawSelected(sink);
}

}  // namespace draughts::assetgen
