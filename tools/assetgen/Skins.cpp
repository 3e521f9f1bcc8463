/*
 * Holds the tables of board and piece skins that the drawing code loops over. Each is built on the
 * first call and lasts until the program ends, so the returned spans stay valid.
 */
#include "Skins.h"

#include <array>

namespace draughts::assetgen {

std::span<const BoardSkin> BoardSkins() {
    static const std::array<BoardSkin, 3> skins{{
        {"0_walnut",
         {Material::Wood, Colour::Hex(0xe2b97f), Colour::Hex(0xb8834a)},
         {Material::Wood, Colour::Hex(0x6a4026), Colour::Hex(0x3a2113)},
         Colour::Hex(0x7a4a2a),
         Colour::Hex(0x24130a),
         Colour::Hex(0xffc980)},
        {"1_marble",
         {Material::Marble, Colour::Hex(0xf2f0ec), Colour::Hex(0x8d9096)},
         {Material::Marble, Colour::Hex(0x2a2d33), Colour::Hex(0xcdbf9f)},
         Colour::Hex(0x2b5d78),
         Colour::Hex(0x0b1a2a),
         Colour::Hex(0x9fe3ff)},
        {"2_maple",
         {Material::Wood, Colour::Hex(0xf5e0b5), Colour::Hex(0xd9b77f)},
         {Material::Wood, Colour::Hex(0x9a3f26), Colour::Hex(0x5e1f12)},
         Colour::Hex(0xb0473a),
         Colour::Hex(0x3a0f18),
         Colour::Hex(0xffd28a)},
    }};
    return skins;
}

// A new skin needs a new row and a higher array size: too small a size does not compile, while too
// large a one leaves entries with an empty file name. DrawMan makes one picture per entry.
std::span<const PieceSkin> PieceSkins() {
    static const std::array<PieceSkin, 5> skins{{
        {"0_red", Colour::Hex(0xd8312c), Colour::Hex(0x7e1212)},
        {"1_dark", Colour::Hex(0x34353d), Colour::Hex(0x111116)},
        {"2_light", Colour::Hex(0xf1e8d6), Colour::Hex(0xa8977a)},
        {"3_blue", Colour::Hex(0x2f74d8), Colour::Hex(0x123a7a)},
        {"4_green", Colour::Hex(0x2e9e5a), Colour::Hex(0x0f4d27)},
    }};
    return skins;
}

}  // namespace draughts::assetgen
