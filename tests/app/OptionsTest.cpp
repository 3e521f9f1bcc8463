/*
 * Feeds argument lists straight to ParseOptions and checks the result, which holds either the
 * options or an error text. The tests cover the values used when nothing is given, one long
 * command line that sets many fields at once, a table of refused command lines, and the help flag.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace draughts {
namespace {

// The list holds the arguments alone, with no program name in front.
ParsedOptions Parse(std::vector<const char*> args) {
    return ParseOptions(args);
}

TEST(Options, DefaultsAreAPhoneSizedWindow) {
    const ParsedOptions parsed = Parse({});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->width, 540);
    EXPECT_EQ(parsed.options->height, 960);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_EQ(parsed.options->frames, 0);
}

TEST(Options, HeadlessScreenshotRun) {
    const ParsedOptions parsed =
        Parse({"--headless", "--window", "1080x1920", "--frames", "5", "--screenshot", "out.png",
               "--home", "h", "--tap", "300:270,480", "--back", "400", "--tap", "2:0,0", "--skins",
               "2,3,0"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const Options& options = *parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.height, 1920);
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(options.home, std::filesystem::path("h"));
    // Taps keep the order of the command line, not that of their first number: 300 stays ahead of
    // 2. The --back between them goes into a list of its own.
    EXPECT_EQ(options.taps, (std::vector<ScriptedTap>{{300, 270, 480}, {2, 0, 0}}));
    EXPECT_EQ(options.backPresses, std::vector<int>{400});
    EXPECT_EQ(options.skins, (std::array<int, 3>{2, 3, 0}));
    // Skin 0 is a valid choice, so "not given" has to be an empty optional and not zeros.
    EXPECT_FALSE(Parse({}).options->skins.has_value());
    // A headless run without a frame count draws one frame.
    EXPECT_EQ(Parse({"--headless"}).options->frames, 1);
}

TEST(Options, BadArgumentsAreRefusedWithAReason) {
    // Near misses sit beside plain nonsense: 54Ox960 holds a letter O. The first number of a tap
    // and the number of a back press start at 1, while tap coordinates may be 0, as 2:0,0 above
    // shows.
    const std::vector<std::vector<const char*>> bad = {
        {"--window"},
        {"--window", "540"},
        {"--window", "0x960"},
        {"--window", "540x"},
        {"--window", "9000x10"},
        {"--window", "54Ox960"},
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--frames"},
        {"--screenshot"},
        {"--home"},
        {"--tap"},
        {"--tap", "300"},
        {"--tap", "300:270"},
        {"--tap", "0:1,1"},
        {"--tap", "1:-1,1"},
        {"--tap", "1:1,1,1"},
        {"--tap", "x:1,1"},
        {"--skins", "1,2"},
        {"--skins", "1,2,3,4"},
        {"--skins", "a,b,c"},
        {"--back"},
        {"--back", "0"},
        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        const ParsedOptions parsed = Parse(args);
        // The message prints just the flag, so rows that share a flag look alike when one fails.
        EXPECT_FALSE(parsed.options.has_value()) << args.front();
        EXPECT_FALSE(parsed.error.empty()) << args.front();
    }
}

TEST(Options, HelpIsAnOption) {
    EXPECT_TRUE(Parse({"--help"}).options->help);
    EXPECT_NE(UsageText().find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace draughts
