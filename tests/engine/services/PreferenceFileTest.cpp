/*
 * Checks the text form of the preferences: one flat JSON object whose values are texts or 32-bit
 * integers. Parsing gives either the values or a reason for refusing the text, and serializing
 * writes a form that parses back to the same values as long as the texts are UTF-8.
 */
#include "engine/services/PreferenceFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using engine::ParsePreferences;
using engine::PreferenceValues;
using engine::SerializePreferences;

TEST(ParsePreferences, AcceptsFlatObjectsOfTextsAndIntegers) {
    struct Case {
        const char* text;
        PreferenceValues expected;
    };
    const Case cases[] = {
        {"{}", {}},
        {" \n\t{ }\n", {}},
        {R"({"kBoardSize": "1", "Mute": 0})", {{"kBoardSize", "1"}, {"Mute", 0}}},
        {R"({"a": -2147483648, "b": 2147483647})",
         {{"a", std::numeric_limits<std::int32_t>::min()}, {"b", 2147483647}}},
        {R"({"a": "\u00e9\n", "": ""})", {{"a", "\xC3\xA9\n"}, {"", ""}}},
        {R"({"a": 1, "a": "last wins"})", {{"a", "last wins"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto values = ParsePreferences(c.text, &error);
        ASSERT_TRUE(values) << error;
        EXPECT_EQ(*values, c.expected);
    }
}

TEST(ParsePreferences, ExplainsWhyAFileIsDamaged) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // 1e3 equals 1000 but is not written as an integer, so it is refused. 4294967296 is 2 to the
    // power 32, which would turn into 0 if cut to 32 bits.
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"a": 1)", "not valid JSON"},
        {R"("text")", "instead of an object"},
        {R"({"Mute": 1e3})", "\"Mute\" is a number that is not a 32-bit integer"},
        {R"({"Mute": 4294967296})", "\"Mute\" is a number that is not a 32-bit integer"},
        {R"({"kSkin": [1]})", "\"kSkin\" is a list"},
        {R"({"kSkin": {}})", "\"kSkin\" is a nested object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParsePreferences(c.text, &error));
        // Looks for part of the message only, so the wording around the reason may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SerializePreferences, WritesSortedKeysAndTellsTheKindsApart) {
    // Keys sort by byte value, so "Mute" comes before "kRule": capitals precede small letters. The
    // quotes around "-3" are what keeps it a text when read back.
    const PreferenceValues values = {{"kRule", "1"}, {"Mute", 1}, {"kSkinId", "-3"}};
    EXPECT_EQ(SerializePreferences(values),
              "{\n    \"Mute\": 1,\n    \"kRule\": \"1\",\n    \"kSkinId\": \"-3\"\n}\n");
    EXPECT_EQ(ParsePreferences(SerializePreferences(values)), values);
}

TEST(SerializePreferences, ReplacesBytesThatAreNotUtf8) {
    // The byte FF cannot occur in UTF-8. It is written as the replacement character, EF BF BD, so
    // one bad text does not make the whole file unreadable.
    const PreferenceValues values = {{"name", "ok\xff"}};
    const auto reread = ParsePreferences(SerializePreferences(values));
    ASSERT_TRUE(reread);
    EXPECT_EQ(std::get<std::string>(reread->at("name")), "ok\xEF\xBF\xBD");
}

}  // namespace
