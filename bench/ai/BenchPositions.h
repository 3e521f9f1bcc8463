#pragma once

// The positions the computer's search is timed on: the opening, the most crowded middle game and
// positions full of kings or capture chains, on every board size. Shared by ai_bench and the
// browser build's measure of the longest frame a search without threads causes.

#include <string>
#include <vector>

#include "ai/TestPositions.h"

namespace draughts::benchpositions {

using testing::Diagram;
using Role = CheckersLogic::Role;

struct BenchPosition {
    std::string name;
    CheckersLogic logic;
    Role side;
};

inline RuleSet International() {
    return testing::RuleVariety()[1];
}
inline RuleSet American() {
    return testing::RuleVariety()[0];
}

inline RuleSet OptionalCapture() {
    RuleSet rules;
    rules.captureMandatory = false;
    rules.kingCapturePriority = false;
    return rules;
}

// The crowded middle game: the position with the most legal sequences among those reached by
// random play from the opening, with the side to move.
inline BenchPosition CrowdedMiddleGame(int size, const RuleSet& rules, const std::string& name) {
    auto positions = testing::RandomPlayedPositions(size, rules, 200, 3 * size, 1234);
    std::size_t best = 0;
    std::size_t bestCount = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto moves = positions[i].logic.GetLegalMoves(positions[i].sideToMove);
        if (moves && moves->size() > bestCount) {
            bestCount = moves->size();
            best = i;
        }
    }
    return {name, std::move(positions[best].logic), positions[best].sideToMove};
}

inline std::vector<BenchPosition> MakePositions() {
    std::vector<BenchPosition> positions;
    for (int size : {6, 8, 10}) {
        const std::string tag = std::to_string(size) + "x" + std::to_string(size);
        positions.push_back({"opening/" + tag, CheckersLogic(size, RuleSet{}), Role::RED});
        positions.push_back(CrowdedMiddleGame(size, RuleSet{}, "middle/" + tag));
        positions.push_back(CrowdedMiddleGame(size, OptionalCapture(), "middle-optional/" + tag));
    }
    // Six flying kings a side with captures on offer and capturing optional: the widest tree.
    positions.push_back(
        {"kings/10x10",
         Diagram({"..........", "...B.....B", "..........", ".B...B....", "..r.......",
                  ".....R...B", "....b.....", ".R...R..B.", "..........", "R.....R..R"},
                 OptionalCapture()),
         Role::RED});
    // The slowest of 400 random positions with 6 to 15 kings a side for the search as it was
    // before killer moves: king priority, optional captures, men capture forward only.
    RuleSet priority = OptionalCapture();
    priority.kingCapturePriority = true;
    priority.captureBackward = false;
    positions.push_back(
        {"kings-random/10x10",
         Diagram({".B...B....", "B...R.R...", ".......R..", "B.B.B.R...", ".R...R...B",
                  "..........", "...R.....R", "R.....R...", ".B.R......", "..B.....R."},
                 priority),
         Role::RED});
    positions.push_back({"kings/8x8",
                         Diagram({"........", "...B...B", "........", ".B...B..", "..r.....",
                                  ".....R..", "....b...", ".R...R.."},
                                 OptionalCapture()),
                         Role::RED});
    // A king with a long loop of captures in many orders, maximal capture filtering on.
    positions.push_back(
        {"chains/10x10",
         Diagram({"..........", "..........", "...b.b.b..", "..........", "...b.b.b..",
                  "..........", "...b.b.b..", "..R.......", "..........", "B.B......."},
                 International()),
         Role::RED});
    positions.push_back({"chains-american/8x8",
                         Diagram({"........", "..b.b.b.", "........", "..b.b.b.", "........",
                                  "..b.b...", ".R......", "B......."},
                                 American()),
                         Role::RED});
    return positions;
}

}  // namespace draughts::benchpositions
