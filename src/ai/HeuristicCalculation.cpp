/*
 * Scores a position by material for the search, always from Red's point of view: positive is good
 * for Red, negative for Black, whoever is to move. evaluateBoard picks the evaluation for the side
 * to move, which first asks the rules whether that side has lost and otherwise divides the
 * material balance by that side's piece count. evaluateGoingOn gives the same quotient without
 * asking. The methods are const and share only the weights set in the constructor.
 */
#include "ai/HeuristicCalculation.h"

#include <cstddef>

namespace draughts {

HeuristicCalculation::HeuristicCalculation()
    : POINT_WON(100000),
      POINT_KING(2000),
      POINT_NORMAL(1000),
      POINT_CENTRAL_PIECE(100),
      POINT_END_PIECE(50),
      POINT_DEFENCE(50),
      POINT_ATTACK_NORMAL(30),
      POINT_ATTACK_KING(60) {}

float HeuristicCalculation::evaluateBoard(const CheckersLogic& logic, Role currentTurn) const {
    switch (currentTurn) {
        case Role::BLACK:
            return evaluateForBlack(logic);
        case Role::RED:
            return evaluateForRed(logic);
        default:
            return 0.0f;
    }
}

// Skips the end-of-game test, so it suits positions known to be still in play. The side counted
// must have at least one piece, as its count is the divisor.
float HeuristicCalculation::evaluateGoingOn(const CheckersLogic& logic, Role currentTurn) const {
    const std::int32_t count = currentTurn == Role::RED ? logic.redCount : logic.blackCount;
    return countMaterial(logic) / static_cast<float>(count);
}

float HeuristicCalculation::evaluateForRed(const CheckersLogic& logic) const {
    if (logic.CheckEndGameGetWinner(Role::RED) == Role::BLACK) {
        return static_cast<float>(0 - POINT_WON);
    }
    // The divisor makes the score depend on whose turn it is: with ten red men against eight
    // black, this gives 2000 / 10 = 200, while evaluateForBlack gives 2000 / 8 = 250.
    return countMaterial(logic) / static_cast<float>(logic.redCount);
}

float HeuristicCalculation::evaluateForBlack(const CheckersLogic& logic) const {
    if (logic.CheckEndGameGetWinner(Role::BLACK) == Role::RED) {
        // Positive although Black is the side to move, because a loss for Black is a win for Red.
        return static_cast<float>(POINT_WON);
    }
    return countMaterial(logic) / static_cast<float>(logic.blackCount);
}

float HeuristicCalculation::countMaterial(const CheckersLogic& logic) const {
    float material = 0.0f;
    const int size = logic.boardSize;
    // The cells straight from the grid when it holds the whole board (the search counts material
    // at every leaf); otherwise through PieceAt, which reports the cell outside the grid.
    const bool inside = size <= logic.Board.Width() && size <= logic.Board.Height();
    const Role* cells = logic.Board.Data();
    const auto height = static_cast<std::size_t>(logic.Board.Height());
    for (int x = 0; x < size; ++x) {
        // Visits only squares where x and y are both even or both odd: column 0 starts at y = 0,
        // column 1 at y = 1.
        for (int y = x % 2; y < size; y += 2) {
            const Role piece =
                inside ? cells[static_cast<std::size_t>(x) * height + static_cast<std::size_t>(y)]
                       : logic.PieceAt(x, y);
            switch (piece) {
                case Role::RED:
                    material += static_cast<float>(POINT_NORMAL);
                    break;
                case Role::KING_RED:
                    material += static_cast<float>(POINT_KING);
                    break;
                case Role::BLACK:
                    material -= static_cast<float>(POINT_NORMAL);
                    break;
                case Role::KING_BLACK:
                    material -= static_cast<float>(POINT_KING);
                    break;
                default:
                    break;
            }
        }
    }
    return material;
}

}  // namespace draughts
