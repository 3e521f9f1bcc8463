/*
 * Runs the snapshot command inside the test process, with string streams in place of the console,
 * and judges it by exit status, by printed text and by reading the made file back through the
 * game's loader or the format's decoder. The tests expect status 0 for success, 1 for a file or
 * folder that cannot be used and 2 for refused arguments. Files go into a temporary folder, and a
 * file usually has to be made before it can be shown, damaged or compared.
 */
#include "cli/SnapshotCommand.h"

#include "cli/PdnCommand.h"
#include "rules/GameNotation.h"
#include "rules/PdnFen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "saves/GameProgressUtils.h"
#include "saves/SnapshotFormat.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// The command takes pointers to writable characters, so the words are held by value here and args
// points into them. The loop must go by reference: pointers into copies would dangle before the
// command ran. Standard input is an empty stream.
Outcome Snapshot(std::vector<std::string> words) {
    std::vector<char*> args;
    for (auto& word : words) {
        args.push_back(word.data());
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = draughts::cli::RunSnapshotCommand(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(SnapshotCommand, MakesAFileTheGameResumesAndShowsIt) {
    testsupport::TempDir dir;
    // A prefix rather than a folder: no separator follows "files", so the file is
    // "filessnapshot2.dat" in the temporary folder. The loader gets the same prefix and the level
    // 2.
    const std::string dataPath = (dir / "files").string();
    const std::string file = dataPath + "snapshot2.dat";
    const Outcome made =
        Snapshot({"make", "--level", "2", "--plies", "21", "--seed", "8", "--size", "10",
                  "--flyingKing", "false", "--time", "75.25", "--out", file});
    ASSERT_EQ(made.status, 0) << made.err;

    const auto loaded = draughts::GameProgressUtils::LoadSnapShot(2, dataPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->gameMode, draughts::GameModeType::HARD);
    // 75.25 is 301/4, which a float holds exactly, so comparing for equality is sound.
    EXPECT_EQ(loaded->gameTime, 75.25f);
    // BLACK opened so that RED, the human's side, is to move after 21 plies.
    EXPECT_EQ(loaded->moveBlack, 11);
    // Of 21 alternating plies BLACK has the odd ones, 1 to 21, which makes 11, and RED the 10
    // between them.
    EXPECT_EQ(loaded->moveRed, 10);
    ASSERT_TRUE(loaded->logic);
    EXPECT_EQ(loaded->logic->boardSize, 10);
    EXPECT_FALSE(loaded->logic->rules.flyingKing);
    EXPECT_EQ(loaded->logic->histories->size(), 21u);
    EXPECT_EQ(loaded->logic->histories->front().Side, draughts::Role::BLACK);

    const Outcome shown = Snapshot({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The level field shown is 0 although the file was made with --level 2: it is a separate value
    // from the mode. The clock's bracket splits 75.25 s into 60 + 15 and drops the fraction.
    for (const char* line : {"mode:    HARD (level field 0)\n", "clock:   75.25 s (1 min 15 s)\n",
                             "moves:   RED 10, BLACK 11\n", "  flyingKing no\n",
                             "history: 21 moves, oldest first\n", " 9 |", "  1. BLACK "}) {
        EXPECT_NE(shown.out.find(line), std::string::npos) << line << " in\n" << shown.out;
    }
}

TEST(SnapshotCommand, ShowsAStoredGameAsAPdnRecordThatReplaysToItsPosition) {
    testsupport::TempDir dir;
    const std::string file = (dir / "s.dat").string();
    ASSERT_EQ(Snapshot({"make", "--level", "1", "--plies", "31", "--seed", "4", "--size", "10",
                        "--flyingKingStopAfterCapture", "true", "--out", file})
                  .status,
              0);
    const Outcome shown = Snapshot({"show", "--pdn", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Question marks stand for an unknown date and "*" for a game without a result, as is usual in
    // PDN.
    for (const char* line :
         {"[Event \"Against the computer (MEDIUM)\"]\n", "[Date \"????.??.??\"]\n",
          "[White \"Computer (MEDIUM)\"]\n", "[Result \"*\"]\n", "[BoardSize \"10\"]\n",
          "flyingKingStopAfterCapture=true", "\n1. "}) {
        EXPECT_NE(shown.out.find(line), std::string::npos) << line << " in\n" << shown.out;
    }

    // The printed record is fed to the PDN command as its standard input, so the two commands must
    // agree on the format, including the rules the record carries.
    std::istringstream in(shown.out);
    std::ostringstream out;
    std::ostringstream err;
    std::vector<char*> none;
    ASSERT_EQ(draughts::cli::RunPdn(none, in, out, err), 0) << err.str();
    const auto stored =
        draughts::snapshotformat::Decode(engine::ReadFileBytes(file, 1 << 20).value());
    ASSERT_TRUE(stored.snapshot);
    const draughts::CheckersLogic& logic = *stored.snapshot->logic;
    // The expected FEN comes from the stored position, not from the record. It has to use the
    // numbering NotateGame picks for this game: numbered another way, the same position would give
    // other square numbers and the search below would fail.
    const std::string fen = draughts::FenOf(
        logic, draughts::Role::RED, draughts::NotateGame(logic, draughts::Role::RED).numbering);
    EXPECT_NE(out.str().find("31 of 31 moves played"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("FEN \"" + fen + "\""), std::string::npos) << out.str();
}

TEST(SnapshotCommand, TheSameSeedMakesTheSameFile) {
    testsupport::TempDir dir;
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* name : {"a.dat", "b.dat"}) {
        const std::string path = (dir / name).string();
        ASSERT_EQ(Snapshot({"make", "--level", "0", "--plies", "12", "--seed", "3", "--size", "8",
                            "--out", path})
                      .status,
                  0);
        files.push_back(engine::ReadFileBytes(path, 1 << 20).value());
    }
    // Compared byte for byte, so nothing that differs between the two runs, such as the file's
    // name, may enter the contents.
    EXPECT_EQ(files[0], files[1]);
}

TEST(SnapshotCommand, ReportsADamagedFileAndBadArguments) {
    testsupport::TempDir dir;
    const std::string path = (dir / "s.dat").string();
    ASSERT_EQ(Snapshot({"make", "--level", "1", "--plies", "4", "--seed", "1", "--size", "6",
                        "--out", path})
                  .status,
              0);
    auto bytes = engine::ReadFileBytes(path, 1 << 20).value();
    // One byte off the end is the smallest possible truncation. It must still be noticed, and
    // before anything is printed to the output.
    bytes.resize(bytes.size() - 1);
    ASSERT_TRUE(engine::WriteFileAtomically(path, bytes));
    const Outcome damaged = Snapshot({"show", path});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("is not a sound snapshot file"), std::string::npos) << damaged.err;
    EXPECT_TRUE(damaged.out.empty());

    EXPECT_EQ(Snapshot({"show", (dir / "missing.dat").string()}).status, 1);
    // From here the words themselves are refused: none at all, an odd board size, a missing
    // --seed, and an option the command does not take.
    EXPECT_EQ(Snapshot({}).status, 2);
    EXPECT_EQ(Snapshot({"make", "--level", "1", "--plies", "4", "--seed", "1", "--size", "7",
                        "--out", path})
                  .status,
              2);
    EXPECT_EQ(
        Snapshot({"make", "--level", "1", "--plies", "4", "--size", "6", "--out", path}).status, 2);
    EXPECT_EQ(Snapshot({"make", "--level", "1", "--plies", "4", "--seed", "1", "--size", "6",
                        "--fast=true", "--out", path})
                  .status,
              2);
}

// A stored clock far beyond any integer is shown as the number it is, never wrapped round.
TEST(SnapshotCommand, ShowsAHugeClockAsItIs) {
    testsupport::TempDir dir;
    const std::string path = (dir / "s.dat").string();
    // 1e19 is just past the signed 64-bit limit of about 9.2e18, and 3.4e38 is close to the
    // largest float. 125.5 is the ordinary case, 2 * 60 + 5.5.
    for (const float seconds : {3.4e38F, 1e19F, 125.5F}) {
        draughts::GameProgressUtils::GameSnapshot snapshot;
        snapshot.gameTime = seconds;
        const auto encoded = draughts::snapshotformat::Encode(snapshot);
        ASSERT_TRUE(encoded.bytes);
        ASSERT_TRUE(engine::WriteFileAtomically(path, *encoded.bytes));
        const Outcome shown = Snapshot({"show", path});
        ASSERT_EQ(shown.status, 0) << shown.err;
        // Without a "clock:" line, find gives npos and substr throws, which fails the test.
        const auto clock = shown.out.substr(shown.out.find("clock:"));
        const std::string line = clock.substr(0, clock.find('\n'));
        EXPECT_EQ(line.find('-'), std::string::npos) << line;
        if (seconds == 125.5F) {
            EXPECT_EQ(line, "clock:   125.5 s (2 min 5 s)");
        } else {
            // Some 5.7e36 minutes: the whole number, no wrapped or negative integer.
            EXPECT_GT(line.size(), std::string("clock:   1e+19 s ( min  s)").size() + 17) << line;
        }
    }
}

// The file is made only in a folder that is there.
TEST(SnapshotCommand, MakeRefusesAMissingFolder) {
    testsupport::TempDir dir;
    const auto path = dir / "missing" / "x.dat";
    const Outcome made = Snapshot({"make", "--level", "1", "--plies", "4", "--seed", "1", "--size",
                                   "6", "--out", path.string()});
    // Status 1 and not 2: the arguments are well formed, only the place is unusable.
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("no folder"), std::string::npos) << made.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
