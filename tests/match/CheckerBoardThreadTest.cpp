// The computer's search on its own thread: a board discarded while its search runs, the world
// ending during a search, and a long game against the computer. Run under ThreadSanitizer.
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "MatchFixture.h"
#include "engine/core/SceneObject.h"
#include "match/BackgroundThread.h"

namespace matchtest {
namespace {

// The wait is capped at 6000 polls of 5 ms, about 30 s of real time, so a search that hangs makes
// the caller's assertion fail instead of blocking the run.
bool WaitUntilStopped(const draughts::BackgroundThread& thread) {
    for (int i = 0; i < 6000 && thread.IsRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !thread.IsRunning();
}

TEST_F(MatchTest, BoardDiscardedDuringItsSearchNeverAppliesTheResult) {
    MakeBoard({.mode = GameModeType::EXPERT, .playAs = Role::BLACK, .size = 10});
    Frames(1);
    // The real search, held back until the board is gone.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The first frame has to pass before this assignment, because the board binds its own search
    // entry when it starts. The flag is captured as a shared pointer, so the search thread holds
    // its own reference to it.
    board->AiThreadStart = [release](const CheckerBoard::AiSearchJob& job) {
        while (!release->load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        CheckerBoard::calculateNextMoveAi(job);
    };
    Frames(2);  // 0.3 s: the search starts
    // This copy of the handle can still be asked about the thread after the board that started it
    // is destroyed.
    const draughts::BackgroundThread search = board->AiThread;
    ASSERT_TRUE(search.IsRunning());
    // Holding the logic and the end flag here keeps both alive past the board, so the checks below
    // can read what the search left behind.
    const std::shared_ptr<CheckersLogic> logic = board->logic;
    const std::shared_ptr<std::atomic<bool>> done = board->ThreadEnd;
    board->Object().Destroy();
    board = nullptr;
    Frames(1);
    EXPECT_EQ(world->FindObject("CheckerBoard", engine::Search::IncludeInactive), nullptr);

    release->store(true);
    ASSERT_TRUE(WaitUntilStopped(search));
    EXPECT_TRUE(done->load(std::memory_order_acquire)) << "the search ran to its end";
    // Five more frames give a late result the chance to be played. The history must stay empty and
    // the cells must equal those of a fresh board of size 10.
    Frames(5);
    EXPECT_TRUE(logic->histories->empty());
    EXPECT_EQ(logic->Board, CheckersLogic(10, {}).Board);
}

TEST_F(MatchTest, WorldEndingDuringASearchLeavesTheThreadToFinish) {
    MakeBoard({.mode = GameModeType::EXPERT, .playAs = Role::BLACK, .size = 10});
    Frames(3);
    const draughts::BackgroundThread search = board->AiThread;
    // The pointer is dropped first because the board belongs to the world that the next line
    // destroys.
    board = nullptr;
    world.reset();
    ASSERT_TRUE(WaitUntilStopped(search));
}

// The setting is static, so the destructor turns threads back on for the tests that follow, also
// when an assertion leaves the test early.
struct SearchWithoutThreads {
    SearchWithoutThreads() { draughts::BackgroundThread::SetUsesThreads(false); }
    ~SearchWithoutThreads() { draughts::BackgroundThread::SetUsesThreads(true); }
};

// Without threads the search runs in the frame that would have started its thread, and its move
// is played on the next frame, as a finished thread's is.
TEST_F(MatchTest, WithoutThreadsTheSearchRunsInItsFrameAndItsMoveIsPlayedOnTheNext) {
    const SearchWithoutThreads inline_;
    MakeBoard({.mode = GameModeType::MEDIUM, .playAs = Role::BLACK});
    int frames = 0;
    // The loop ends in the frame in which the search ran, or after 50 frames (5 s of game time) if
    // it did not run.
    while (!board->ThreadEnd->load() && frames < 50) {
        EXPECT_TRUE(board->logic->histories->empty());
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(board->ThreadEnd->load()) << "the search never ran";
    EXPECT_FALSE(board->AiThread.IsRunning());
    EXPECT_FALSE(board->AiMoves->empty());
    EXPECT_TRUE(board->logic->histories->empty()) << "played in the frame of its search";
    // This one frame plays the waiting result: the end flag is cleared and the history grows from
    // 0 to 1.
    Frames(1);
    EXPECT_FALSE(board->ThreadEnd->load());
    EXPECT_EQ(board->logic->histories->size(), 1U);
}

class LongGame : public MatchTest, public ::testing::WithParamInterface<GameModeType> {
protected:
    void PlayAgainstTheComputer();
};

void LongGame::PlayAgainstTheComputer() {
    MakeBoard({.mode = GetParam()});
    int humanMoves = 0;
    int snapshots = 0;
    while (humanMoves < 60) {
        // The rfind call at position 0 is a test for the prefix "end". MakeBoard has already
        // reported events, so back() has an element to read.
        if (!RunUntil([&] { return board->AcceptsTaps() || events.back().rfind("end", 0) == 0; },
                      120.0F)) {
            FAIL() << "the game stalled after " << humanMoves << " moves";
        }
        if (events.back().rfind("end", 0) == 0) {
            break;
        }
        ExpectPiecesMatchLogic();
        // On the human's turn each human move has had one reply, so both counts agree, starting
        // with 0 and 0.
        EXPECT_EQ(board->moveBlack, humanMoves);
        // The sequence is copied, so the second tap still has its target whatever the first does
        // to the list. A chain of jumps is played by tapping its first and last cells.
        const MoveSequence move = board->legalsMoves->front();
        Tap(move.front().from.x, move.front().from.y);
        Tap(move.back().to.x, move.back().to.y);
        ++humanMoves;
        ASSERT_FALSE(board->AcceptsTaps()) << "the tapped move was not taken";
    }
    for (const std::string& event : events) {
        snapshots += event.rfind("snapshot", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(humanMoves, 5);
    EXPECT_TRUE(humanMoves == 60 || events.back().rfind("end", 0) == 0);
    std::cout << "human moves played: " << humanMoves << ", computer moves: " << board->moveBlack
              << "\n";
    // One snapshot is expected for each human turn that began. After the 60th move the reply is
    // still due and no taps are accepted, giving 60 + 0.
    EXPECT_EQ(snapshots, humanMoves + (board->AcceptsTaps() ? 1 : 0));
}

TEST_P(LongGame, AgainstTheComputerKeepsThePiecesInStep) {
    PlayAgainstTheComputer();
}

// The same game where the build has no threads: every search runs on the frame thread.
class LongGameWithoutThreads : public LongGame {
    // As a member, the guard exists before SetUp and lasts until after TearDown, so threads are
    // off for the world's whole life.
    const SearchWithoutThreads inline_;
};

TEST_P(LongGameWithoutThreads, AgainstTheComputerKeepsThePiecesInStep) {
    PlayAgainstTheComputer();
}

INSTANTIATE_TEST_SUITE_P(Levels, LongGameWithoutThreads, ::testing::Values(GameModeType::HARD),
                         [](const auto& info) {
                             return std::string("Level") +
                                    std::to_string(static_cast<int>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Levels, LongGame,
                         ::testing::Values(GameModeType::EASY, GameModeType::MEDIUM,
                                           GameModeType::HARD),
                         [](const auto& info) {
                             return std::string("Level") +
                                    std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace matchtest
