#pragma once

// The search of MasterEngine on the bit layout, for one board size: what a MasterEngine keeps
// between searches (SearchState) and the entry point of one search.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/MasterEngine.h"
#include "ai/MasterTable.h"
#include "rules/BitboardMoves.h"
#include "rules/CheckersLogic.h"

namespace draughts::master {

// What a MasterEngine learns from one search for the next ones of the same game.
class SearchState {
public:
    explicit SearchState(std::size_t tableBytes) : table(tableBytes) {}

    void Clear() {
        table.Clear();
        for (auto& side : history) {
            for (auto& from : side) {
                from.fill(0);
            }
        }
    }

    TranspositionTable table;
    // How often a quiet move closed a window, weighted by depth: [RED][from][to].
    std::array<std::array<std::array<std::int32_t, 64>, 64>, 2> history{};
};

// The Zobrist key of a position with its side to move, rules and board size.
template <int N>
std::uint64_t KeyOf(const bitboard::Board& board, bool red, const RuleSet& rules);

// Whether RED (`red`) or BLACK can capture anything on `board` under `rules`: whether the
// sequences of the position include a capture.
template <int N>
bool HasCapture(const bitboard::Board& board, bool red, const RuleSet& rules);

// The keys of the positions before the current one that the game may still repeat: walking
// back through the history of `logic` over moves of kings that capture nothing, oldest first.
template <int N>
std::vector<std::uint64_t> EarlierKeys(const CheckersLogic& logic, const bitboard::Board& board,
                                       bool red);

// One search of `board` for RED (`red`) or BLACK.
template <int N>
MasterResult SearchBoard(SearchState& state, const bitboard::Board& board, bool red,
                         const RuleSet& rules, const std::vector<std::uint64_t>& earlier,
                         const MasterLimits& limits);

}  // namespace draughts::master
