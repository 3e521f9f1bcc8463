// The suggested move: the strongest player's choice for the side to move, shown with the route
// marks until the next tap.
#include "engine/core/World.h"
#include "match/CheckerBoard.h"
#include "match/MoveMarks.h"

namespace draughts {

MasterPlayer& CheckerBoard::Master() {
    if (!master_) {
        master_ = std::make_unique<MasterPlayer>();
    }
    return *master_;
}

bool CheckerBoard::RequestSuggestion() {
    if (!CanSuggest() || !logic) {
        return false;
    }
    ClearSuggestion();
    // A search of its own: one dropped half-way writes only into its own record.
    suggestion_ = {std::make_shared<MoveSequence>(), std::make_shared<std::atomic<bool>>(false),
                   std::make_shared<std::atomic<bool>>(false)};
    suggestionPending_ = true;
    Master().Start(*logic, CurrentTurn, MasterPlayer::kSuggestionThinkMs, suggestion_);
    GetWorld().RequestFrame();
    return true;
}

void CheckerBoard::PollSuggestion() {
    if (!suggestionPending_) {
        return;
    }
    if (!suggestion_.done->load(std::memory_order_acquire)) {
        GetWorld().RequestFrame();
        return;
    }
    suggestionPending_ = false;
    shownSuggestion_ = *suggestion_.moves;
    if (shownSuggestion_.empty()) {
        return;
    }
    suggestionUsed_ = true;
    if (MoveMarks* marks = Marks()) {
        marks->ShowSuggestion(shownSuggestion_);
    }
}

void CheckerBoard::ClearSuggestion() {
    if (suggestionPending_ && suggestion_.stop) {
        suggestion_.stop->store(true);
    }
    suggestionPending_ = false;
    if (shownSuggestion_.empty()) {
        return;
    }
    shownSuggestion_.clear();
    if (MoveMarks* marks = Marks()) {
        marks->ClearSuggestion();
    }
}

}  // namespace draughts
