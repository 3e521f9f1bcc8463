#pragma once

#include "AssetSink.h"
#include "Fonts.h"

namespace draughts::assetgen {

// The fonts the pictures use for their type.
struct Fonts {
    Font book;
    Font bold;
};

// Each family draws its pictures into the sink; see Generator.h for the files and their sizes.
void DrawBoards(AssetSink& sink);
void DrawBackgrounds(AssetSink& sink);
void DrawPieces(AssetSink& sink);
void DrawMarkers(AssetSink& sink);
void DrawControls(AssetSink& sink);
void DrawPanels(AssetSink& sink);
void DrawIcons(AssetSink& sink, const Fonts& fonts);
void SynthesiseSounds(AssetSink& sink);

}  // namespace draughts::assetgen
