#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ai/HeuristicCalculation.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// The sequence and score that MinimaxAgents::alphaBeta finds from the full root window, found
// with far fewer nodes. alphaBeta cuts only when the window is crossed strictly and tries the
// moves in list order, so wherever many sequences score alike (quiet king manoeuvres) it visits
// nearly the whole tree. Both searches compute the exact minimax value of the root and play the
// first root sequence in GetLegalMoves order that reaches it; below the root the order of
// trials and the cut-offs do not change that value. So this one is free to cut as soon as the
// window closes, to try first the sequence that was best in an earlier visit or that closed a
// window in a neighbouring position, and to keep the
// bounds of every position it has searched (keyed by every cell, both counters, the side to move
// and the plies left, so no two different positions share an entry).
class SequenceSearch {
public:
    struct Result {
        MoveSequence sequence;  // empty when the root is already a leaf
        float score;
    };

    // `withTable` false searches without the table (slower, same results): a reference for tests.
    explicit SequenceSearch(const HeuristicCalculation& heuristic, bool withTable = true)
        : heuristic_(heuristic), withTable_(withTable) {}

    // Searches `plies` plies for `side` on `logic`, which is played on and restored.
    Result Run(CheckersLogic& logic, Role side, int plies);

private:
    // Three bits a cell, 21 cells a word: five words for the cells of up to a 10 x 10 grid, one
    // for the counters, the side, the plies left and the size.
    static constexpr std::size_t kKeyCells = 105;
    using Key = std::array<std::uint64_t, 6>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        float lower;
        float upper;
        std::uint32_t bestIndex;
    };

    Result SearchRoot(CheckersLogic& logic, Role side, const std::vector<MoveSequence>& moves,
                      int plies);
    float Search(CheckersLogic& logic, Role side, int pliesLeft, float alpha, float beta);
    float Evaluate(const CheckersLogic& logic, Role side) const;
    static Key MakeKey(const CheckersLogic& logic, Role side, int pliesLeft);

    HeuristicCalculation heuristic_;
    std::unordered_map<Key, Entry, KeyHash> table_;
    // The best sequence found for a position at any number of plies left: the first to try when
    // the table has nothing for the plies asked.
    std::unordered_map<Key, std::uint32_t, KeyHash> hints_;
    // By plies left.
    std::array<MoveSequence, 8> killers_;
    bool withTable_;
    bool useTable_ = true;
};

}  // namespace draughts
