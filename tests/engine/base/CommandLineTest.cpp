/*
 * Tests two readers that walk a list of words with an index the caller owns: ReadNamedOption
 * splits an option into name and value, NextWord fetches the word after the index, and both leave
 * the index on the last word they used.
 */
#include "engine/base/CommandLine.h"

#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CommandLine, AnOptionTakesItsValueAfterAnEqualsSignOrAsTheNextWord) {
    struct Case {
        std::array<const char*, 3> words;
        std::size_t count;
        std::string name;
        std::optional<std::string> value;
        std::size_t landsOn;  // the word the reader stops on
    };
    // Rows with fewer than three words are padded, and count hides the padding. The "--size=" row
    // keeps "8" visible, so its empty value shows that an equals sign settles the value without
    // the next word.
    const Case cases[] = {
        {{"--size=8", "--depth", "3"}, 3, "size", "8", 0},
        {{"--size", "8", "--depth"}, 3, "size", "8", 1},
        {{"--size=", "8", ""}, 2, "size", "", 0},
        {{"--rules=a=b", "", ""}, 1, "rules", "a=b", 0},
        {{"--size", "", ""}, 1, "size", std::nullopt, 0},
        {{"--size", "--depth", ""}, 2, "size", "--depth", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        std::size_t i = 0;
        const NamedOption option =
            ReadNamedOption(std::span<const char* const>(c.words.data(), c.count), i);
        EXPECT_EQ(option.name, c.name);
        EXPECT_EQ(option.value, c.value);
        EXPECT_EQ(i, c.landsOn);
    }
}

TEST(CommandLine, TheNextWordIsMissingAtTheEndOfTheLine) {
    const std::array<const char*, 2> words{"--home", "/tmp/x"};
    std::size_t i = 0;
    EXPECT_EQ(NextWord(words, i), "/tmp/x");
    EXPECT_EQ(i, 1U);
    EXPECT_EQ(NextWord(words, i), std::nullopt);
    EXPECT_EQ(i, 1U);
}

}  // namespace
}  // namespace engine
