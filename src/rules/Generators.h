#pragma once

// Which of the two move generators serves a position, decided here and nowhere else. The bit
// layout (Bitboard.h, BitboardMoves.h) serves every position it holds: size 6, 8 or 10, every
// cell empty or a man or king on a playable cell. The grid generator (MoveGenerator.h) serves
// the others. The two list the same sequences in the same order. GetLegalMoves goes through
// here, and so do perft and the computer players, which play on the bit layout directly.

#include <type_traits>

#include "rules/BitboardLogic.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// onBitLayout(board, std::integral_constant<int, N>{}) with the bit layout of `logic` when it
// holds the position, onGrid() otherwise; both return the same type. Fails with
// std::out_of_range, as generation does, when boardSize exceeds the grid.
template <typename OnBitLayout, typename OnGrid>
std::invoke_result_t<OnGrid&> WithGenerator(const CheckersLogic& logic, OnBitLayout&& onBitLayout,
                                            OnGrid&& onGrid) {
    const std::optional<bitboard::Board> board = bitboard::BoardOf(logic);
    if (!board) {
        return onGrid();
    }
    std::invoke_result_t<OnGrid&> result{};
    bitboard::WithSize(logic.boardSize, [&](auto size) { result = onBitLayout(*board, size); });
    return result;
}

}  // namespace draughts
