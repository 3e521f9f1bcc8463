/*
 * Walks the move history back from its newest record in steps of two, so that one side's moves are
 * looked at, and answers whether they keep going over the same two from-to pairs.
 */
#include "rules/RepetitionCheck.h"

#include <cstddef>

namespace draughts {

namespace {

bool SameFromTo(const HistoryMove& a, const HistoryMove& b) {
    return a.from == b.from && a.to == b.to;
}

}  // namespace

bool checkRepeatMove(const std::vector<HistoryMove>& histories) {
    if (histories.empty()) {
        return false;
    }
    int repeatCount = 0;
    const HistoryMove* first = nullptr;
    const HistoryMove* second = nullptr;
    // Indices as signed values: the walk steps two back from the newest record while i >= 0.
    for (auto i = static_cast<std::ptrdiff_t>(histories.size()) - 1; i >= 0; i -= 2) {
        const HistoryMove& record = histories[static_cast<std::size_t>(i)];
        if (first == nullptr) {
            first = &record;
        } else if (second == nullptr) {
            second = &record;
        } else if (SameFromTo(record, *first) || SameFromTo(record, *second)) {
            ++repeatCount;
        } else {
            return false;
        }
        // With 13 records the walk takes indices 12 and 10 as the two references, then 8, 6, 4, 2
        // and 0; the match at index 0 is the fifth and ends it.
        if (repeatCount > 4) {
            return true;
        }
    }
    return false;
}

}  // namespace draughts
