#pragma once

#include <vector>

#include "engine/world/Picture.h"

namespace engine {
class World;
}

namespace draughts {

// The pictures the sample screen shows: the skins of the asset folder where it has them,
// pictures drawn in code where it does not. Board pictures are tiles of 2 x 2 cells.
struct SampleSkins {
    std::vector<engine::PictureRef> boards;
    std::vector<engine::PictureRef> pieces;
    engine::PictureRef crown;
    engine::PictureRef canMove;
    engine::PictureRef selected;
    engine::PictureRef movePath;
    engine::PictureRef error;
    engine::PictureRef panel;
    engine::PictureRef button;  // empty: a tinted panel
    engine::PictureRef border;
    std::vector<engine::PictureRef> backgrounds;
};

SampleSkins LoadSampleSkins();

struct SampleChoice {
    int board = 0;
    int player = 0;
    int opponent = 1;
};

// Registers the scene "SampleScene" (a game board in mid-play with its markers, the heads-up
// labels and the buttons) and loads it. Skin numbers outside the lists wrap around.
void ShowSampleScreen(engine::World& world, const SampleSkins& skins, SampleChoice choice);

}  // namespace draughts
