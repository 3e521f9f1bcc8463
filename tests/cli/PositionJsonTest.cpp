/*
 * Checks the conversion between positions or rules and JSON, in both directions, and the short
 * excerpts that error messages quote from bad input. Reading returns either a value or an error
 * text, so the tests look at the value before they use it. A position that is written, read and
 * written again must come out the same, with its pieces, counts, rules and side to move.
 */
#include "cli/PositionJson.h"

#include <gtest/gtest.h>

namespace {

using draughts::CheckersLogic;
using draughts::Role;
using draughts::RuleSet;
using namespace draughts::cli;

TEST(PositionJson, WritesWhatItReads) {
    CheckersLogic logic(10, RuleSet{false, true, true, false, true, false});
    // A played move gives the position a past, which the JSON does not carry. The check on the
    // histories below relies on this.
    logic.MakeMoveSeq({draughts::CheckersMove(3, 3, 4, 4)});
    logic.SetPieceAt(9, 9, Role::KING_RED);
    logic.SetPieceAt(0, 0, Role::KING_BLACK);
    logic.SetPieceAt(2, 0, Role::NONE);
    // (9,9) a red king in place of a black man, (0,0) a black king in place of a red man, and the
    // red man of (2,0) gone.
    logic.redCount = 19;
    // Each side starts with 20 men on 10x10. RED loses (0,0) and (2,0) and gains (9,9), which
    // leaves 19; BLACK loses (9,9) and gains (0,0), which keeps 20.
    logic.blackCount = 20;

    const auto written = WritePosition(logic, Role::BLACK);
    // Goes through the printed text instead of handing over the object, so that the test covers
    // what a reader of the line would get.
    const auto read = ReadPosition(nlohmann::json::parse(written.dump()));
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->turn, Role::BLACK);
    EXPECT_EQ(read.value->logic.Board, logic.Board);
    EXPECT_EQ(read.value->logic.redCount, 19);
    EXPECT_EQ(read.value->logic.blackCount, 20);
    EXPECT_EQ(read.value->logic.rules, logic.rules);
    EXPECT_TRUE(read.value->logic.histories->empty());
    EXPECT_EQ(WritePosition(read.value->logic, Role::BLACK), written);
}

TEST(PositionJson, KeysInTheDocumentedOrder) {
    const CheckersLogic logic(6, RuleSet{});
    const auto written = WritePosition(logic, Role::RED);
    // A plain nlohmann::json object would give its keys sorted by name, with black first. The
    // expected order therefore also guards the choice of a type that keeps the order of insertion.
    std::vector<std::string> keys;
    for (const auto& item : written.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"size", "rules", "turn", "red", "redKings", "black",
                                              "blackKings"}));
    EXPECT_EQ(
        WriteRules(RuleSet{}).dump(),
        R"({"captureBackward":true,"flyingKing":true,"flyingKingStopAfterCapture":false,)"
        R"("kingCapturePriority":true,"captureMandatory":true,"captureMandatoryMaxMen":false})");
}

TEST(PositionJson, ExtraKeysAreLeftToTheCaller) {
    const char* line = R"({"size":8,"level":2,"red":[[0,0]]})";
    // An unknown key is an error unless the caller names it as its own, as the next call does with
    // level.
    EXPECT_FALSE(ParsePosition(line).value);
    const auto read = ParsePosition(line, {"level"});
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->logic.PieceAt(0, 0), Role::RED);
    EXPECT_EQ(read.value->logic.redCount, 1);
    EXPECT_EQ(read.value->logic.blackCount, 0);
}

// Gives depth pairs of brackets around inner. With nothing inside, the innermost pair is an empty
// list.
std::string Nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// "7,7,...,7": `count` sevens.
std::string Sevens(int count) {
    std::string text = "7";
    for (int i = 1; i < count; ++i) {
        text += ",7";
    }
    return text;
}

TEST(PositionJson, AnExcerptIsShortWhateverTheValue) {
    struct Case {
        std::string json;
        std::string excerpt;
    };
    const std::string e = "\u00e9";  // two bytes of UTF-8
    // Values that fit come back unchanged and without dots. Longer ones are cut at 40 bytes: the
    // bracket and twenty sevens with their commas make 1 + 39 = 40. In the last case the quote, 30
    // letters and four two-byte characters make 39, and a fifth would reach 41, so it is left out.
    const Case cases[] = {
        {"[2,3]", "[2,3]"},
        {R"({"x":[1,null,true],"y":"z"})", R"({"x":[1,null,true],"y":"z"})"},
        {R"([[],{},""])", R"([[],{},""])"},
        {"1e+20", "1e+20"},
        {Nested(100000, "1"), std::string(40, '[') + "..."},
        {"[" + Sevens(50) + "]", "[" + Sevens(20) + "..."},
        {"{\"" + std::string(1000, 'k') + "\":1}", "{\"" + std::string(38, 'k') + "..."},
        // A text is cut on a character boundary, never inside one.
        {"\"" + std::string(30, 'a') + e + e + e + e + e + "\"",
         "\"" + std::string(30, 'a') + e + e + e + e + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 60));
        EXPECT_EQ(Excerpt(nlohmann::json::parse(c.json)), c.excerpt);
    }
    EXPECT_EQ(QuotedExcerpt("flying"), "\"flying\"");
    // A long text keeps 40 characters between its quotes. For the control characters after it the
    // escaped form is cut at 40 bytes with the opening quote included: 1 + 6 * 6 + 3.
    EXPECT_EQ(QuotedExcerpt(std::string(100, 'q')), "\"" + std::string(40, 'q') + "\"...");
    // Escaped, a text of control characters grows sixfold: the excerpt does not.
    EXPECT_EQ(QuotedExcerpt(std::string(100, '\x01')),
              "\"" + std::string("\\u0001\\u0001\\u0001\\u0001\\u0001\\u0001\\u0") + "...");
}

TEST(PositionJson, RulesOntoABase) {
    const RuleSet base{false, false, false, false, false, false};
    // The base has every flag off, so the result shows that a flag missing from the JSON keeps the
    // value of the base.
    const auto read = ParseRules(R"({"flyingKing":true})", base);
    ASSERT_TRUE(read.value);
    EXPECT_EQ(*read.value, (RuleSet{false, true, false, false, false, false}));
    // Valid JSON of the wrong shape and text that is not JSON get different messages.
    EXPECT_EQ(ParseRules("[true]").error, "\"rules\" must be an object of true/false flags");
    EXPECT_EQ(ParseRules("{").error, "the rules are not valid JSON");
}

}  // namespace
