/*
 * Checks how command-line words become draughts rule settings: a family word must match as one
 * whole argument, a flag is recognised by its exact name, and a name with its value is applied
 * onto a RuleSet the caller already holds. The table test starts each case from the American
 * rules, which shows both what an option changes and that a refused one changes nothing.
 */
#include "cli/RuleOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using draughts::RuleSet;
using namespace draughts::cli;
using Status = RuleOptionResult::Status;

TEST(RuleOptions, FamiliesAreWholeArguments) {
    EXPECT_EQ(RuleFamilyOption("--american"), kAmericanRules);
    EXPECT_EQ(RuleFamilyOption("--international"), kInternationalRules);
    EXPECT_EQ(RuleFamilyOption("--american=true"), std::nullopt);
    EXPECT_EQ(RuleFamilyOption("american"), std::nullopt);
    EXPECT_NE(kAmericanRules, kInternationalRules);
}

TEST(RuleOptions, NamesTheRulesObjectAndTheSixFlags) {
    for (const char* name : {"rules", "captureBackward", "flyingKing", "flyingKingStopAfterCapture",
                             "kingCapturePriority", "captureMandatory", "captureMandatoryMaxMen"}) {
        EXPECT_TRUE(IsRuleOption(name)) << name;
    }
    // The match is exact: "flying" is only the start of a flag's name and "FlyingKing" differs by
    // one capital.
    for (const char* name : {"", "american", "size", "flying", "FlyingKing"}) {
        EXPECT_FALSE(IsRuleOption(name)) << name;
    }
}

TEST(RuleOptions, AppliesOntoTheRulesSoFarOrLeavesThemAlone) {
    const RuleSet start = kAmericanRules;
    RuleSet flyingKing = start;
    flyingKing.flyingKing = true;
    RuleSet noCompulsion = start;
    noCompulsion.captureMandatory = false;
    noCompulsion.captureBackward = true;
    struct Case {
        const char* name;
        const char* value;
        Status status;
        RuleSet rules;
        std::string error;
    };
    // The order of the checks shows in the "wings" rows: "maybe" is refused as a value before the
    // name is looked at, while "false" gets as far as UnknownFlag.
    const Case cases[] = {
        {"flyingKing", "true", Status::Applied, flyingKing, ""},
        {"captureMandatoryMaxMen", "false", Status::Applied, start, ""},
        {"rules", R"({"captureMandatory":false,"captureBackward":true})", Status::Applied,
         noCompulsion, ""},
        {"rules", "{}", Status::Applied, start, ""},
        {"rules", "{", Status::BadRules, start, "the rules are not valid JSON"},
        {"rules", R"({"wings":true})", Status::BadRules, start, "unknown rule \"wings\""},
        {"rules", "true", Status::BadRules, start,
         "\"rules\" must be an object of true/false flags"},
        {"flyingKing", "maybe", Status::NotTrueOrFalse, start, ""},
        {"flyingKing", "TRUE", Status::NotTrueOrFalse, start, ""},
        {"wings", "maybe", Status::NotTrueOrFalse, start, ""},
        {"wings", "false", Status::UnknownFlag, start, "unknown rule \"wings\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // A fresh copy, so that an option applied in one case does not reach the next.
        RuleSet rules = start;
        const RuleOptionResult result = ApplyRuleOption(c.name, c.value, rules);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(rules, c.rules);
    }
}

}  // namespace
