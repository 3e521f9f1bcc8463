#pragma once

namespace draughts {

// The six rule flags handed to a CheckersLogic, with their defaults.
struct RuleSet {
    // Men may also capture toward their own side.
    bool captureBackward = true;
    // Kings move and capture along whole diagonals.
    bool flyingKing = true;
    // A flying king lands only on the cell right behind the piece it captures.
    bool flyingKingStopAfterCapture = false;
    // When capturing is not mandatory and a king can capture, men's captures are not offered.
    bool kingCapturePriority = true;
    // When any capture exists, non-capturing moves are not offered.
    bool captureMandatory = true;
    // Only the capture sequences that take the most pieces are offered.
    bool captureMandatoryMaxMen = false;

    friend bool operator==(const RuleSet&, const RuleSet&) = default;
};

}  // namespace draughts
