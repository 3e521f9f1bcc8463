/*
 * Keeps at most one start position waiting, a newer offer replacing the older, until it is taken.
 */
#include "game/StartPosition.h"

#include <utility>

namespace draughts {

namespace {

std::optional<StartPosition>& Waiting() {
    static std::optional<StartPosition> waiting;
    return waiting;
}

}  // namespace

void OfferStartPosition(StartPosition start) {
    Waiting() = std::move(start);
}

std::optional<StartPosition> TakeStartPosition() {
    std::optional<StartPosition> start = std::move(Waiting());
    // A moved-from optional still holds a value, so without this the position could be taken
    // twice.
    Waiting().reset();
    return start;
}

}  // namespace draughts
