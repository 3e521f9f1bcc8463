#include "game/GameScreenLayout.h"

#include <algorithm>
#include <initializer_list>

namespace draughts {

namespace {

using engine::PixelRect;
using engine::Vec2;

// The design of the display, in design units from the top centre of its area (y downward). One
// table serves both orientations; the landscape column is narrower, so its two sides stand closer.
struct HudDesign {
    float cornerX;  // the two round buttons
    float sideX;    // the two sides' headers, counters and markers
    float headerWidth;
    float titleWidth;
    float undoFromBottom;  // the Undo button's centre above the bottom of the area
    float undoX;           // the centres of the Undo button and of the suggest button in its row
    float suggestX;
};

// The Undo button is narrower than the wide buttons and stands left of the middle, so that the row
// holds Resign, Undo and Offer draw (upright; in landscape the two offers stand over it) and the
// suggest button at its end.
constexpr HudDesign kUpright{440.0F, 270.0F, 440.0F, 560.0F, 140.0F, -94.0F, 438.0F};
constexpr HudDesign kLandscape{310.0F, 200.0F, 380.0F, 420.0F, 120.0F, -80.0F, 190.0F};

constexpr float kButtonsY = 100.0F;
constexpr float kTitleY = 84.0F;
constexpr float kClockY = 166.0F;
constexpr float kHeaderY = 232.0F;
constexpr float kMovesY = 286.0F;
constexpr float kPiecesY = 334.0F;
constexpr float kMarkerY = 400.0F;
// Where the top block ends (the marker's lower edge) and the gap kept around the board.
constexpr float kTopBlockEnd = 428.0F;
constexpr float kGap = 12.0F;

constexpr Vec2 kRoundButton{176.0F, 188.0F};
constexpr Vec2 kWideButton{520.0F, 180.0F};
constexpr Vec2 kUndoButton{340.0F, 180.0F};
// Resign and Offer draw: beside the Undo button when upright, over it in landscape.
constexpr Vec2 kUprightOfferButton{250.0F, 150.0F};
constexpr Vec2 kLandscapeOfferButton{330.0F, 120.0F};
constexpr float kTitleHeight = 96.0F;
constexpr float kClockHeight = 68.0F;
constexpr float kHeaderHeight = 60.0F;
constexpr float kCounterHeight = 48.0F;
constexpr float kMarkerSide = 56.0F;
constexpr Vec2 kThinking{150.0F, 44.0F};
constexpr Vec2 kMessage{640.0F, 96.0F};
// How far the banner of a viewed move reaches past the controls it covers.
constexpr float kBannerMargin = 8.0F;

// Upright: the room the move list keeps under the board at least.
constexpr float kMoveListMinimum = 100.0F;
// Landscape: the column's design width with its margins, and the move list's width in it.
constexpr float kColumnWidth = 840.0F;
constexpr float kMoveListWidth = 760.0F;
// The camera fit leaves the board 1.9 / 2 of an upright window's width; a landscape window gives
// it the same share of its room, so that the frame round the board is never cut.
constexpr float kBoardShare = 0.95F;

constexpr Vec2 kUprightDesign{1080.0F, 1920.0F};
constexpr Vec2 kLandscapeDesign{1920.0F, 1080.0F};

float Bottom(const PixelRect& box) {
    return box.y + box.h;
}

// Every slot but the move list, for a display area whose top centre is `top` and whose bottom
// is `bottom` (window pixels).
void PlaceHud(GameScreenLayout& layout, const HudDesign& design, Vec2 top, float bottom) {
    const float u = layout.unit;
    const auto at = [&](float dx, float dy, Vec2 size) {
        return HudSlot{{top.x + dx * u, top.y + dy * u}, size};
    };
    const Vec2 header{design.headerWidth, kHeaderHeight};
    const Vec2 counter{design.headerWidth, kCounterHeight};
    const Vec2 marker{kMarkerSide, kMarkerSide};
    layout.backToMenu = at(-design.cornerX, kButtonsY, kRoundButton);
    layout.settings = at(design.cornerX, kButtonsY, kRoundButton);
    layout.gameMode = at(0.0F, kTitleY, {design.titleWidth, kTitleHeight});
    layout.clock = at(0.0F, kClockY, {360.0F, kClockHeight});
    layout.playerHeader = at(-design.sideX, kHeaderY, header);
    layout.playerMoves = at(-design.sideX, kMovesY, counter);
    layout.playerPieces = at(-design.sideX, kPiecesY, counter);
    layout.aiHeader = at(design.sideX, kHeaderY, header);
    layout.aiMoves = at(design.sideX, kMovesY, counter);
    layout.aiPieces = at(design.sideX, kPiecesY, counter);
    layout.playerMarker = at(-design.sideX, kMarkerY, marker);
    layout.aiMarker = at(design.sideX, kMarkerY, marker);
    const float thinkingX = design.sideX + kMarkerSide * 0.5F + kGap + kThinking.x * 0.5F;
    layout.thinking = at(thinkingX, kMarkerY, kThinking);
    const float rowY = bottom - design.undoFromBottom * u;
    layout.undo = HudSlot{{top.x + design.undoX * u, rowY}, kUndoButton};
    layout.suggest = HudSlot{{top.x + design.suggestX * u, rowY}, kRoundButton};
}

void PlaceOffersBesideUndo(GameScreenLayout& layout) {
    const float u = layout.unit;
    const float away = (kUndoButton.x + kUprightOfferButton.x) * 0.5F + kGap;
    const Vec2 undo = layout.undo.centre;
    layout.resign = HudSlot{{undo.x - away * u, undo.y}, kUprightOfferButton};
    layout.offerDraw = HudSlot{{undo.x + away * u, undo.y}, kUprightOfferButton};
}

// Landscape: a row over the Undo button; returns the row's top (window pixels).
float PlaceOffersOverUndo(GameScreenLayout& layout) {
    const float u = layout.unit;
    const float y =
        layout.undo.centre.y - ((kWideButton.y + kLandscapeOfferButton.y) * 0.5F + kGap) * u;
    const float away = (kLandscapeOfferButton.x + kGap) * 0.5F * u;
    layout.resign = HudSlot{{layout.undo.centre.x - away, y}, kLandscapeOfferButton};
    layout.offerDraw = HudSlot{{layout.undo.centre.x + away, y}, kLandscapeOfferButton};
    return y - kLandscapeOfferButton.y * 0.5F * u;
}

void LayOutUpright(GameScreenLayout& layout, Vec2 screen) {
    const float u = std::min(screen.x / kUprightDesign.x, screen.y / kUprightDesign.y);
    layout.unit = u;
    const float topEnd = (kTopBlockEnd + kGap) * u;
    const float undoTop = screen.y - (kUpright.undoFromBottom + kWideButton.y * 0.5F + kGap) * u;
    const float listRoom = (kMoveListMinimum + kGap) * u;
    const float band = undoTop - listRoom - topEnd;
    const float side = std::max(0.0F, std::min(kBoardShare * screen.x, band));
    // Centred as the camera fit puts it, unless that would reach into the display.
    const float lowest = undoTop - listRoom - side;
    const float top = std::max(topEnd, std::min((screen.y - side) * 0.5F, lowest));
    layout.board = {(screen.x - side) * 0.5F, top, side, side};
    const float listTop = Bottom(layout.board) + kGap * u;
    layout.moveList = {layout.board.x, listTop, side, std::max(0.0F, undoTop - listTop)};
    PlaceHud(layout, kUpright, {screen.x * 0.5F, 0.0F}, screen.y);
    PlaceOffersBesideUndo(layout);
}

void LayOutLandscape(GameScreenLayout& layout, Vec2 screen) {
    const float u = std::min(screen.x / kLandscapeDesign.x, screen.y / kLandscapeDesign.y);
    layout.unit = u;
    const float column = kColumnWidth * u;
    // The board's room, with a margin all round that keeps its frame whole.
    const float room = std::max(0.0F, std::min(screen.y, screen.x - column));
    const float side = kBoardShare * room;
    // A window wider than board and column together keeps the pair in its middle.
    const float spare = std::max(0.0F, screen.x - room - column);
    layout.board = {spare * 0.5F + (room - side) * 0.5F, (screen.y - side) * 0.5F, side, side};
    const float columnLeft = spare * 0.5F + room;
    const float columnRight = screen.x - spare * 0.5F;
    const float centreX = (columnLeft + columnRight) * 0.5F;
    PlaceHud(layout, kLandscape, {centreX, 0.0F}, screen.y);
    const float listTop = (kTopBlockEnd + kGap) * u;
    const float offersTop = PlaceOffersOverUndo(layout) - kGap * u;
    layout.moveList = {centreX - kMoveListWidth * 0.5F * u, listTop, kMoveListWidth * u,
                       std::max(0.0F, offersTop - listTop)};
}

// The slot that covers the given ones with `margin` design units round them.
HudSlot Covering(const GameScreenLayout& layout, std::initializer_list<const HudSlot*> slots,
                 float margin) {
    const float u = layout.unit;
    float left = 0.0F;
    float top = 0.0F;
    float right = 0.0F;
    float bottom = 0.0F;
    bool first = true;
    for (const HudSlot* slot : slots) {
        const Vec2 half{slot->size.x * 0.5F * u, slot->size.y * 0.5F * u};
        const float l = slot->centre.x - half.x;
        const float t = slot->centre.y - half.y;
        const float r = slot->centre.x + half.x;
        const float b = slot->centre.y + half.y;
        left = first ? l : std::min(left, l);
        top = first ? t : std::min(top, t);
        right = first ? r : std::max(right, r);
        bottom = first ? b : std::max(bottom, b);
        first = false;
    }
    return HudSlot{{(left + right) * 0.5F, (top + bottom) * 0.5F},
                   {(right - left) / u + 2.0F * margin, (bottom - top) / u + 2.0F * margin}};
}

}  // namespace

GameScreenLayout LayOutGameScreen(Vec2 screen) {
    screen.x = std::max(screen.x, 1.0F);
    screen.y = std::max(screen.y, 1.0F);
    GameScreenLayout layout;
    layout.landscape = screen.x >= screen.y;
    if (layout.landscape) {
        LayOutLandscape(layout, screen);
    } else {
        LayOutUpright(layout, screen);
    }
    const Vec2 listCentre{
        layout.moveList.x + layout.moveList.w * 0.5F,
        layout.moveList.y + std::min(layout.moveList.h, kMessage.y * layout.unit) * 0.5F};
    layout.message = HudSlot{listCentre, kMessage};
    layout.viewBanner = Covering(
        layout, {&layout.resign, &layout.undo, &layout.offerDraw, &layout.suggest}, kBannerMargin);
    return layout;
}

BoardView ViewBoardIn(const GameScreenLayout& layout, Vec2 screen, Vec2 boardSize,
                      float fittedSize) {
    BoardView view;
    view.orthographicSize = fittedSize;
    if (screen.x <= 0.0F || screen.y <= 0.0F || boardSize.y <= 0.0F) {
        return view;
    }
    if (layout.board.h > 0.0F) {
        // Half the view's height in world units when the board's height is the box's.
        const float needed = boardSize.y * screen.y / (2.0F * layout.board.h);
        view.orthographicSize = std::max(fittedSize, needed);
    }
    const float pixelsPerUnit = screen.y / (2.0F * view.orthographicSize);
    const Vec2 centre{layout.board.x + layout.board.w * 0.5F,
                      layout.board.y + layout.board.h * 0.5F};
    view.cameraOffset = {(screen.x * 0.5F - centre.x) / pixelsPerUnit,
                         (centre.y - screen.y * 0.5F) / pixelsPerUnit};
    return view;
}

}  // namespace draughts
