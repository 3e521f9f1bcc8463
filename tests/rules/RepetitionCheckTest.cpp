#include "rules/RepetitionCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace draughts {
namespace {

HistoryMove Record(int fromX, int fromY, int toX, int toY) {
    HistoryMove record;
    record.from = Position(fromX, fromY);
    record.to = Position(toX, toY);
    return record;
}

// The moves of the side that moved last, oldest first, with a different move of the other side
// before each of them (the other side's moves never count).
std::vector<HistoryMove> Alternating(const std::vector<HistoryMove>& lastSide) {
    std::vector<HistoryMove> histories;
    int other = 0;
    for (const HistoryMove& move : lastSide) {
        histories.push_back(Record(other % 8, 7, (other + 1) % 8, 6));
        ++other;
        histories.push_back(move);
    }
    return histories;
}

TEST(RepetitionCheck, SevenMovesOnTwoPairsAreARepetition) {
    const HistoryMove a = Record(2, 2, 3, 3);
    const HistoryMove back = Record(3, 3, 2, 2);
    const HistoryMove c = Record(5, 1, 6, 2);
    struct Case {
        std::string name;
        std::vector<HistoryMove> histories;
        bool repeated;
    };
    const std::vector<Case> cases = {
        {"no history", {}, false},
        {"seven moves back and forth", Alternating({a, back, a, back, a, back, a}), true},
        {"one pair seven times", Alternating({a, a, a, a, a, a, a}), true},
        {"six moves are not enough", Alternating({back, a, back, a, back, a}), false},
        {"a third pair at the oldest of seven", Alternating({c, back, a, back, a, back, a}), false},
        {"a third pair in the middle", Alternating({a, back, a, c, a, back, a}), false},
        {"a long game ending in the pattern",
         Alternating({c, c, Record(1, 1, 2, 2), a, back, a, back, a, back, a}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkRepeatMove(c.histories), c.repeated);
    }
}

TEST(RepetitionCheck, OnlyTheSideThatMovedLastCounts) {
    const HistoryMove a = Record(2, 2, 3, 3);
    const HistoryMove back = Record(3, 3, 2, 2);
    auto histories = Alternating({a, back, a, back, a, back, a});
    ASSERT_EQ(histories.size(), 14u);
    // Thirteen records suffice: the other side's oldest move is not needed.
    histories.erase(histories.begin());
    EXPECT_TRUE(checkRepeatMove(histories));
    // One more move of the other side: now the examined side is the one that varied its moves.
    histories.push_back(Record(6, 6, 7, 5));
    EXPECT_FALSE(checkRepeatMove(histories));
}

}  // namespace
}  // namespace draughts
