// Looking back at a move: an earlier position of the game on the board, the game itself left as
// it is until the player returns to it.
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "match/CheckerBoard.h"
#include "match/MoveMarks.h"

namespace draughts {

bool CheckerBoard::ShowPositionAfter(std::size_t plies) {
    if (moving_ || !logic || !logic->histories || plies > logic->histories->size()) {
        return false;
    }
    // Taken back on a copy with a history of its own, so that the game's records stay whole.
    CheckersLogic position = logic->Clone();
    position.histories = std::make_shared<CheckersLogic::HistoryList>(*logic->histories);
    try {
        position.Undo(static_cast<std::int32_t>(logic->histories->size() - plies));
    } catch (const std::exception& error) {
        engine::Log::Warning("the position after move " + std::to_string(plies) +
                             " cannot be shown: " + error.what());
        return false;
    }
    ClearSuggestion();
    clearErrorsHint();
    SetMarkersShown(false);
    if (MoveMarks* marks = Marks()) {
        marks->ClearRoutes();
        marks->ShowLastMove(LastPlayedSequence(position).value_or(MoveSequence()));
    }
    PlacePieces(position);
    viewedPlies_ = plies;
    GetWorld().RequestFrame();
    return true;
}

void CheckerBoard::ReturnToGame() {
    if (!viewedPlies_) {
        return;
    }
    viewedPlies_.reset();
    RefreshBoardAfterUndo();
    ShowLastSequence(lastSequence_);
    if (acceptingTaps_) {
        if (selectedPieceIndex != Position()) {
            ShowRemainingRoutes();
        } else {
            ShowHintsLegalsMove();
        }
    }
    // The computer's move that waited for the view, if any, is looked for in the next frame.
    GetWorld().RequestFrame();
}

}  // namespace draughts
