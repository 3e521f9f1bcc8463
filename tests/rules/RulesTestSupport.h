/*
 * Builds small positions and turns moves into readable text for the rules tests. WithPieces starts
 * from the bare board that Empty returns, places the listed pieces and keeps the piece counters in
 * step. The Describe overloads build on one another, from step to sequence to list, and the
 * PrintTo functions use them or RoleName for failure messages.
 */
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "rules/CheckersLogic.h"

namespace rulestest {

using draughts::CheckersLogic;
using draughts::CheckersMove;
using draughts::LegalMoveList;
using draughts::MoveSequence;
using draughts::Position;
using draughts::Role;
using draughts::RuleSet;

struct Piece {
    int x;
    int y;
    Role role;
};

// An instance of the given size with only `pieces` on the board and the counters matching.
inline CheckersLogic Empty(int size, const RuleSet& rules = RuleSet{}) {
    CheckersLogic logic(size, rules);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            logic.SetPieceAt(x, y, Role::NONE);
        }
    }
    logic.redCount = 0;
    logic.blackCount = 0;
    return logic;
}

inline CheckersLogic WithPieces(int size, std::initializer_list<Piece> pieces,
                                const RuleSet& rules = RuleSet{}) {
    CheckersLogic logic = Empty(size, rules);
    // Kings count for their side through SideOf. Whatever is not RED's is counted as black, so the
    // list must not contain Role::NONE, nor the same cell twice.
    for (const Piece& piece : pieces) {
        logic.SetPieceAt(piece.x, piece.y, piece.role);
        if (draughts::SideOf(piece.role) == Role::RED) {
            ++logic.redCount;
        } else {
            ++logic.blackCount;
        }
    }
    return logic;
}

// "(2,2)-(4,4)x(3,3)" for a capture, "(0,2)-(1,3)" for a quiet step; steps joined by " ".
inline std::string Describe(const CheckersMove& m) {
    auto cell = [](Position p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    };
    std::string text = cell(m.from) + "-" + cell(m.to);
    if (m.IsJump()) {
        text += "x" + cell(m.killedPieces);
    }
    return text;
}

inline std::string Describe(const MoveSequence& sequence) {
    std::string text;
    for (const CheckersMove& m : sequence) {
        if (!text.empty()) {
            text += " ";
        }
        text += Describe(m);
    }
    return text;
}

inline std::vector<std::string> Describe(const LegalMoveList& moves) {
    std::vector<std::string> lines;
    // A null list, which stands for no legal move, gives an empty result.
    if (moves) {
        for (const MoveSequence& s : *moves) {
            lines.push_back(Describe(s));
        }
    }
    return lines;
}

}  // namespace rulestest

namespace draughts {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the types they print.
inline void PrintTo(Role role, std::ostream* os) {
    *os << RoleName(role);
}
inline void PrintTo(const Position& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << ")";
}
inline void PrintTo(const CheckersMove& m, std::ostream* os) {
    *os << rulestest::Describe(m);
}
}  // namespace draughts
