// Interface controls in near-white, so that a widget's colour multiplied into them gives a
// coloured control that keeps its shading: buttons with a pressed look, the drop-down field,
// check box, switch, progress bar and slider knob.
#include <string>

#include "Families.h"
#include "Pixels.h"

namespace draughts::assetgen {
namespace {

constexpr double kLip = 14;  // how far a released button stands above its base

// Full size of the button at rest, lip included; the face itself is kLip shorter.
struct ButtonShape {
    double width;
    double height;
    double radius;
};

// A raised button: shadow, a darker base (the lip) and the face; pressed, the face sinks onto
// the base and loses its gloss.
void Button(AssetSink& sink, const std::string& path, ButtonShape shape, bool pressed) {
    // Room on all four sides for the shadow: the 560 x 170 button gets a 596 x 206 picture. Both
    // states use the same size, so swapping the pictures doesn't move the button.
    const double margin = 18;
    Canvas canvas(static_cast<int>(shape.width + 2 * margin),
                  static_cast<int>(shape.height + 2 * margin));
    const double x = margin;
    const double y = margin;
    const double faceHeight = shape.height - kLip;
    // Pressed, the face moves down 11 of the 14 pixels, so 3 pixels of the base still show below
    // it.
    const double drop = pressed ? kLip - 3 : 0;
    // Drawn first so that it lies behind the button; the pressed one is smaller and fainter, as
    // the face is nearer the ground.
    SoftShadow(
        canvas, [&](cairo_t* s) { RoundedRect(s, x, y, shape.width, shape.height, shape.radius); },
        0, pressed ? 3 : 7, pressed ? 8 : 14, Colour{0, 0, 0, pressed ? 0.30 : 0.38});
    cairo_t* cr = canvas.Cr();

    // The base is as tall as the face but kLip lower, so its bottom edge meets the full height of
    // the shape and the face drawn next covers all but the lip.
    RoundedRect(cr, x, y + kLip, shape.width, faceHeight, shape.radius);
    SetColour(cr, Colour::Hex(0xa9abb8));
    cairo_fill(cr);

    RoundedRect(cr, x, y + drop, shape.width, faceHeight, shape.radius);
    // Gradient points are canvas coordinates, not relative to the path, so they have to include
    // the same drop as the face.
    const auto face = LinearGradient(0, y + drop, 0, y + drop + faceHeight);
    AddStop(face.get(), 0.0, Colour::Hex(pressed ? 0xe6e6ec : 0xffffff));
    AddStop(face.get(), 1.0, Colour::Hex(pressed ? 0xcbccd6 : 0xdfe0e8));
    cairo_set_source(cr, face.get());
    cairo_fill(cr);

    if (!pressed) {
        // The gloss stays on the face: on a round face its flat top would poke out at both
        // upper corners.
        cairo_save(cr);
        RoundedRect(cr, x, y, shape.width, faceHeight, shape.radius);
        cairo_clip(cr);
        const double inset = 10;
        RoundedRect(cr, x + inset, y + inset * 0.6, shape.width - 2 * inset, faceHeight * 0.46,
                    shape.radius - inset);
        // Ends where the gloss does: for a face of 156 the gloss stops 6 + 71.76 = 77.76 below the
        // top and the gradient at 78.
        const auto gloss = LinearGradient(0, y, 0, y + faceHeight * 0.5);
        AddStop(gloss.get(), 0.0, Colour{1, 1, 1, 0.9});
        AddStop(gloss.get(), 1.0, Colour{1, 1, 1, 0.15});
        cairo_set_source(cr, gloss.get());
        cairo_fill(cr);
        // Lifts the clip, which would otherwise cut the outlines below.
        cairo_restore(cr);
    } else {
        // A little shade along the top edge of the sunken face.
        cairo_save(cr);
        RoundedRect(cr, x, y + drop, shape.width, faceHeight, shape.radius);
        cairo_clip(cr);
        const auto shade = LinearGradient(0, y + drop, 0, y + drop + 18);
        AddStop(shade.get(), 0.0, Colour{0, 0, 0, 0.16});
        AddStop(shade.get(), 1.0, Colour{0, 0, 0, 0});
        cairo_set_source(cr, shade.get());
        // Paint fills the whole clipped face, but past its last stop the gradient stays fully
        // transparent, so only the top 18 pixels darken.
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Inset by half the line width of 3, so the outer edge of this highlight falls on the edge of
    // the face.
    RoundedRect(cr, x + 1.5, y + drop + 1.5, shape.width - 3, faceHeight - 3, shape.radius - 1.5);
    SetColour(cr, Colour{1, 1, 1, pressed ? 0.3 : 0.8});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Follows the full shape rather than the face, so the outline is the same in both states.
    RoundedRect(cr, x, y, shape.width, shape.height, shape.radius);
    SetColour(cr, Colour{0.2, 0.2, 0.3, 0.35});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    sink.Picture(path, canvas);
}

void Dropdown(AssetSink& sink) {
    Canvas field(760, 120);
    cairo_t* cr = field.Cr();
    // The 3-pixel inset holds the outer half of the 4-pixel outline, 2 pixels, inside the canvas.
    RoundedRect(cr, 3, 3, 754, 114, 26);
    const auto body = LinearGradient(0, 0, 0, 120);
    AddStop(body.get(), 0.0, Colour::Hex(0xeef0f4));
    AddStop(body.get(), 0.25, Colour::Hex(0xffffff));
    AddStop(body.get(), 1.0, Colour::Hex(0xf6f7fa));
    cairo_set_source(cr, body.get());
    // Keeps the path for the outline; a plain fill would clear it and the stroke would draw
    // nothing.
    cairo_fill_preserve(cr);
    SetColour(cr, Colour::Hex(0xb5b9c6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    sink.Picture("ui/dropdown.png", field);

    Canvas list(760, 480);
    // The list leaves 8 pixels free above and 16 below, because its shadow is shifted downwards.
    SoftShadow(
        list, [](cairo_t* s) { RoundedRect(s, 12, 8, 736, 456, 28); }, 0, 6, 12,
        Colour{0, 0, 0, 0.35});
    cairo_t* l = list.Cr();
    RoundedRect(l, 12, 8, 736, 456, 28);
    SetColour(l, Colour::Hex(0xffffff));
    cairo_fill_preserve(l);
    SetColour(l, Colour::Hex(0xb5b9c6));
    cairo_set_line_width(l, 3);
    cairo_stroke(l);
    sink.Picture("ui/dropdown_list.png", list);

    Canvas arrow(64, 64);
    cairo_t* a = arrow.Cr();
    cairo_move_to(a, 14, 22);
    cairo_line_to(a, 32, 42);
    cairo_line_to(a, 50, 22);
    // Round caps reach 4.5 pixels past the end points, so the arrow spans about 9.5 to 54.5 across
    // the 64-pixel canvas.
    cairo_set_line_cap(a, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(a, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(a, 9);
    SetColour(a, Colour::Hex(0x4a4f60));
    cairo_stroke(a);
    sink.Picture("ui/dropdown_arrow.png", arrow);
}

void CheckBox(AssetSink& sink) {
    Canvas box(100, 100);
    cairo_t* cr = box.Cr();
    RoundedRect(cr, 6, 6, 88, 88, 20);
    // Darker at the top than at the bottom, the reverse of a raised button, which makes the box
    // look hollow.
    const auto body = LinearGradient(0, 6, 0, 94);
    AddStop(body.get(), 0.0, Colour::Hex(0xe3e6ec));
    AddStop(body.get(), 1.0, Colour::Hex(0xffffff));
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    SetColour(cr, Colour::Hex(0x9aa0b0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    sink.Picture("ui/checkbox.png", box);

    // Same canvas size as the box, so the tick's coordinates fit the box when one is laid over the
    // other.
    Canvas mark(100, 100);
    cairo_t* m = mark.Cr();
    // Builds the path only. It is needed twice because cairo_stroke clears the current path.
    auto tick = [](cairo_t* s) {
        cairo_move_to(s, 24, 52);
        cairo_line_to(s, 43, 71);
        cairo_line_to(s, 78, 30);
    };
    cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    tick(m);
    SetColour(m, Colour::Hex(0x0c5a2a));
    // The wide dark stroke goes first; the 11-pixel green one over it leaves a rim of (17 - 11) /
    // 2 = 3 pixels on each side.
    cairo_set_line_width(m, 17);
    cairo_stroke(m);
    tick(m);
    SetColour(m, Colour::Hex(0x3ad06a));
    cairo_set_line_width(m, 11);
    cairo_stroke(m);
    sink.Picture("ui/checkmark.png", mark);
}

void Switch(AssetSink& sink, bool on) {
    Canvas canvas(200, 110);
    cairo_t* cr = canvas.Cr();
    // A radius of half the height, 41 of 82, makes the ends full half circles.
    RoundedRect(cr, 8, 14, 184, 82, 41);
    const Colour track = on ? Colour::Hex(0x39c866) : Colour::Hex(0xb9bdc8);
    const auto body = LinearGradient(0, 14, 0, 96);
    AddStop(body.get(), 0.0, track.Shade(-0.2));
    AddStop(body.get(), 1.0, track.Shade(0.15));
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // The knob, radius 36, keeps 5 pixels from the track's end either way: 49 - 36 = 13 against 8,
    // and 151 + 36 = 187 against 192.
    const double knobX = on ? 151 : 49;
    // Comes after the track so that the knob's shadow falls on it.
    SoftShadow(
        canvas, [knobX](cairo_t* s) { Circle(s, knobX, 55, 36); }, 0, 4, 8, Colour{0, 0, 0, 0.35});
    Circle(cr, knobX, 55, 36);
    const auto knob = LinearGradient(0, 19, 0, 91);
    AddStop(knob.get(), 0.0, Colour::Hex(0xffffff));
    AddStop(knob.get(), 1.0, Colour::Hex(0xe2e4ea));
    cairo_set_source(cr, knob.get());
    cairo_fill(cr);
    sink.Picture(on ? "ui/switch_on.png" : "ui/switch_off.png", canvas);
}

void ProgressBar(AssetSink& sink) {
    Canvas back(800, 56);
    cairo_t* b = back.Cr();
    RoundedRect(b, 2, 2, 796, 52, 26);
    SetColour(b, Colour{0, 0, 0, 0.45});
    cairo_fill_preserve(b);
    SetColour(b, Colour{1, 1, 1, 0.5});
    cairo_set_line_width(b, 3);
    cairo_stroke(b);
    sink.Picture("ui/progress_back.png", back);

    Canvas fill(800, 56);
    cairo_t* f = fill.Cr();
    // Shares the canvas size of the back but lies 6 pixels further in on each side, so the trough
    // shows as an even border around the bar.
    RoundedRect(f, 8, 8, 784, 40, 20);
    const auto body = LinearGradient(0, 8, 0, 48);
    AddStop(body.get(), 0.0, Colour::Hex(0xfff1a8));
    AddStop(body.get(), 0.5, Colour::Hex(0xffc22e));
    AddStop(body.get(), 1.0, Colour::Hex(0xe58a0c));
    cairo_set_source(f, body.get());
    cairo_fill(f);
    sink.Picture("ui/progress_fill.png", fill);

    Canvas knob(90, 90);
    SoftShadow(
        knob, [](cairo_t* s) { Circle(s, 45, 43, 34); }, 0, 4, 8, Colour{0, 0, 0, 0.4});
    cairo_t* k = knob.Cr();
    Circle(k, 45, 43, 34);
    // The inner circle sits up and to the left of the knob's centre, which puts the highlight
    // there and makes the disc look domed.
    const auto face = RadialGradient(36, 32, 2, 45, 43, 34);
    AddStop(face.get(), 0.0, Colour::Hex(0xffffff));
    AddStop(face.get(), 1.0, Colour::Hex(0xd9dce4));
    cairo_set_source(k, face.get());
    cairo_fill_preserve(k);
    SetColour(k, Colour::Hex(0x9aa0b0));
    cairo_set_line_width(k, 3);
    cairo_stroke(k);
    sink.Picture("ui/slider_knob.png", knob);
}

}  // namespace

// The sink records files in the order they are written, so the order of these calls is also their
// order in the manifest.
void DrawControls(AssetSink& sink) {
    const ButtonShape wide{560, 170, 48};
    // Adding kLip to the height leaves a face of 180 x 180, which a radius of 90 turns into a true
    // circle.
    const ButtonShape round{180, 180 + kLip, 90};
    Button(sink, "ui/button.png", wide, false);
    Button(sink, "ui/button_pressed.png", wide, true);
    Button(sink, "ui/button_round.png", round, false);
    Button(sink, "ui/button_round_pressed.png", round, true);
    Dropdown(sink);
    CheckBox(sink);
    Switch(sink, false);
    Switch(sink, true);
    ProgressBar(sink);
}

}  // namespace draughts::assetgen
