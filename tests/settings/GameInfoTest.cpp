/*
 * Checks how the game's settings travel between GameInfo and the preference store. LoadData turns
 * stored texts or integers into fields and falls back to a default where a value cannot be used,
 * while SaveData writes the fields as decimal texts and commits them to a file. Tests that care
 * about the disk open a second store on the same path, so they see what a restart would see.
 * Others look at the copy kept of a damaged file, at a commit that fails, and at how the two sides
 * are given different skins.
 */
#include "settings/GameInfo.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "support/TempDir.h"

namespace draughts {
namespace {

// SaveWritesAllSeventeenKeys compares the number of stored values with the size of this list, so a
// new key has to be added here too. CurrentMode has no key because it is not saved.
const std::vector<std::string> kAllKeys = {
    "kPlayAs",         "kBoardSize",      "kRule",         "kCaptureType",    "kKingType",
    "kSkinId",         "kShowHint",       "kMenCap",       "kKingPriority",   "kSkinBoard",
    "kSkinPlayer",     "kSkinOpponent",   "kBestTimeEasy", "kBestTimeMedium", "kBestTimeHard",
    "kBestTimeExpert", "kBestTimeMaster",
};

// Every field as one comparable list, CurrentMode first.
std::vector<std::int32_t> Fields(const GameInfo& info) {
    // The order matters to AFreshStoreLoadsTheDefaults, which compares against a plain list of
    // numbers. A field left out here would go unnoticed in the tests that compare whole objects.
    return {static_cast<std::int32_t>(info.CurrentMode),
            static_cast<std::int32_t>(info.CurrentRule),
            static_cast<std::int32_t>(info.CurrentBoardSize),
            static_cast<std::int32_t>(info.CurrentKingType),
            static_cast<std::int32_t>(info.CurrentCaptureType),
            static_cast<std::int32_t>(info.CurrentPlayAsType),
            info.SkinId,
            info.SkinBoard,
            info.SkinPlayer,
            info.SkinOpponent,
            info.ShowHint,
            info.MenCanCaptureBackward,
            info.KingPriority,
            info.BestTimeEasy,
            info.BestTimeMedium,
            info.BestTimeHard,
            info.BestTimeExpert,
            info.BestTimeMaster};
}

class GameInfoTest : public ::testing::Test {
protected:
    // Every call opens the same file in this test's own folder, so a second store reads what an
    // earlier one committed.
    engine::PreferenceStore OpenStore() { return engine::PreferenceStore(dir / "prefs.json"); }

    testsupport::TempDir dir;
};

TEST_F(GameInfoTest, AFreshStoreLoadsTheDefaults) {
    engine::PreferenceStore store = OpenStore();
    GameInfo info;
    // Two values that differ from the defaults, set before the load: the board skin must go back
    // to 0, while the mode must stay HARD, which is the leading 2 in the expected list.
    info.CurrentMode = GameModeType::HARD;
    info.SkinBoard = 4;
    info.LoadData(store);
    // The largest 32-bit number stands for a best time not yet set, so a real time is always lower
    // or equal.
    const std::int32_t none = 2147483647;
    // CurrentMode is not kept, so loading leaves it; the rest takes the defaults.
    EXPECT_EQ(Fields(info), (std::vector<std::int32_t>{2, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, none,
                                                       none, none, none, none}));
    EXPECT_EQ(GameInfo{}.CurrentMode, GameModeType::EASY);
}

TEST_F(GameInfoTest, StoredTextsLoadAsDecimalNumbersOrTheirDefaults) {
    // The whole text must be one decimal number. Spaces around it and a single sign are accepted,
    // but a space inside, a fraction, a hex prefix or a double sign gives the default. Skin
    // numbers must also not be negative: "-5" is kept as a best time, while "-2" as a skin becomes
    // 0.
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to member lets one loop check different fields. It fits only the plain integer
        // fields, so the enum fields need a test of their own.
        std::int32_t GameInfo::*field;
        std::int32_t expected;
    };
    // Enum fields are checked through kBoardSize below; these are the integer fields.
    const Case cases[] = {
        {"kShowHint", "0", &GameInfo::ShowHint, 0},
        {"kShowHint", "abc", &GameInfo::ShowHint, 1},
        {"kBestTimeEasy", "61234", &GameInfo::BestTimeEasy, 61234},
        {"kBestTimeEasy", "2147483648", &GameInfo::BestTimeEasy, 2147483647},  // overflows
        {"kBestTimeHard", "-5", &GameInfo::BestTimeHard, -5},
        {"kBestTimeMedium", " 42 ", &GameInfo::BestTimeMedium, 42},
        {"kBestTimeMedium", "+42", &GameInfo::BestTimeMedium, 42},
        {"kBestTimeMedium", "4 2", &GameInfo::BestTimeMedium, 2147483647},
        {"kBestTimeMedium", "42.0", &GameInfo::BestTimeMedium, 2147483647},
        {"kBestTimeMedium", "0x10", &GameInfo::BestTimeMedium, 2147483647},
        {"kBestTimeMedium", "", &GameInfo::BestTimeMedium, 2147483647},
        {"kBestTimeMedium", "+-3", &GameInfo::BestTimeMedium, 2147483647},
        {"kSkinOpponent", "3", &GameInfo::SkinOpponent, 3},
        {"kSkinOpponent", "-2", &GameInfo::SkinOpponent, 0},  // damaged: no negative index
        {"kSkinBoard", "-1", &GameInfo::SkinBoard, 0},
        {"kSkinPlayer", "-7", &GameInfo::SkinPlayer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
        engine::PreferenceStore store = OpenStore();
        store.SetString(c.key, c.stored);
        GameInfo info;
        info.LoadData(store);
        EXPECT_EQ(info.*c.field, c.expected);
    }
}

TEST_F(GameInfoTest, BoardSizeIsNotCheckedAgainstItsEnumButBadTextGivesTheDefault) {
    struct Case {
        const char* stored;
        std::int32_t expected;
    };
    // A well-formed number is taken as it stands, so code that uses the board size after a load
    // cannot count on a named enum value. The text "1e1" is not read as ten.
    for (const Case c : {Case{"7", 7}, Case{"2", 2}, Case{"eight", 1}, Case{"1e1", 1}}) {
        SCOPED_TRACE(c.stored);
        engine::PreferenceStore store = OpenStore();
        store.SetString("kBoardSize", c.stored);
        GameInfo info;
        info.LoadData(store);
        EXPECT_EQ(static_cast<std::int32_t>(info.CurrentBoardSize), c.expected);
    }
}

TEST_F(GameInfoTest, AnIntegerUnderAKeyIsReadAsItsValue) {
    engine::PreferenceStore store = OpenStore();
    // Stores a number instead of the text that SaveData would write; loading has to accept both
    // forms.
    store.SetInt("kBoardSize", 2);
    GameInfo info;
    info.LoadData(store);
    EXPECT_EQ(info.CurrentBoardSize, GameBoardSizeType::Size10x10);
}

TEST_F(GameInfoTest, SaveWritesAllSeventeenKeysAsDecimalTextAndCommits) {
    {
        // The inner block ends the life of this store before the file is opened again, so the
        // checks below cannot be met from its memory.
        engine::PreferenceStore store = OpenStore();
        GameInfo info;
        // Set to show that it is not saved: the object loaded later is compared with one whose
        // mode is still the default.
        info.CurrentMode = GameModeType::EXPERT;
        info.CurrentBoardSize = GameBoardSizeType::Size10x10;
        info.BestTimeHard = 90500;
        info.BestTimeMaster = 42000;
        ASSERT_TRUE(info.SaveData(store));
    }
    // What a restart finds on disk.
    engine::PreferenceStore reopened = OpenStore();
    for (const std::string& key : kAllKeys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reopened.HasKey(key));
        // The key is known to exist at this point, so getting the fallback back would mean that
        // the value is stored as something other than text.
        EXPECT_NE(reopened.GetString(key, "<not text>"), "<not text>");
    }
    // Together with the loop above, this rules out keys that are not in the list.
    EXPECT_EQ(reopened.Values().size(), kAllKeys.size());
    EXPECT_EQ(reopened.GetString("kBoardSize"), "2");
    EXPECT_EQ(reopened.GetString("kBestTimeHard"), "90500");
    EXPECT_EQ(reopened.GetString("kBestTimeMaster"), "42000");
    EXPECT_EQ(reopened.GetString("kBestTimeEasy"), "2147483647");
    EXPECT_EQ(reopened.GetString("kSkinOpponent"), "1");

    GameInfo loaded;
    loaded.LoadData(reopened);
    GameInfo expected;
    expected.CurrentBoardSize = GameBoardSizeType::Size10x10;
    expected.BestTimeHard = 90500;
    expected.BestTimeMaster = 42000;
    EXPECT_EQ(Fields(loaded), Fields(expected));
}

TEST_F(GameInfoTest, AFailedCommitIsReported) {
    // The store's file is a folder that cannot be replaced.
    std::filesystem::create_directories(dir / "prefs.json" / "occupied");
    engine::PreferenceStore store = OpenStore();
    // The sink ignores what it receives and is removed by its number straight after the save, so
    // it does not live on into other tests.
    const int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    EXPECT_FALSE(GameInfo{}.SaveData(store));
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.json" / "occupied"));
}

// Numbers where the game writes texts are read as the numbers they are, and the file is kept.
TEST_F(GameInfoTest, JsonIntegersAreReadAsTheirValues) {
    ASSERT_TRUE(engine::WriteFileAtomically(
        dir / "prefs.json", std::string("{\"kBoardSize\":2,\"kBestTimeEasy\":45000}")));
    engine::PreferenceStore store = OpenStore();
    GameInfo info;
    info.LoadData(store);
    EXPECT_EQ(info.CurrentBoardSize, GameBoardSizeType::Size10x10);
    EXPECT_EQ(info.BestTimeEasy, 45000);
    ASSERT_TRUE(info.SaveData(store));
    GameInfo again;
    engine::PreferenceStore reopened = OpenStore();
    again.LoadData(reopened);
    EXPECT_EQ(again.BestTimeEasy, 45000);
    // A number in place of a text counts as a value that was taken, so the save makes no copy of
    // the old file.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.damaged-1"));
}

// A file from which a value could not be taken is kept as it was before the save replaces it.
TEST_F(GameInfoTest, AFileWithAValueNotTakenIsKeptBeforeTheSave) {
    // Two different reasons for not taking a value: "soon" is no number at all, and "-3" is a
    // number but not a possible skin index.
    const std::string text = "{\"kBestTimeHard\":\"soon\",\"kSkinBoard\":\"-3\"}";
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "prefs.json", text));
    engine::PreferenceStore store = OpenStore();
    GameInfo info;
    info.LoadData(store);
    EXPECT_EQ(info.BestTimeHard, GameInfo::kNoBestTime);
    EXPECT_EQ(info.SkinBoard, 0);
    ASSERT_TRUE(info.SaveData(store));
    // The copy must match the old text exactly. If there is no copy, the empty fallback makes the
    // comparison fail.
    EXPECT_EQ(engine::ReadFileText(dir / "prefs.json.damaged-1", 1024).value_or(""), text);
    // One copy: the saved file holds every value as the game writes it.
    ASSERT_TRUE(info.SaveData(store));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.damaged-2"));
}

// The two sides never wear the same skin: the player's stays, the opponent's moves on.
TEST(GameInfoSkins, BothSidesAreKeptApart) {
    struct Case {
        std::int32_t player, opponent;
        std::size_t skins;
        std::int32_t keptPlayer, keptOpponent;
    };
    // With five skins, 4 and 4 move the opponent past the end and round to 0, while 7 and 9 both
    // become 4 first and then part in the same way. Skins 2 and 6 become 2 and 4, which already
    // differ. A count of 0 still has to part them without dividing by zero or clamping the player:
    // 0 and 0 give 1, and 3 and 3 give 0.
    const Case cases[] = {
        {1, 1, 5, 1, 2}, {4, 4, 5, 4, 0}, {7, 9, 5, 4, 0}, {0, 3, 5, 0, 3},
        {2, 6, 5, 2, 4}, {0, 0, 0, 0, 1}, {3, 3, 0, 3, 0},
    };
    for (const Case& c : cases) {
        GameInfo info;
        info.SkinPlayer = c.player;
        info.SkinOpponent = c.opponent;
        info.KeepSkinsApart(c.skins);
        EXPECT_EQ(info.SkinPlayer, c.keptPlayer) << c.player << "," << c.opponent;
        EXPECT_EQ(info.SkinOpponent, c.keptOpponent) << c.player << "," << c.opponent;
    }
}

}  // namespace
}  // namespace draughts
