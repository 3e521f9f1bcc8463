#pragma once

// The two kinds of position SequenceSearch plays on, with one interface: the bit layout of the
// rules engine (fast, no allocation per position) and the CheckersLogic itself (for the positions
// the bit layout does not hold). Both answer exactly as the public operations and
// HeuristicCalculation answer on the same position.
//
// Interface: Generate(side) lists the sequences of the position at the top as a List, which the
// caller releases when done (lists nest like the positions); Play(list, i) plays one of them and
// Undo() takes it back; Winner, HasFreeStep, EvaluateBoard and EvaluateGoingOn answer as
// CheckEndGameGetWinner, a free-step test and HeuristicCalculation do; a Killer keeps a sequence
// of another position to look for again.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ai/HeuristicCalculation.h"
#include "rules/BitboardLogic.h"
#include "rules/CheckersLogic.h"

namespace draughts::search {

using Role = CheckersLogic::Role;

struct List {
    std::size_t begin;
    std::size_t count;
};

template <int N>
class BitboardTree {
public:
    struct Killer {
        bitboard::Move move;
        std::array<bitboard::Step, 64> steps;
        bool set = false;
    };

    BitboardTree(const CheckersLogic& logic, const bitboard::Board& board,
                 const HeuristicCalculation& heuristic)
        : heuristic_(heuristic), rules_(logic.rules) {
        nodes_.reserve(16);
        const auto count = [](bitboard::Bits bits) { return std::int64_t{std::popcount(bits)}; };
        const std::int64_t men =
            count(board.red & ~board.kings) - count(board.black & ~board.kings);
        const std::int64_t kings =
            count(board.red & board.kings) - count(board.black & board.kings);
        nodes_.push_back({board, logic.redCount, logic.blackCount,
                          men * heuristic.POINT_NORMAL + kings * heuristic.POINT_KING});
    }

    std::int32_t RedCount() const { return nodes_.back().red; }
    std::int32_t BlackCount() const { return nodes_.back().black; }
    bool CaptureMandatory() const { return rules_.captureMandatory; }

    // For RED or BLACK only.
    bool HasFreeStep(Role side) const {
        return bitboard::HasFreeStep<N>(nodes_.back().board, side == Role::RED);
    }

    Role Winner(Role side) const {
        const Node& node = nodes_.back();
        if (node.red <= 0) {
            return Role::BLACK;
        }
        if (node.black <= 0) {
            return Role::RED;
        }
        if ((side == Role::RED || side == Role::BLACK) &&
            bitboard::HasLegalMove<N>(node.board, side == Role::RED, rules_)) {
            return Role::NONE;
        }
        return Opponent(side);
    }

    float EvaluateBoard(Role side) const {
        if (side == Role::RED) {
            return Winner(Role::RED) == Role::BLACK ? static_cast<float>(0 - heuristic_.POINT_WON)
                                                    : EvaluateGoingOn(Role::RED);
        }
        if (side == Role::BLACK) {
            return Winner(Role::BLACK) == Role::RED ? static_cast<float>(heuristic_.POINT_WON)
                                                    : EvaluateGoingOn(Role::BLACK);
        }
        return 0.0f;
    }

    // The material over the piece count of `side`, as HeuristicCalculation counts it: whole
    // numbers far below 2^24, so the sum in any order is the float the cell-by-cell count gives.
    float EvaluateGoingOn(Role side) const {
        const Node& node = nodes_.back();
        return static_cast<float>(node.material) /
               static_cast<float>(side == Role::RED ? node.red : node.black);
    }

    List Generate(Role side) {
        marks_.push_back(stack_.Top());
        const std::size_t begin = stack_.moves.size();
        if (side != Role::RED && side != Role::BLACK) {
            return {begin, 0};
        }
        return {begin,
                bitboard::Generate<N>(nodes_.back().board, side == Role::RED, rules_, stack_)};
    }
    void Release(const List&) {
        stack_.CutBack(marks_.back());
        marks_.pop_back();
    }

    void Play(const List& list, std::size_t i, Role side) {
        const bitboard::Move move = stack_.moves[list.begin + i];
        const Node& node = nodes_.back();
        const bool red = side == Role::RED;
        Node next{bitboard::Play<N>(node.board, red, move), node.red, node.black, node.material};
        // Material changes by what is taken and by a crowning, each in the mover's favour.
        std::int64_t gain = 0;
        if (move.captured != 0) {
            const auto taken = static_cast<std::uint32_t>(std::popcount(move.captured));
            const auto kings = std::int64_t{std::popcount(move.captured & node.board.kings)};
            std::int32_t& count = red ? next.black : next.red;
            count = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) - taken);
            gain += (taken - kings) * heuristic_.POINT_NORMAL + kings * heuristic_.POINT_KING;
        }
        if ((node.board.kings & bitboard::Bit(move.from)) == 0 &&
            (next.board.kings & bitboard::Bit(move.to)) != 0) {
            gain += heuristic_.POINT_KING - heuristic_.POINT_NORMAL;
        }
        next.material += red ? gain : -gain;
        nodes_.push_back(next);
    }
    void Undo() { nodes_.pop_back(); }

    MoveSequence Sequence(const List& list, std::size_t i) const {
        return bitboard::SequenceOf(N, stack_, stack_.moves[list.begin + i]);
    }

    // The index in `list` of the killer's sequence, or list.count.
    std::size_t Find(const List& list, const Killer& killer) const {
        if (!killer.set) {
            return list.count;
        }
        for (std::size_t i = 0; i < list.count; ++i) {
            const bitboard::Move& move = stack_.moves[list.begin + i];
            if (move.from == killer.move.from && move.to == killer.move.to &&
                move.length == killer.move.length && move.captured == killer.move.captured &&
                (!move.IsCapture() || std::memcmp(stack_.StepsOf(move), killer.steps.data(),
                                                  sizeof(bitboard::Step) * move.length) == 0)) {
                return i;
            }
        }
        return list.count;
    }
    void Remember(const List& list, std::size_t i, Killer& killer) const {
        killer.move = stack_.moves[list.begin + i];
        if (killer.move.IsCapture()) {
            std::copy_n(stack_.StepsOf(killer.move), killer.move.length, killer.steps.begin());
        }
        killer.set = true;
    }

private:
    struct Node {
        bitboard::Board board;
        std::int32_t red;
        std::int32_t black;
        // POINT_NORMAL and POINT_KING for each man and king, RED's added and BLACK's taken off.
        std::int64_t material;
    };

    const HeuristicCalculation& heuristic_;
    const RuleSet rules_;
    std::vector<Node> nodes_;
    std::vector<bitboard::MoveStack::Mark> marks_;
    bitboard::MoveStack stack_;
};

class LogicTree {
public:
    using Killer = MoveSequence;

    LogicTree(CheckersLogic& logic, const HeuristicCalculation& heuristic)
        : logic_(logic), heuristic_(heuristic) {}

    std::int32_t RedCount() const { return logic_.redCount; }
    std::int32_t BlackCount() const { return logic_.blackCount; }
    bool CaptureMandatory() const { return logic_.rules.captureMandatory; }

    // Whether some piece of `side` (RED or BLACK) can step to an empty neighbouring cell.
    bool HasFreeStep(Role side) const {
        const Role king = side == Role::RED ? Role::KING_RED : Role::KING_BLACK;
        const int forward = side == Role::RED ? 1 : -1;
        const int size = logic_.boardSize;
        const auto empty = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < size && y < size && logic_.PieceAt(x, y) == Role::NONE;
        };
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                const Role piece = logic_.PieceAt(x, y);
                if (piece == side) {
                    if (empty(x + 1, y + forward) || empty(x - 1, y + forward)) {
                        return true;
                    }
                } else if (piece == king) {
                    if (empty(x + 1, y + 1) || empty(x - 1, y + 1) || empty(x + 1, y - 1) ||
                        empty(x - 1, y - 1)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    Role Winner(Role side) const { return logic_.CheckEndGameGetWinner(side); }
    float EvaluateBoard(Role side) const { return heuristic_.evaluateBoard(logic_, side); }
    float EvaluateGoingOn(Role side) const { return heuristic_.evaluateGoingOn(logic_, side); }

    List Generate(Role side) {
        lists_.push_back(logic_.GetLegalMoves(side).value_or(std::vector<MoveSequence>{}));
        return {lists_.size() - 1, lists_.back().size()};
    }
    void Release(const List&) { lists_.pop_back(); }

    void Play(const List& list, std::size_t i, Role) { logic_.MakeMoveSeq(lists_[list.begin][i]); }
    void Undo() { logic_.Undo(1); }

    MoveSequence Sequence(const List& list, std::size_t i) const { return lists_[list.begin][i]; }

    std::size_t Find(const List& list, const Killer& killer) const {
        if (killer.empty()) {
            return list.count;
        }
        const auto& moves = lists_[list.begin];
        return static_cast<std::size_t>(std::find(moves.begin(), moves.end(), killer) -
                                        moves.begin());
    }
    void Remember(const List& list, std::size_t i, Killer& killer) const {
        killer = lists_[list.begin][i];
    }

private:
    CheckersLogic& logic_;
    const HeuristicCalculation& heuristic_;
    std::vector<std::vector<MoveSequence>> lists_;
};

}  // namespace draughts::search
