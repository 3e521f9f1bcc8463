#pragma once

#include <vector>

#include "rules/CheckersLogic.h"

namespace draughts {

// The repetition test that offers a draw: true when the seven newest moves of the side that moved
// last (every second record counting back from the newest of `histories`, oldest first) use only
// two from-to pairs, its two newest moves, each of the five before them equal to one of those.
// Needs at least 13 records.
bool checkRepeatMove(const std::vector<HistoryMove>& histories);

}  // namespace draughts
