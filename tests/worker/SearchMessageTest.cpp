/*
 * Round-trip and refusal tests for the messages that carry a search job and its answer. Games
 * played by random legal moves are encoded, decoded and compared field by field, then encoded
 * bytes are cut, lengthened or altered and the decoder must return an empty optional. The last
 * test covers how a move sequence maps to its index in the legal list.
 */
#include "rules/RuleSetOfBits.h"
#include "worker/SearchMessage.h"

#include <random>

#include <gtest/gtest.h>

namespace draughts::worker {
namespace {

using Role = CheckersLogic::Role;
using draughts::testing::RuleSetOfBits;

// A game of `plies` random legal sequences from the opening (captures and crownings included).
CheckersLogic PlayedGame(int size, const RuleSet& rules, int plies, unsigned seed, Role& side) {
    // Each seed repeats the same game. On return, side holds the player to move next: 21 full
    // plies from RED leave BLACK, and a game that ends early leaves the side that has no moves.
    CheckersLogic logic(size, rules);
    std::mt19937 random(seed);
    side = Role::RED;
    for (int ply = 0; ply < plies; ++ply) {
        const auto moves = logic.GetLegalMoves(side);
        if (!moves) {
            break;
        }
        logic.MakeMoveSeq((*moves)[random() % moves->size()]);
        side = side == Role::RED ? Role::BLACK : Role::RED;
    }
    return logic;
}

TEST(SearchMessage, ARequestCarriesThePositionTheRulesTheHistoryTheSideAndTheBudget) {
    for (const int size : {6, 8, 10}) {
        // Six rule flags give 64 combinations. The same number also sets the seed and the length,
        // 20 to 83 plies, so positions and the side to move vary too.
        for (int bits = 0; bits < 64; ++bits) {
            SCOPED_TRACE("size " + std::to_string(size) + " flags " + std::to_string(bits));
            Role side = Role::RED;
            const CheckersLogic game =
                PlayedGame(size, RuleSetOfBits(bits), 20 + bits, static_cast<unsigned>(bits), side);
            const auto request = DecodeRequest(EncodeRequest(game, side, 500 + bits));
            // ASSERT, not EXPECT, because the lines below dereference the optional.
            ASSERT_TRUE(request.has_value());
            const CheckersLogic& copy = *request->position;
            EXPECT_EQ(request->side, side);
            EXPECT_EQ(request->thinkMs, 500 + bits);
            EXPECT_EQ(copy.BoardSize(), size);
            EXPECT_EQ(copy.rules, game.rules);
            EXPECT_EQ(copy.RedPieces(), game.RedPieces());
            EXPECT_EQ(copy.BlackPieces(), game.BlackPieces());
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    EXPECT_EQ(copy.PieceAt(x, y), game.PieceAt(x, y)) << x << "," << y;
                }
            }
            ASSERT_TRUE(copy.histories);
            // Compares the contents behind the pointers, since the decoded game holds its own
            // history.
            EXPECT_EQ(*copy.histories, *game.histories);
            EXPECT_EQ(copy.GetLegalMoves(side), game.GetLegalMoves(side));
        }
    }
}

TEST(SearchMessage, AnyCutOrChangedRequestIsRefusedWithoutACrash) {
    Role side = Role::RED;
    const CheckersLogic game = PlayedGame(8, RuleSet(), 30, 7, side);
    const std::vector<char> bytes = EncodeRequest(game, side, 1000);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(DecodeRequest(std::span(bytes.data(), length)).has_value()) << length;
    }
    std::vector<char> longer = bytes;
    // One spare byte must also be refused, so the decoder has to account for the exact length.
    longer.push_back(0);
    EXPECT_FALSE(DecodeRequest(longer).has_value());
    struct Change {
        const char* what;
        std::size_t at;
        char value;
    };
    // Offsets follow the encoded layout: tag at 0, board size at 1, rule flags at 2, side at 3,
    // cells from 8. The value 64 is bit 6, just past the six flags in bits 0 to 5.
    const Change changes[] = {
        {"another tag", 0, 'A'},       {"a board of 7", 1, 7}, {"a board of 40", 1, 40},
        {"a seventh flag", 2, 64},     {"no side", 3, 0},      {"a king as the side", 3, 3},
        {"a cell of role 9", 8 + 1, 9}};
    for (const Change& c : changes) {
        // A fresh copy each time, so that a refusal comes from one changed byte alone.
        std::vector<char> changed = bytes;
        changed[c.at] = c.value;
        EXPECT_FALSE(DecodeRequest(changed).has_value()) << c.what;
    }
}

TEST(SearchMessage, AReplyReadsBackAndADamagedOneIsRefused) {
    // The negative score checks the sign, and the node count is too large for 32 bits.
    const SearchReply reply{3, 12, -250, 123456789012ULL};
    const std::vector<char> bytes = EncodeReply(reply);
    const auto read = DecodeReply(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->moveIndex, 3);
    EXPECT_EQ(read->depth, 12);
    EXPECT_EQ(read->score, -250);
    EXPECT_EQ(read->nodes, 123456789012ULL);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(DecodeReply(std::span(bytes.data(), length)).has_value()) << length;
    }
    EXPECT_FALSE(DecodeReply(EncodeRequest(CheckersLogic(8, RuleSet()), Role::RED, 1)));
}

TEST(SearchMessage, ALegalSequenceIsFoundByItsIndexAndAnyOtherIsNot) {
    const CheckersLogic opening(8, RuleSet());
    const auto legal = opening.GetLegalMoves(Role::RED);
    ASSERT_TRUE(legal.has_value());
    for (std::size_t i = 0; i < legal->size(); ++i) {
        EXPECT_EQ(IndexOfLegal(opening, Role::RED, (*legal)[i]), static_cast<std::int32_t>(i));
    }
    // A corner-to-corner jump and an empty sequence are both absent from the list, which gives -1.
    EXPECT_EQ(IndexOfLegal(opening, Role::RED, MoveSequence{CheckersMove(0, 0, 7, 7)}), -1);
    EXPECT_EQ(IndexOfLegal(opening, Role::RED, MoveSequence{}), -1);
}

}  // namespace
}  // namespace draughts::worker
