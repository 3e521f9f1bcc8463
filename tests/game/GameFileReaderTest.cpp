// The file of finished games read from its end, a chunk at a time.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameSummary.h"
#include "saves/GameFileReader.h"
#include "support/TempDir.h"

namespace {

using draughts::GameFileReader;

// Game `i` of a made-up file as the game writes them: its tags, a blank line, moves and a blank
// line; every seventh has a long movetext over many lines, every fifth a comment with a line that
// opens with a bracket.
std::string MadeUpGame(int i) {
    std::string text = "[Event \"Game " + std::to_string(i) + "\"]\n[Result \"*\"]\n\n";
    const int lines = i % 7 == 0 ? 3000 : 1;
    for (int line = 0; line < lines; ++line) {
        text += "1. 11-15 23-19 2. 8-11 22-17\n";
    }
    if (i % 5 == 0) {
        text += "{ a note\n[not a tag] }\n";
    }
    return text + "*\n\n";
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(GameFileReader, FindsEveryGameNewestFirstAcrossChunks) {
    testsupport::TempDir dir;
    std::vector<std::string> games;
    std::string file;
    for (int i = 0; i < 400; ++i) {
        games.push_back(MadeUpGame(i));
        file += games.back();
    }
    Write(dir / "games.pdn", file);
    ASSERT_GT(file.size(), 4 * GameFileReader::kChunkBytes);
    GameFileReader reader(dir / "games.pdn");
    ASSERT_TRUE(reader.IsOpen());
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto text = reader.GameText(i);
        ASSERT_TRUE(text) << i;
        EXPECT_EQ(*text, games[games.size() - 1 - i]) << "game " << i << " from the newest";
    }
    EXPECT_FALSE(reader.GameText(games.size()));
    EXPECT_TRUE(reader.ReachedStart());
    EXPECT_EQ(reader.KnownCount(), games.size());
}

TEST(GameFileReader, ReadsOnlyAsFarBackAsTheGamesAskedFor) {
    testsupport::TempDir dir;
    std::string file;
    for (int i = 0; i < 20000; ++i) {
        file += "[Event \"Game " + std::to_string(i) + "\"]\n[Result \"*\"]\n\n1. 11-15 *\n\n";
    }
    Write(dir / "games.pdn", file);
    GameFileReader reader(dir / "games.pdn");
    EXPECT_GE(reader.FindGames(24), 24U);
    EXPECT_FALSE(reader.ReachedStart());
    EXPECT_LE(reader.BytesRead(), GameFileReader::kChunkBytes);
    const auto newest = draughts::SummarizeGame(*reader.GameText(0));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->opponent, "Game 19999");
    EXPECT_EQ(newest->result, "Unfinished");
    EXPECT_EQ(newest->moves, 1U);
}

TEST(GameFileReader, TakesMissingEmptyAndUnendedFiles) {
    testsupport::TempDir dir;
    EXPECT_FALSE(GameFileReader(dir / "none.pdn").IsOpen());
    EXPECT_FALSE(GameFileReader(dir.path()).IsOpen()) << "a folder";
    Write(dir / "empty.pdn", "");
    GameFileReader empty(dir / "empty.pdn");
    EXPECT_FALSE(empty.GameText(0));
    EXPECT_EQ(empty.KnownCount(), 0U);
    Write(dir / "unended.pdn", "[Event \"A\"]\n\n1. 11-15 *\n\n[Event \"B\"]\n\n1. 9-13");
    GameFileReader unended(dir / "unended.pdn");
    EXPECT_EQ(*unended.GameText(0), "[Event \"B\"]\n\n1. 9-13");
    EXPECT_EQ(*unended.GameText(1), "[Event \"A\"]\n\n1. 11-15 *\n\n");
    EXPECT_FALSE(unended.GameText(2));
}

TEST(GameSummary, TheWinnerFollowsTheResultConventionOfTheBoard) {
    struct Case {
        const char* record;
        const char* result;
    };
    const Case cases[] = {
        // On 8x8, as in checkers, 1-0 is a win of Black, who opens.
        {"[White \"Computer (HARD)\"][Black \"Player\"][GameType \"21\"]\n1. 11-15 1-0", "Won"},
        {"[White \"Computer (HARD)\"][Black \"Player\"][GameType \"21\"]\n1. 11-15 0-1", "Lost"},
        {"[White \"Ann\"][Black \"Bob\"][BoardSize \"6\"]\n1-0", "Bob won"},
        // On 10x10 White opens: 1-0 and 2-0 are wins of White.
        {"[White \"Player\"][Black \"Computer\"][GameType \"20\"]\n1. 32-28 1-0", "Won"},
        {"[White \"Ann\"][Black \"Bob\"][GameType \"20\"]\n0-2", "Bob won"},
        {"[White \"Ann\"][Black \"Bob\"][GameType \"21\"]\n1/2-1/2", "Draw"},
    };
    for (const Case& c : cases) {
        const auto summary = draughts::SummarizeGame(c.record);
        ASSERT_TRUE(summary) << c.record;
        EXPECT_EQ(summary->result, c.result) << c.record;
    }
}

}  // namespace
