#pragma once

// The evaluation of MasterEngine: a position of the bit layout scored for the side to move, a
// man worth 100. Material first, a king worth what the rules make it (a flying king far more
// than a man, a short king somewhat more), then what decides games between equal material:
// advancement (worth more as the board empties), the centre, the back rank kept while the
// opponent has no king, men with a free run to the crowning row, the mobility of kings, trading
// down when ahead, and endings no side can win (a lone king against a lone king, a lone flying
// king against too few kings).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "rules/Bitboard.h"
#include "rules/RuleSet.h"

namespace draughts::master {

// The number of pieces in `bits`, computed inline: the standard library calls a function for it
// on processors it cannot assume to count bits themselves.
constexpr int Count(bitboard::Bits bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

template <int N>
class Evaluation {
    using G = bitboard::Geometry<N>;
    using Bits = bitboard::Bits;

public:
    static constexpr int kMan = 100;
    // The pieces each side starts with.
    static constexpr int kStartPieces = (N / 2) * (N / 2 - 1);

    explicit Evaluation(const RuleSet& rules) : flying_(rules.flyingKing) {
        king_ = !flying_ ? 150 : rules.flyingKingStopAfterCapture ? 260 : 300;
        for (int square = 0; square < 64; ++square) {
            if ((G::kBoard & bitboard::Bit(square)) == 0) {
                continue;
            }
            const int x = G::X(square);
            const int y = G::Y(square);
            const auto s = static_cast<std::size_t>(square);
            row_[1][s] = y;  // RED's men advance toward higher y
            row_[0][s] = N - 1 - y;
            centre_[s] = (x >= 2 && x <= N - 3 && y >= 2 && y <= N - 3) ? 1 : 0;
            if (x < N / 2) {
                leftWing_ |= bitboard::Bit(square);
            }
            if (x == y) {  // the long diagonal
                diagonal_ |= bitboard::Bit(square);
            }
            for (int other = 0; other < 64; ++other) {
                if ((G::kBoard & bitboard::Bit(other)) == 0) {
                    continue;
                }
                const int dx = G::X(other) - x;
                const int dy = G::Y(other) - y;
                const int ax = dx < 0 ? -dx : dx;
                if (dy > 0 && ax <= dy) {
                    cone_[1][s] |= bitboard::Bit(other);
                }
                if (dy < 0 && ax <= -dy) {
                    cone_[0][s] |= bitboard::Bit(other);
                }
            }
        }
    }

    // The score of `board` for RED (`red`) or BLACK to move.
    int Evaluate(const bitboard::Board& board, bool red) const {
        const int redPieces = Count(board.red);
        const int blackPieces = Count(board.black);
        const int total = redPieces + blackPieces;
        // 0 at the opening, 256 on an empty board.
        const int phase = 256 - 256 * total / (2 * kStartPieces);
        int score = Side(board, true, phase) - Side(board, false, phase);
        if (total == 2 && (board.kings & (board.red | board.black)) == (board.red | board.black)) {
            return 0;  // a lone king against a lone king
        }
        // Trading down when ahead: the same lead counts for more on an emptier board.
        const int material = Material(board, true) - Material(board, false);
        score += material * phase / 2048;
        // A won ending of short kings is won by closing in on what is left.
        if (!flying_ && total <= 8) {
            if (material >= kMan && (board.black & ~board.kings) == 0) {
                score += Closeness(board.red & board.kings, board.black);
            } else if (material <= -kMan && (board.red & ~board.kings) == 0) {
                score -= Closeness(board.black & board.kings, board.red);
            }
        }
        // A lone flying king holds off a few pieces: three kings cannot catch it on 10x10, two
        // cannot on the smaller boards.
        const Bits lone = redPieces == 1 ? board.red : blackPieces == 1 ? board.black : 0;
        const int others = redPieces == 1 ? blackPieces : redPieces;
        if (flying_ && (lone & board.kings) != 0 && others <= (N == 10 ? 3 : 2)) {
            score /= 8;
        }
        return red ? score : -score;
    }

private:
    // Per hunting king: how near it stands to the nearest of the prey, in king steps.
    int Closeness(Bits hunters, Bits prey) const {
        int score = 0;
        for (Bits rest = hunters; rest != 0;) {
            const int hunter = bitboard::PopSquare(rest);
            int nearest = N;
            for (Bits target = prey; target != 0;) {
                const int square = bitboard::PopSquare(target);
                const int dx = G::X(square) - G::X(hunter);
                const int dy = G::Y(square) - G::Y(hunter);
                const int steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
                nearest = std::min(nearest, steps);
            }
            score += 4 * (N - nearest);
        }
        return score;
    }

    int Material(const bitboard::Board& board, bool red) const {
        const Bits own = red ? board.red : board.black;
        return kMan * Count(own & ~board.kings) + king_ * Count(own & board.kings);
    }

    int Side(const bitboard::Board& board, bool red, int phase) const {
        const std::size_t side = red ? 1 : 0;
        const Bits own = red ? board.red : board.black;
        const Bits opp = red ? board.black : board.red;
        const Bits occupied = board.red | board.black;
        const Bits free = G::kBoard & ~occupied;
        const Bits men = own & ~board.kings;
        const Bits kings = own & board.kings;
        const bool oppHasKing = (opp & board.kings) != 0;
        int score = Material(board, red);
        // Per row of advance: 2 at the opening, up to what a king adds spread over the rows.
        const int endUnit = (king_ - kMan) / (N - 1);
        const int unit = 2 * 256 + (endUnit - 2) * phase;  // in 1/256
        int advance = 0;
        for (Bits rest = men; rest != 0;) {
            const int square = bitboard::PopSquare(rest);
            const auto s = static_cast<std::size_t>(square);
            const int row = row_[side][s];
            advance += row;
            score += 4 * centre_[s];
            // A free run: nothing in the way nor beside it up to the crowning row, and no king
            // to come after it.
            if (!oppHasKing && (cone_[side][s] & occupied) == 0) {
                const int distance = N - 1 - row;
                score += (king_ - kMan) / 2 + 30 - 6 * distance;
            }
        }
        score += advance * unit / 256;
        // Men spread over both wings, while the board is full enough for it to matter.
        if (phase < 160) {
            const int left = Count(men & leftWing_);
            const int right = Count(men) - left;
            score -= 3 * (left > right ? left - right : right - left);
        }
        // The back rank holds off the opponent's crowning while it has no king.
        if (!oppHasKing && phase < 200) {
            const Bits back = red ? G::RowMask(0) : G::RowMask(N - 1);
            score += 8 * Count(men & back);
        }
        for (Bits rest = kings; rest != 0;) {
            const int square = bitboard::PopSquare(rest);
            int reach = 0;
            if (flying_) {
                bitboard::ForEachDirection(
                    [&](auto d) { reach += Count(G::Run(d, square, free)); });
                score += 2 * reach;
            } else {
                bitboard::ForEachDirection([&](auto d) {
                    const int next = G::Next(d, square);
                    reach += (next >= 0 && (free & bitboard::Bit(next)) != 0) ? 1 : 0;
                });
                score += 4 * reach + 3 * centre_[static_cast<std::size_t>(square)];
            }
        }
        if (flying_) {
            score += 10 * Count(kings & diagonal_);
        }
        return score;
    }

    bool flying_;
    int king_ = 0;
    // [BLACK = 0, RED = 1][square]
    std::array<std::array<int, 64>, 2> row_{};
    std::array<int, 64> centre_{};
    std::array<std::array<Bits, 64>, 2> cone_{};
    Bits diagonal_ = 0;
    Bits leftWing_ = 0;
};

}  // namespace draughts::master
