#pragma once

#include <filesystem>

#include "AssetSink.h"
#include "Families.h"

namespace draughts::assetgen {

// A sheet for people to look at the pictures: a mock-up of the game screen for every board skin,
// then every other picture on a chequer that shows its transparency. It is written outside the
// asset folder and is not part of the game.
void DrawContactSheet(const AssetSink& sink, const Fonts& fonts, const std::filesystem::path& file);

}  // namespace draughts::assetgen
