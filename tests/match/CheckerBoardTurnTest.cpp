// The turn flow of a match: who opens, the callbacks and their moments, the computer's turn,
// pause, rule changes, undo, repetition and the end of the game.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "MatchFixture.h"
#include "engine/core/SceneObject.h"
#include "match/Piece.h"
#include "scenes/BoardTemplate.h"

namespace matchtest {
namespace {

using Strings = std::vector<std::string>;

// A computer that plays the first legal sequence at once.
void FirstLegalMove(const CheckerBoard::AiSearchJob& job) {
    // The search entry has no return value: it writes its answer through the job's pointers. It
    // asks for the moves of the side the job's agent plays.
    const auto legal = job.position->GetLegalMoves(job.agent->aiSide);
    job.moves->clear();
    // Without a legal move the list stays empty, as cleared above, yet the flag below is still
    // set, so the board is never left waiting.
    if (legal) {
        *job.moves = legal->front();
    }
    // This must come last. The release store publishes the writes to the move list, so a thread
    // that reads the flag with acquire order and finds it set also sees the finished list.
    job.done->store(true, std::memory_order_release);
}

// One row of the table: the mode and side chosen, whether a stored position is handed in, and then
// the side expected to move first with the exact reports, in order, that making the board
// produces.
struct OpeningCase {
    const char* name;
    GameModeType mode;
    Role playAs;
    bool stored;
    Role firstToMove;
    Strings events;
};

class WhoOpens : public MatchTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(WhoOpens, FirstTurnAndItsReports) {
    const OpeningCase& c = GetParam();
    BoardSetup setup;
    setup.mode = c.mode;
    setup.playAs = c.playAs;
    // The stored position differs from the defaults where it can be seen: its capture rule is off,
    // and the counters 3 and 4 are unequal, so a swap or a reset would show up in the "moves"
    // line.
    if (c.stored) {
        RuleSet storedRules;
        storedRules.captureMandatory = false;
        setup.stored = std::make_shared<CheckersLogic>(8, storedRules);
        setup.moveRed = 3;
        setup.moveBlack = 4;
    }
    MakeBoard(setup);
    EXPECT_EQ(board->CurrentTurn, c.firstToMove);
    EXPECT_EQ(events, c.events);
    // A stored position plays under the current rules.
    EXPECT_TRUE(board->logic->rules.captureMandatory);
    // The expected value follows the turn, not the history. HumanAsRed expects true with both
    // counters at 0, although an undo there changes nothing, and HumanAsBlack expects false
    // because the computer is to move.
    EXPECT_EQ(board->CanUndo(), c.firstToMove == Role::RED || c.mode == GameModeType::TWOPLAYER);
}

// Against the computer the human's pieces are RED whatever playAs says; BLACK there means that the
// computer opens. A resumed game starts with the human even so, as the last row shows. A snapshot
// goes with a human turn against the computer and is absent from the two-player rows.
INSTANTIATE_TEST_SUITE_P(
    Table, WhoOpens,
    ::testing::Values(OpeningCase{"TwoPlayers",
                                  GameModeType::TWOPLAYER,
                                  Role::RED,
                                  false,
                                  Role::BLACK,
                                  {"score 12 12", "moves 0 0", "turn player"}},
                      OpeningCase{"TwoPlayersStoredIgnored",
                                  GameModeType::TWOPLAYER,
                                  Role::RED,
                                  true,
                                  Role::BLACK,
                                  {"score 12 12", "moves 0 0", "turn player"}},
                      OpeningCase{"HumanAsRed",
                                  GameModeType::HARD,
                                  Role::RED,
                                  false,
                                  Role::RED,
                                  {"score 12 12", "moves 0 0", "turn player", "snapshot 0 0"}},
                      OpeningCase{"HumanAsBlack",
                                  GameModeType::EASY,
                                  Role::BLACK,
                                  false,
                                  Role::BLACK,
                                  {"score 12 12", "moves 0 0", "turn ai"}},
                      OpeningCase{"Resumed",
                                  GameModeType::EXPERT,
                                  Role::BLACK,
                                  true,
                                  Role::RED,
                                  {"score 12 12", "moves 3 4", "turn player", "snapshot 3 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, CallbacksOfAHumanMoveAndTheComputerReply) {
    MakeBoard({.mode = GameModeType::MEDIUM});
    // Drops the reports of the opening, so that the lists below hold just what the taps cause.
    events.clear();

    Tap(2, 2);
    Tap(4, 2);  // another movable piece: the game has started once only
    EXPECT_EQ(events, Strings{"started"});
    // The second tap moved the selection to (4,2), so this one plays (4,2)-(5,3) and not a move of
    // the man on (2,2).
    Tap(5, 3);
    // Stops as soon as the turn has passed, before the computer's wait is over, which is why the
    // counters read 1 and 0 here.
    ASSERT_TRUE(RunUntil([&] { return board->IsComputerTurn(); }));
    EXPECT_EQ(events, (Strings{"started", "score 12 12", "moves 1 0", "turn ai"}));

    events.clear();
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_EQ(events, (Strings{"score 12 12", "moves 1 1", "turn player", "snapshot 1 1"}));
    ExpectPiecesMatchLogic();
}

TEST_F(MatchTest, UnattachedCallbacksAreSkipped) {
    // Builds the board straight from its template and not through MakeBoard, so the fixture's
    // recording callbacks are not attached. A human move and a reply then pass the points where
    // reports would be made.
    engine::SceneObject* object = world->Instantiate(std::string(draughts::BoardTemplate::kBoard));
    board = object->GetComponent<CheckerBoard>();
    board->Set(GameModeType::EASY, {}, Role::RED, nullptr, 0, 0);
    board->GenerateBoard();
    Tap(2, 2);
    Tap(3, 3);
    // Two entries mean that both the human's move and the computer's reply were played.
    EXPECT_TRUE(RunUntil([&] { return board->logic->histories->size() == 2; }));
}

TEST_F(MatchTest, ComputerMoveArrivesAfterTheDelayAndItsSearchOnAFrame) {
    MakeBoard({.mode = GameModeType::HARD, .playAs = Role::BLACK});
    Frames(2);  // 0.2 s: still waiting
    EXPECT_FALSE(board->AiThread.IsRunning());
    EXPECT_FALSE(board->ThreadEnd->load());
    Frames(1);  // 0.3 s: the search starts
    // Waits in real time without running a frame. The search can finish, but nothing that happens
    // on a frame can, so the flag is up while the history is still empty.
    WaitForSearch();
    ASSERT_TRUE(board->ThreadEnd->load());
    EXPECT_TRUE(board->logic->histories->empty()) << "applied off the frame";
    // This frame takes the result: it plays the move and lowers the flag, so the same result can't
    // be applied twice.
    Frames(1);
    EXPECT_EQ(board->logic->histories->size(), 1U);
    EXPECT_FALSE(board->ThreadEnd->load());
    EXPECT_FALSE(board->AcceptsTaps()) << "the reply is still moving";
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_EQ(board->moveBlack, 1);
    ExpectPiecesMatchLogic();
}

TEST_F(MatchTest, ResultOfASearchIsNotAppliedDuringAPause) {
    MakeBoard({.mode = GameModeType::EASY, .playAs = Role::BLACK});
    board->pauseGame();
    // Three frames of 0.1 s reach the same 0.3 s as without a pause, so the search starts and
    // finishes. The pause holds back its result, not the search.
    Frames(3);  // the wait counts on while paused
    WaitForSearch();
    ASSERT_TRUE(board->ThreadEnd->load());
    // One second of game time with a finished result at hand; the history must stay empty through
    // all of it.
    Frames(10);
    EXPECT_TRUE(board->logic->histories->empty());
    board->unpauseGame();
    Frames(1);
    EXPECT_EQ(board->logic->histories->size(), 1U);
}

// The settings page hides the board object; the computer's wait is counted from the start of
// its turn all the same, and the search starts once the board is shown again.
TEST_F(MatchTest, HidingTheBoardDuringTheWaitDelaysTheSearchOnlyUntilItIsShownAgain) {
    struct Case {
        int framesHidden;
        int framesAfterShown;  // until the search starts
    };
    // With 1 hidden frame, 0.1 s before, 0.1 s hidden and 0.1 s after make up the 0.3 s wait. With
    // 10 hidden frames the wait ran out long before, at 1.1 s, and the search still needs one
    // frame with the board shown.
    for (const Case c : {Case{1, 1}, Case{10, 1}}) {
        SCOPED_TRACE(c.framesHidden);
        MakeBoard({.mode = GameModeType::EASY, .playAs = Role::BLACK});
        Frames(1);
        board->Object().SetActive(false);
        Frames(c.framesHidden);
        EXPECT_FALSE(board->AiThread.IsRunning() || board->ThreadEnd->load());
        board->Object().SetActive(true);
        // Runs no frame for either case, since 1 - 1 is 0: the check below proves that showing the
        // board does not itself start the search.
        Frames(c.framesAfterShown - 1);
        EXPECT_FALSE(board->AiThread.IsRunning() || board->ThreadEnd->load());
        Frames(1);
        WaitForSearch();
        EXPECT_TRUE(board->ThreadEnd->load());
        Frames(1);
        EXPECT_EQ(board->logic->histories->size(), 1U);
        // Both cases share the fixture's world, so the first board is destroyed, and a frame run,
        // before the loop makes another.
        board->Object().Destroy();
        Frames(1);
    }
}

TEST_F(MatchTest, RuleChangeDuringASearchGovernsTheNextTurnOnly) {
    // RED steps (6,0)-(7,1); BLACK's first legal reply (3,5)-(4,4) then offers RED a capture.
    auto position = MakePosition(
        8, {{5, 3, Role::RED}, {6, 0, Role::RED}, {3, 5, Role::BLACK}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    Frames(1);  // the board has started: its search entry is bound
    // Atomic because the search thread writes it while the test's own thread reads it.
    std::atomic<bool> searchedMandatory{false};
    // Replaced after the first frame on purpose: the board binds its own entry when it starts,
    // which would overwrite one set earlier.
    board->AiThreadStart = [&searchedMandatory](const CheckerBoard::AiSearchJob& job) {
        searchedMandatory = job.position->rules.captureMandatory;
        FirstLegalMove(job);
    };
    Tap(6, 0);
    Tap(7, 1);
    // Either condition will do, because this search is so short that it may begin and finish
    // between two looks at the thread.
    ASSERT_TRUE(RunUntil([&] { return board->AiThread.IsRunning() || board->ThreadEnd->load(); }));

    RuleSet relaxed;
    relaxed.captureMandatory = false;
    board->ApplyNewRules(relaxed);
    EXPECT_FALSE(board->logic->rules.captureMandatory);
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_TRUE(searchedMandatory) << "the search keeps the rules it started with";
    // The human's next list follows the new rules: steps are offered next to any capture.
    ASSERT_TRUE(board->legalsMoves);
    // Captures come first in the list, so its front is a jump even when steps are allowed beside
    // it. After (3,5)-(4,4) the man on (5,3) can take (4,4) and land on the vacated (3,5).
    EXPECT_TRUE(board->legalsMoves->front().front().IsJump());
    // A single step anywhere in the list is enough: with mandatory capture there would be none
    // next to the jump.
    bool hasStep = false;
    for (const MoveSequence& sequence : *board->legalsMoves) {
        hasStep = hasStep || !sequence.front().IsJump();
    }
    EXPECT_TRUE(hasStep);
}

TEST_F(MatchTest, RuleChangeKeepsTheMarkersOfTheCurrentTurn) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    const Strings before = ShownMarkers();
    // A copy of the list made at the start of the turn. The new rules reach the logic at once, but
    // this list and its markers stay until the next turn.
    const auto legalBefore = board->legalsMoves;
    RuleSet rules;
    rules.flyingKing = false;
    board->ApplyNewRules(rules);
    EXPECT_EQ(ShownMarkers(), before);
    EXPECT_EQ(board->legalsMoves, legalBefore);
    EXPECT_FALSE(board->logic->rules.flyingKing);
}

// ---- undo ----

TEST_F(MatchTest, UndoAfterTheHumanOpenedReturnsToTheStart) {
    MakeBoard({.mode = GameModeType::HARD});
    // A clone, since the board goes on changing its own logic while the moves are played and taken
    // back.
    const CheckersLogic start = board->logic->Clone();
    Tap(2, 2);
    Tap(3, 3);
    ASSERT_TRUE(RunUntilHumanTurn());
    ASSERT_EQ(board->moveRed + board->moveBlack, 2);
    events.clear();
    // Against the computer one undo takes back a pair, the reply and the human's move before it,
    // so counters of 1 and 1 both return to 0 and the human is to move again.
    board->Undo();
    EXPECT_EQ(board->moveRed, 0);
    EXPECT_EQ(board->moveBlack, 0);
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    EXPECT_EQ(board->logic->Board, start.Board);
    EXPECT_TRUE(board->logic->histories->empty());
    EXPECT_EQ(events, (Strings{"score 12 12", "moves 0 0", "turn player", "snapshot 0 0"}));
    ExpectPiecesMatchLogic();
    // Counters at 0: a second undo is refused.
    events.clear();
    board->Undo();
    EXPECT_TRUE(events.empty());
}

TEST_F(MatchTest, UndoAfterTheComputerOpenedKeepsItsFirstMove) {
    MakeBoard({.mode = GameModeType::EASY, .playAs = Role::BLACK});
    ASSERT_TRUE(RunUntilHumanTurn());
    ASSERT_EQ(board->moveBlack, 1);
    board->Undo();  // one move made: refused
    EXPECT_EQ(board->logic->histories->size(), 1U);
    const CheckersLogic afterFirst = board->logic->Clone();

    // Any legal move will do here. A sequence is played by tapping the start of its first step and
    // the landing of its last.
    const MoveSequence first = board->legalsMoves->front();
    Tap(first.front().from.x, first.front().from.y);
    Tap(first.back().to.x, first.back().to.y);
    // The counter alone is not enough: an undo is refused while a piece is still moving, so the
    // wait also asks that taps are accepted.
    ASSERT_TRUE(RunUntil([&] { return board->moveBlack == 2 && board->AcceptsTaps(); }));
    board->Undo();
    // The pair taken back is the human's move and the computer's second one, from 1 and 2 down to
    // 0 and 1. The computer's opening move belongs to no pair and stays.
    EXPECT_EQ(board->moveRed, 0);
    EXPECT_EQ(board->moveBlack, 1);
    EXPECT_EQ(board->logic->Board, afterFirst.Board);
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    ExpectPiecesMatchLogic();
    board->Undo();
    EXPECT_EQ(board->logic->histories->size(), 1U) << "counters 0 and 1 refuse a further undo";
}

TEST_F(MatchTest, UndoInTwoPlayerGamesTakesBackTheLastMoveOnlyAndItsPlayerMovesAgain) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    const CheckersLogic start = board->logic->Clone();
    Tap(1, 5);
    Tap(0, 4);
    ASSERT_TRUE(RunUntil([&] { return board->CurrentTurn == Role::RED && board->AcceptsTaps(); }));
    const CheckersLogic afterFirst = board->logic->Clone();
    Tap(2, 2);
    Tap(3, 3);
    ASSERT_TRUE(
        RunUntil([&] { return board->CurrentTurn == Role::BLACK && board->AcceptsTaps(); }));
    // Takes back one move, not a pair: RED's counter falls to 0 while BLACK's stays at 1, and the
    // turn goes back to RED.
    board->Undo();
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    EXPECT_EQ(board->logic->Board, afterFirst.Board);
    EXPECT_EQ(board->moveBlack, 1);
    EXPECT_EQ(board->moveRed, 0);
    ExpectPiecesMatchLogic();
    // The first move of the game can be taken back too.
    board->Undo();
    EXPECT_EQ(board->CurrentTurn, Role::BLACK);
    EXPECT_EQ(board->logic->Board, start.Board);
    EXPECT_EQ(board->moveRed + board->moveBlack, 0);
    EXPECT_TRUE(board->logic->histories->empty());
    ExpectPiecesMatchLogic();
    board->Undo();  // nothing left to take back
    EXPECT_EQ(board->CurrentTurn, Role::BLACK);
    EXPECT_EQ(board->moveRed + board->moveBlack, 0);
}

TEST_F(MatchTest, UndoIsRefusedDuringAMoveAndTheComputerTurn) {
    // Counters of 5 and 5 rule out a refusal for lack of moves, so the two refusals below come
    // from the moving piece and from the computer's turn. The stored history is empty, so a size
    // of 1 is the move just tapped.
    MakeBoard({.mode = GameModeType::HARD,
               .stored = std::make_shared<CheckersLogic>(8, RuleSet{}),
               .moveRed = 5,
               .moveBlack = 5});
    Tap(2, 2);
    Tap(3, 3);  // committed and moving
    board->Undo();
    EXPECT_EQ(board->logic->histories->size(), 1U);
    ASSERT_TRUE(RunUntil([&] { return board->IsComputerTurn(); }));
    board->Undo();
    EXPECT_EQ(board->logic->histories->size(), 1U);
    EXPECT_EQ(board->moveRed, 6);
}

TEST_F(MatchTest, UndoWithAShortStoredHistoryStillLowersTheCounters) {
    MakeBoard({.mode = GameModeType::HARD,
               .stored = std::make_shared<CheckersLogic>(8, RuleSet{}),
               .moveRed = 5,
               .moveBlack = 5});
    // The counters say five moves each, but the history holds none. Both still drop by one, and
    // the position stays as it was because there is nothing to take back.
    board->Undo();
    EXPECT_EQ(board->moveRed, 4);
    EXPECT_EQ(board->moveBlack, 4);
    EXPECT_EQ(board->logic->Board, CheckersLogic(8, {}).Board);
}

TEST_F(MatchTest, UndoBringsCapturedPiecesBackFromThePool) {
    auto position = MakePosition(
        8, {{2, 2, Role::RED}, {0, 0, Role::RED}, {3, 3, Role::KING_BLACK}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = position});
    Tap(2, 2);
    Tap(4, 4);
    ASSERT_TRUE(
        RunUntil([&] { return board->CurrentTurn == Role::BLACK && board->AcceptsTaps(); }));
    EXPECT_EQ(board->getPiece(3, 3), nullptr);
    const MoveSequence reply = board->legalsMoves->front();
    Tap(reply.front().from.x, reply.front().from.y);
    Tap(reply.back().to.x, reply.back().to.y);
    ASSERT_TRUE(RunUntil([&] { return board->CurrentTurn == Role::RED && board->AcceptsTaps(); }));
    // RED's capture is still in force after this first undo, so (3,3) must stay empty until the
    // second one.
    board->Undo();  // two players: one move at a time, BLACK's reply first
    EXPECT_EQ(board->getPiece(3, 3), nullptr);
    board->Undo();
    ASSERT_NE(board->getPiece(3, 3), nullptr);
    // The captured piece was a king, so it has to return crowned and not as a plain man.
    EXPECT_TRUE(board->getPiece(3, 3)->IsCrowned());
    ExpectPiecesMatchLogic();
}

// ---- repetition ----

// Two kings that shuffle between two cells each, on diagonals that never meet.
std::shared_ptr<CheckersLogic> ShufflingKings() {
    return MakePosition(8, {{0, 2, Role::KING_RED}, {7, 5, Role::KING_BLACK}});
}

// The computer's king goes back and forth between (7,5) and (6,4).
void ShuffleBlackKing(const CheckerBoard::AiSearchJob& job) {
    job.moves->clear();
    // The move is chosen from the position alone, so the function keeps no state between searches.
    if (job.position->PieceAt(7, 5) == Role::KING_BLACK) {
        job.moves->emplace_back(7, 5, 6, 4);
    } else {
        job.moves->emplace_back(6, 4, 7, 5);
    }
    job.done->store(true, std::memory_order_release);
}

TEST_F(MatchTest, RepetitionDrawIsSuggestedAfterSevenRepeatingComputerMovesOnce) {
    MakeBoard({.mode = GameModeType::HARD, .stored = ShufflingKings()});
    Frames(1);
    board->AiThreadStart = ShuffleBlackKing;
    int draws = 0;
    for (int computerMoves = 1; computerMoves <= 10; ++computerMoves) {
        // The king's present cell decides the taps: from (0,2) it goes to (1,3), from (1,3) back
        // to (0,2). The same positions therefore keep coming back.
        const bool atHome = board->logic->PieceAt(0, 2) == Role::KING_RED;
        Tap(atHome ? 0 : 1, atHome ? 2 : 3);
        Tap(atHome ? 1 : 0, atHome ? 3 : 2);
        ASSERT_TRUE(
            RunUntil([&] { return board->moveBlack == computerMoves && board->AcceptsTaps(); }));
        // Counts over the whole game, as the events are not cleared between rounds. A second
        // suggestion in moves 8 to 10 would make it 2 and fail.
        draws = static_cast<int>(std::count(events.begin(), events.end(), "draw"));
        EXPECT_EQ(draws, computerMoves >= 7 ? 1 : 0) << "after " << computerMoves << " moves";
    }
    // The suggestion switches the check off, and it is still off three computer moves later.
    EXPECT_FALSE(board->shouldCheckDraw);
}

TEST_F(MatchTest, RepetitionDrawIsSuggestedAgainAfterTenMoreRepeatingComputerMoves) {
    MakeBoard({.mode = GameModeType::HARD, .stored = ShufflingKings()});
    Frames(1);
    board->AiThreadStart = ShuffleBlackKing;
    for (int computerMoves = 1; computerMoves <= 28; ++computerMoves) {
        const bool atHome = board->logic->PieceAt(0, 2) == Role::KING_RED;
        Tap(atHome ? 0 : 1, atHome ? 2 : 3);
        Tap(atHome ? 1 : 0, atHome ? 3 : 2);
        ASSERT_TRUE(
            RunUntil([&] { return board->moveBlack == computerMoves && board->AcceptsTaps(); }));
        const auto draws = std::count(events.begin(), events.end(), "draw");
        // The totals expected are 0 up to move 6, 1 from move 7, 2 from move 17 and 3 from move
        // 27. The last comparison yields a bool that turns into 0 or 1.
        const int expected = computerMoves >= 27 ? 3 : computerMoves >= 17 ? 2 : computerMoves >= 7;
        EXPECT_EQ(draws, expected) << "after " << computerMoves << " moves";
    }
}

TEST_F(MatchTest, TwoPlayerGamesNeverSuggestADrawNorStoreSnapshots) {
    // The kings go in through forcedLogic, because a two-player game ignores a stored position.
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = ShufflingKings()});
    // Nine rounds give each side more than the seven repeating moves that bring a suggestion
    // against the computer.
    for (int round = 0; round < 9; ++round) {
        const bool redHome = board->logic->PieceAt(0, 2) == Role::KING_RED;
        Tap(redHome ? 0 : 1, redHome ? 2 : 3);
        Tap(redHome ? 1 : 0, redHome ? 3 : 2);
        ASSERT_TRUE(
            RunUntil([&] { return board->CurrentTurn == Role::BLACK && board->AcceptsTaps(); }));
        const bool blackHome = board->logic->PieceAt(7, 5) == Role::KING_BLACK;
        Tap(blackHome ? 7 : 6, blackHome ? 5 : 4);
        Tap(blackHome ? 6 : 7, blackHome ? 4 : 5);
        ASSERT_TRUE(
            RunUntil([&] { return board->CurrentTurn == Role::RED && board->AcceptsTaps(); }));
    }
    EXPECT_EQ(board->logic->histories->size(), 18U);
    for (const std::string& event : events) {
        EXPECT_NE(event, "draw");
        // Searching backwards from index 0 can match just at the start, so npos means that the
        // line does not begin with "snapshot".
        EXPECT_EQ(event.rfind("snapshot", 0), std::string::npos) << event;
    }
}

// ---- end of the game ----

TEST_F(MatchTest, SideWithoutAMoveLosesAtTheStartOfItsTurn) {
    // RED's only man is walled in on the row below BLACK's back row.
    auto position = MakePosition(8, {{1, 6, Role::RED}, {0, 7, Role::BLACK}, {2, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    // Both cells ahead of the man, (0,7) and (2,7), are taken, and a jump over either would leave
    // the board. The end is reported in place of "turn player", and no snapshot follows.
    EXPECT_EQ(events, (Strings{"score 1 2", "moves 0 0", "end BLACK"}));
    EXPECT_FALSE(board->AcceptsTaps());
    EXPECT_FALSE(board->CanUndo());
}

TEST_F(MatchTest, CapturingTheLastPieceEndsTheGameWithoutASearch) {
    auto position = MakePosition(8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    events.clear();
    Tap(2, 2);
    Tap(4, 4);
    // One second is well past the 0.3 s after which a search would start, so the checks below
    // would catch one.
    Frames(10);
    EXPECT_EQ(events, (Strings{"started", "score 1 0", "moves 1 0", "end RED"}));
    EXPECT_FALSE(board->AiThread.IsRunning());
    EXPECT_FALSE(board->ThreadEnd->load());
    Tap(4, 4);
    // The one click belongs to the two taps of the capture. The last tap hits RED's own man on
    // (4,4) and must add none.
    EXPECT_EQ(CountSound("Sounds/click"), 1) << "no tap is read after the end";
}

}  // namespace
}  // namespace matchtest
