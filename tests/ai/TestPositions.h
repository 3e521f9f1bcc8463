#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "rules/CheckersLogic.h"
#include "rules/RuleSetOfBits.h"

namespace draughts::testing {

using Role = CheckersLogic::Role;

// A position drawn as rows of text, the top row (y = size - 1) first: 'r' RED man, 'R' RED king,
// 'b' BLACK man, 'B' BLACK king, anything else an empty cell. The counters follow the cells.
inline CheckersLogic Diagram(const std::vector<std::string_view>& rows, const RuleSet& rules = {}) {
    const int size = static_cast<int>(rows.size());
    CheckersLogic logic(size, rules);
    logic.redCount = 0;
    logic.blackCount = 0;
    for (int y = 0; y < size; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(size - 1 - y)];
        for (int x = 0; x < size; ++x) {
            Role role = Role::NONE;
            switch (x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : '.') {
                case 'r':
                    role = Role::RED;
                    break;
                case 'R':
                    role = Role::KING_RED;
                    break;
                case 'b':
                    role = Role::BLACK;
                    break;
                case 'B':
                    role = Role::KING_BLACK;
                    break;
                default:
                    break;
            }
            logic.SetPieceAt(x, y, role);
            if (role == Role::RED || role == Role::KING_RED) {
                ++logic.redCount;
            } else if (role == Role::BLACK || role == Role::KING_BLACK) {
                ++logic.blackCount;
            }
        }
    }
    return logic;
}

// The rule sets the tests play under: the two families as a fresh game sets them up (mandatory
// capture of the most pieces, king priority on) and a spread of custom flags.
inline std::vector<RuleSet> RuleVariety() {
    std::vector<RuleSet> sets;
    RuleSet american;
    american.captureBackward = false;
    american.flyingKing = false;
    american.flyingKingStopAfterCapture = false;
    american.kingCapturePriority = true;
    american.captureMandatory = true;
    american.captureMandatoryMaxMen = true;
    sets.push_back(american);
    RuleSet international;
    international.captureBackward = true;
    international.flyingKing = true;
    international.flyingKingStopAfterCapture = false;
    international.kingCapturePriority = true;
    international.captureMandatory = true;
    international.captureMandatoryMaxMen = true;
    sets.push_back(international);
    for (int bits : {0b000000, 0b111111, 0b010110, 0b101001, 0b110010, 0b011101}) {
        sets.push_back(RuleSetOfBits(bits));
    }
    return sets;
}

// Positions reached by random play from the opening: `count` of them, each after a random
// number of plies below `maxPlies`, with the side to move. Deterministic for a given seed.
struct PlayedPosition {
    CheckersLogic logic;
    Role sideToMove;
};

inline std::vector<PlayedPosition> RandomPlayedPositions(int boardSize, const RuleSet& rules,
                                                         int count, int maxPlies,
                                                         std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<PlayedPosition> positions;
    while (static_cast<int>(positions.size()) < count) {
        CheckersLogic logic(boardSize, rules);
        Role side = Role::RED;
        const int plies = static_cast<int>(generator() % static_cast<std::uint32_t>(maxPlies));
        bool over = false;
        for (int ply = 0; ply < plies; ++ply) {
            const auto moves = logic.GetLegalMoves(side);
            if (!moves || logic.CheckEndGameGetWinner(side) != Role::NONE) {
                over = true;
                break;
            }
            logic.MakeMoveSeq((*moves)[generator() % moves->size()]);
            side = Opponent(side);
        }
        if (!over && logic.CheckEndGameGetWinner(side) == Role::NONE) {
            positions.push_back({logic.Clone(), side});
        }
    }
    return positions;
}

}  // namespace draughts::testing
