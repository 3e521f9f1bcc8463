// The board skins: a tile of 2 x 2 cells per skin that the game repeats over the board, and the
// thin frame drawn behind the board.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Families.h"
#include "Pixels.h"
#include "Skins.h"

namespace draughts::assetgen {
namespace {

constexpr int kCell = kBoardCellPixels;

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

std::uint32_t Pack(const Colour& c) {
    auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0));
    };
    return 0xFF000000U | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

Colour Scale(const Colour& c, double k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Wood: growth rings across the grain, bent by noise, with fine fibres along it.
Colour WoodAt(const CellLook& look, double along, double across, std::uint32_t seed) {
    // Quarter-sawn wood: nearly straight lines, gently bent, with fine fibres along the grain.
    const double warp = Fbm(along * 0.8, across * 1.6, seed, 3);
    const double rings = across * 9.0 + warp * 1.4 + along * 0.35;
    const double ring = std::pow(0.5 + 0.5 * std::sin(2 * std::numbers::pi * rings), 3.0);
    const double fibre = Fbm(along * 3.0, across * 90.0, seed + 7, 2);
    const double broad = Fbm(along * 0.7, across * 1.2, seed + 13, 2);
    Colour c = Colour::Mix(look.base, look.accent, Clamp01(ring * 0.38 + (fibre - 0.3) * 0.45));
    return Scale(c, 0.92 + broad * 0.16);
}

// Marble: clouded stone crossed by long veins that wander; each vein is a soft band with a fine
// line in it, and finer cracks branch across.
Colour MarbleAt(const CellLook& look, double u, double v, std::uint32_t seed) {
    const double drift =
        Fbm(u * 1.3, v * 1.3, seed, 5) * 3.4 + Fbm(u * 6, v * 6, seed + 9, 3) * 0.5;
    const double first = std::abs(std::sin((u * 0.8 + v * 0.55) * std::numbers::pi * 2 + drift));
    const double crack = std::abs(std::sin((u * -0.7 + v * 1.2) * std::numbers::pi * 2 +
                                           Fbm(u * 2.5, v * 2.5, seed + 5, 4) * 4.0));
    const double vein = std::pow(1 - first, 7.0) * 0.5 + std::pow(1 - first, 45.0) * 0.45;
    const double fine = std::pow(1 - crack, 70.0) * 0.3;
    const double cloud = Fbm(u * 3.5, v * 3.5, seed + 3, 4);
    const Colour stone = Scale(look.base, 0.93 + cloud * 0.11);
    return Colour::Mix(stone, look.accent, Clamp01(vein + fine));
}

// One cell of the tile at (x0, y0): the material, then a bevel that shows each square as a
// separate inlaid piece.
void PaintCell(Canvas& canvas, int x0, int y0, const CellLook& look, std::uint32_t seed,
               bool grainAcross) {
    auto pixels = canvas.Pixels();
    const int rowLength = canvas.Stride() / 4;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const double u = (x + 0.5) / kCell;
            const double v = (y + 0.5) / kCell;
            Colour c = look.material == Material::Wood
                           ? (grainAcross ? WoodAt(look, u, v, seed) : WoodAt(look, v, u, seed))
                           : MarbleAt(look, u, v, seed);
            // Light from the upper left: the top and left edges catch it, the others fall off.
            const double edge = 7.0;
            const double top = Clamp01(1 - y / edge);
            const double left = Clamp01(1 - x / edge);
            const double bottom = Clamp01(1 - (kCell - 1 - y) / edge);
            const double right = Clamp01(1 - (kCell - 1 - x) / edge);
            const double light = (top + left) * 0.10 - (bottom + right) * 0.16;
            c = c.Shade(light);
            const bool seam = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
            if (seam) {
                c = Scale(c, 0.72);
            }
            pixels[static_cast<std::size_t>((y0 + y) * rowLength + x0 + x)] = Pack(c);
        }
    }
    canvas.MarkDirty();
}

void DrawTile(AssetSink& sink, const BoardSkin& skin, std::uint32_t seed) {
    Canvas tile(2 * kCell, 2 * kCell);
    // The picture's lower-left and upper-right cells are the dark, playable ones: the board's
    // cell (0, 0) is in its lower-left corner and playable.
    PaintCell(tile, 0, kCell, skin.dark, seed + 1, true);
    PaintCell(tile, kCell, 0, skin.dark, seed + 2, false);
    PaintCell(tile, 0, 0, skin.light, seed + 3, false);
    PaintCell(tile, kCell, kCell, skin.light, seed + 4, true);
    sink.Picture("skin/board/" + skin.file + ".png", tile);
}

void DrawBorder(AssetSink& sink) {
    // Stretched to a little more than the board behind it, so only its outermost band shows: a
    // dark rim with a faint light edge that suits every skin.
    Canvas border(256, 256);
    cairo_t* cr = border.Cr();
    SetColour(cr, Colour::Hex(0x1c130d));
    cairo_paint(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Colour::Hex(0xe8c98f, 0.55));
    cairo_rectangle(cr, 1, 1, 254, 254);
    cairo_stroke(cr);
    sink.Picture("skin/board_border.png", border);
}

}  // namespace

void DrawBoards(AssetSink& sink) {
    std::uint32_t seed = 1000;
    for (const auto& skin : BoardSkins()) {
        DrawTile(sink, skin, seed);
        seed += 100;
    }
    DrawBorder(sink);
}

}  // namespace draughts::assetgen
