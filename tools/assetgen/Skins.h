#pragma once

#include <span>
#include <string>

#include "Cairo.h"

namespace draughts::assetgen {

// Pixels of one board cell (one world unit) in the world pictures: board tiles, pieces, crown and
// markers.
inline constexpr int kBoardCellPixels = 256;

enum class Material { Wood, Marble };

struct CellLook {
    Material material;
    Colour base;    // the body of the wood or stone
    Colour accent;  // grain lines or veins
};

// A board skin and the menu background that goes with it; the file name fixes its place in the
// folder's order.
struct BoardSkin {
    std::string file;  // "0_walnut"
    CellLook light;
    CellLook dark;
    Colour backgroundTop;
    Colour backgroundBottom;
    Colour backgroundGlow;
};

std::span<const BoardSkin> BoardSkins();

struct PieceSkin {
    std::string file;  // "0_red"
    Colour body;
    Colour rimLine;  // the grooves on the rim
};

std::span<const PieceSkin> PieceSkins();

}  // namespace draughts::assetgen
