#pragma once

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace draughts {

// Where one widget of the heads-up display goes: the window pixel of its centre and its size in
// design units (see GameScreenLayout::unit).
struct HudSlot {
    engine::Vec2 centre;
    engine::Vec2 size;
};

// The game screen's places for one window size, in window pixels (origin at the top left, y
// downward): the board's square, and a slot for every widget of the heads-up display.
//
// Upright windows keep the display over and under the board: the strength, the clock and both
// sides at the top, the move list and the Undo button under the board. Landscape windows (at
// least as wide as tall) put all of it in a column beside the board. The board keeps the size
// the camera fit gives it (the width of an upright window, the height of a landscape one, with a
// small margin that keeps its frame whole) as long as that leaves the display its room; in
// windows too small for both it shrinks until nothing overlaps.
struct GameScreenLayout {
    bool landscape = false;
    // Window pixels per design unit: the display is designed in the units of the 1080 x 1920
    // upright screen (1920 x 1080 landscape) and scaled by this.
    float unit = 1.0F;
    engine::PixelRect board;
    // The strip for the list of moves: under the board when upright, in the column between the
    // counters and the Undo button in landscape. Never over the board or another widget.
    engine::PixelRect moveList;

    HudSlot backToMenu;
    HudSlot settings;
    HudSlot gameMode;
    HudSlot clock;
    HudSlot playerHeader;
    HudSlot playerMoves;
    HudSlot playerPieces;
    HudSlot aiHeader;
    HudSlot aiMoves;
    HudSlot aiPieces;
    // The turn marker under each header (it moves between the two).
    HudSlot playerMarker;
    HudSlot aiMarker;
    // The small sign that the computer is thinking, beside the marker under its header.
    HudSlot thinking;
    HudSlot undo;
    // Giving the game up and offering a draw: beside the Undo button when upright, in a row over
    // it in landscape.
    HudSlot resign;
    HudSlot offerDraw;
    // The suggest button (a light bulb), at the end of the Undo button's row.
    HudSlot suggest;
    // The short messages of the game screen ("You must capture"), over the move list strip.
    HudSlot message;
    // The banner of a view of an earlier move: over the whole row of Resign, Undo, Offer draw and
    // the suggest button (the rows in landscape), so that none of them takes a tap while it shows.
    HudSlot viewBanner;
};

GameScreenLayout LayOutGameScreen(engine::Vec2 screen);

// The camera that shows the board in its place: the orthographic size and where the camera
// stands relative to the board's centre, for a board of `boardSize` world units on a screen of
// `screen` pixels. `fittedSize` is the camera fit's own size; the result is never smaller (the
// board never grows past the fit).
struct BoardView {
    float orthographicSize = 1.0F;
    engine::Vec2 cameraOffset;
};
BoardView ViewBoardIn(const GameScreenLayout& layout, engine::Vec2 screen, engine::Vec2 boardSize,
                      float fittedSize);

}  // namespace draughts
