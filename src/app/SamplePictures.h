#pragma once

#include <cstdint>
#include <string>

#include "engine/world/Picture.h"

namespace draughts {

// Pictures drawn in code, for when the asset folder does not have the skins yet: a board of
// light and dark cells, a piece (a disc with a rim) and a cell marker (a ring).
engine::PictureRef MakeBoardPicture(int cells, int cellPixels, std::uint32_t light,
                                    std::uint32_t dark);
engine::PictureRef MakePiecePicture(int pixels, std::uint32_t fill, std::uint32_t rim);
engine::PictureRef MakeMarkerPicture(int pixels, std::uint32_t colour);
engine::PictureRef MakePanelPicture(int width, int height, int radius, std::uint32_t fill);

}  // namespace draughts
