#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "rules/CheckersLogic.h"
#include "rules/CheckersMove.h"

namespace engine {
class SceneObject;
}

namespace draughts {

// What the board tells the player besides its cell markers, on the board object next to its
// CheckerBoard: the last sequence played (its start and end cells lit quietly, the landing cells
// of a capture traced), a brief mark where a captured piece shrinks away, the routes of the
// selected piece (traced, with a ring on each piece they would take), and a pulse or a flash of
// a piece. All of it is drawn by sprites that are children of the board and take no taps: the
// last move lies on the board under the markers and pieces, the rings over the pieces. Every
// change in time runs through the world's tweens.
class MoveMarks : public engine::Component {
public:
    // Drawing orders: on the board (the board's own sprite draws first), over the markers (made
    // after them) and under the pieces, and over the pieces.
    static constexpr int kOnBoardOrder = -1;
    static constexpr int kOverMarkersOrder = 0;
    static constexpr int kOverPiecesOrder = 1;
    // How long a captured piece's mark takes to fade; a little longer than the shrinking.
    static constexpr float kCaptureMarkSeconds = 0.6F;
    // One rise and fall of a pulsing piece, and one dip and return of a flashing one.
    static constexpr float kPulseSeconds = 0.3F;
    static constexpr float kFlashSeconds = 0.24F;

    static constexpr engine::Color kLastMoveColour = engine::Color::FromBytes(255, 226, 128);
    static constexpr engine::Color kRouteColour = engine::Color::FromBytes(96, 214, 240);
    static constexpr engine::Color kCaptureColour = engine::Color::FromBytes(236, 72, 56);
    static constexpr engine::Color kSuggestionColour = engine::Color::FromBytes(196, 120, 255);

    // The last sequence: its start and end cells, and for a capture the path through its landing
    // cells. Replaces what was shown.
    void ShowLastMove(const MoveSequence& sequence);
    void ClearLastMove();
    bool LastMoveShown() const { return lastMoveShown_; }

    // A suggested sequence in a colour of its own: a ring over the piece that moves, its end cell
    // lit and its whole path traced over the cell markers. Replaces what was suggested before.
    void ShowSuggestion(const MoveSequence& sequence);
    void ClearSuggestion();
    bool SuggestionShown() const { return suggestionShown_; }

    // A mark on `cell` that fades while the piece there shrinks away, starting `delay` seconds
    // from now.
    void MarkCaptured(Position cell, float delay);

    // The routes of the selected piece: each capture route's path and a ring on every piece it
    // takes. Replaces what was shown; an empty list clears.
    void ShowRoutes(const std::vector<MoveSequence>& routes);
    void ClearRoutes();
    // The cells ringed now (each once).
    const std::vector<Position>& RingedCells() const { return ringed_; }

    // The piece grows a little and back, twice; it ends at its own size.
    void Pulse(engine::SceneObject& piece);
    // The piece dims and comes back, twice; it ends fully shown.
    void Flash(engine::SceneObject& piece);
    // Stops a pulse or a flash of the piece at once, leaving it at its own size, fully shown.
    void Settle(engine::SceneObject& piece);

private:
    struct Pool {
        std::vector<engine::Handle<engine::SceneObject>> objects;
        std::size_t used = 0;
    };

    engine::SceneObject& Take(Pool& pool, int order);
    static void HideUnused(Pool& pool);
    static void HideAll(Pool& pool);
    engine::Vec3 CellCentre(Position cell) const;
    // Dots along every step of `sequence` and a larger one on each landing cell before the last.
    void TracePath(Pool& pool, const MoveSequence& sequence, engine::Color colour, int order);

    Pool lastMove_;
    Pool suggestion_;
    Pool routes_;
    Pool captures_;
    std::vector<Position> ringed_;
    bool lastMoveShown_ = false;
    bool suggestionShown_ = false;
};

// The last sequence of `logic`'s history with its landing cells, found among the sequences that
// were legal before it; only its two ends when none matches (rules changed since, or a stored
// history that does not fit). None when the history is empty or does not fit the board.
std::optional<MoveSequence> LastPlayedSequence(const CheckersLogic& logic);

}  // namespace draughts
