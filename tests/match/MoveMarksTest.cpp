// What the board tells the player besides its markers: the last move, the routes of the selected
// piece with the pieces they take, why a tap was refused, and the tap on a route's landing cell.
#include <algorithm>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Sprite.h"
#include "match/MoveMarks.h"
#include "match/Piece.h"

namespace matchtest {
namespace {

using draughts::MoveMarks;

// RED's man on (2, 2) must take (3, 3) and then (5, 5); its other man on (6, 0) could step but
// may not while the capture is due.
std::shared_ptr<CheckersLogic> DoubleCapture() {
    return MakePosition(8, {{2, 2, Role::RED},
                            {6, 0, Role::RED},
                            {3, 3, Role::BLACK},
                            {5, 5, Role::BLACK},
                            {7, 7, Role::BLACK}});
}

class BoardMarks : public MatchTest {
protected:
    CheckerBoard& Make(std::shared_ptr<CheckersLogic> position, bool showHint = true) {
        MakeBoard(
            {.mode = GameModeType::HARD, .stored = std::move(position), .showHint = showHint});
        board->MustCapture = [this] { events.push_back("must capture"); };
        events.clear();
        return *board;
    }
    MoveMarks& Marks() { return *board->Object().GetComponent<MoveMarks>(); }
    draughts::Piece& PieceOn(int x, int y) { return *board->getPiece(x, y); }
    int Told() const {
        return static_cast<int>(std::count(events.begin(), events.end(), "must capture"));
    }
    // The shown marks drawn at `order`.
    int ShownMarks(int order) const {
        int shown = 0;
        for (std::size_t i = 0; i < board->Object().ChildCount(); ++i) {
            const engine::SceneObject& child = board->Object().Child(i);
            const auto* sprite = child.GetComponent<engine::Sprite>();
            shown +=
                child.Name() == "Mark" && child.ActiveSelf() && sprite->Order() == order ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(BoardMarks, SelectingACaptureRingsThePiecesItsRoutesTakeUntilTheSelectionEnds) {
    Make(MakePosition(8, {{2, 2, Role::RED},
                          {3, 3, Role::BLACK},
                          {5, 5, Role::BLACK},
                          {3, 5, Role::BLACK},
                          {7, 7, Role::BLACK}}));
    Tap(2, 2);
    std::vector<Position> ringed = Marks().RingedCells();
    std::sort(ringed.begin(), ringed.end(),
              [](Position a, Position b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(ringed, (std::vector<Position>{{3, 3}, {3, 5}, {5, 5}}));
    EXPECT_EQ(ShownMarks(MoveMarks::kOverPiecesOrder), 3);
    EXPECT_GT(ShownMarks(MoveMarks::kOverMarkersOrder), 0) << "the routes are traced";
    // The markers stay as they were: the landing on the way has the path look.
    EXPECT_EQ(MarkerAt(4, 4), kMovePath);

    Tap(4, 4);  // both routes land there on their way: both stay open
    EXPECT_EQ(board->logic->PieceAt(2, 2), Role::RED);
    EXPECT_EQ(board->selectedPieceIndex, Position(2, 2));
    EXPECT_EQ(ShownMarks(MoveMarks::kOverPiecesOrder), 3);

    Tap(0, 6);  // off every route: the selection ends
    EXPECT_EQ(board->selectedPieceIndex, Position());
    EXPECT_TRUE(Marks().RingedCells().empty());
    EXPECT_EQ(ShownMarks(MoveMarks::kOverPiecesOrder), 0);
    EXPECT_EQ(ShownMarks(MoveMarks::kOverMarkersOrder), 0);
}

TEST_F(BoardMarks, ATapOnTheLandingOnTheWayOfTheOnlyRoutePlaysThatRoute) {
    Make(DoubleCapture());
    Tap(2, 2);
    Tap(4, 4);
    ASSERT_TRUE(RunUntil([this] { return board->CurrentTurn == Role::BLACK; }, 2.0F));
    EXPECT_EQ(board->logic->PieceAt(6, 6), Role::RED);
    EXPECT_EQ(board->logic->PieceAt(3, 3), Role::NONE);
    EXPECT_EQ(board->logic->PieceAt(5, 5), Role::NONE);
    const MoveSequence played{CheckersMove(2, 2, 3, 3, 4, 4), CheckersMove(4, 4, 5, 5, 6, 6)};
    EXPECT_EQ(board->LastSequence(), played);
    EXPECT_TRUE(Marks().LastMoveShown());
    // Start, end, two landing... the trace of the capture lies on the board under the markers.
    EXPECT_GT(ShownMarks(MoveMarks::kOnBoardOrder), 3);
}

TEST_F(BoardMarks, ARefusedTapWhileACaptureIsDueTellsWhyAndPulsesThePiecesThatMustCapture) {
    Make(DoubleCapture(), /*showHint=*/false);
    Tap(6, 0);  // the player's own man, which may not move now
    EXPECT_EQ(Told(), 1);
    EXPECT_EQ(CountSound("Sounds/error"), 1) << "the error still sounds";
    Frames(1);
    EXPECT_GT(PieceOn(2, 2).Object().LocalScale().x, 1.05F) << "the man that must capture pulses";
    EXPECT_FLOAT_EQ(PieceOn(6, 0).Object().LocalScale().x, 1.0F);
    Frames(10);
    EXPECT_FLOAT_EQ(PieceOn(2, 2).Object().LocalScale().x, 1.0F) << "and ends at its own size";

    Tap(4, 0);  // an empty cell, nothing selected: only the error marker, as before
    EXPECT_EQ(Told(), 1);
    Tap(2, 2);
    Tap(1, 3);  // not a destination of the selected man while the capture is due
    EXPECT_EQ(Told(), 2);
    Tap(5, 5);  // an opponent's piece, nothing selected
    EXPECT_EQ(Told(), 2);
}

TEST_F(BoardMarks, APieceWithNowhereToGoFlashesWhenNoCaptureIsDue) {
    Make(MakePosition(8, {{0, 0, Role::RED}, {1, 1, Role::RED}, {7, 7, Role::BLACK}}));
    Tap(0, 0);
    EXPECT_EQ(Told(), 0);
    Frames(1);
    engine::Sprite& sprite = *PieceOn(0, 0).Picture();
    EXPECT_LT(sprite.Opacity(), 0.9F);
    EXPECT_FLOAT_EQ(PieceOn(0, 0).Object().LocalScale().x, 1.0F) << "no pulse";
    Frames(10);
    EXPECT_FLOAT_EQ(sprite.Opacity(), 1.0F);
}

TEST_F(BoardMarks, AnUndoDuringAFlashLeavesThePieceFullyShown) {
    Make(MakePosition(8, {{0, 0, Role::RED}, {1, 1, Role::RED}, {7, 7, Role::BLACK}}));
    board->moveRed = 1;
    board->moveBlack = 1;
    Tap(0, 0);
    Frames(1);
    ASSERT_LT(PieceOn(0, 0).Picture()->Opacity(), 0.9F);
    board->Undo();  // nothing in the history to take back, but the board is drawn anew
    for (const auto* pool : {&board->RedPieces, &board->BlackPieces}) {
        for (const auto& handle : *pool) {
            EXPECT_FLOAT_EQ(handle.Get()->Picture()->Opacity(), 1.0F);
        }
    }
}

TEST_F(BoardMarks, UndoShowsTheSequenceBeforeOrNothing) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    EXPECT_FALSE(Marks().LastMoveShown());
    std::vector<MoveSequence> played;
    const auto play = [this, &played] {
        played.push_back(board->legalsMoves->back());
        board->MakeSequenceMove(played.back());
        ASSERT_TRUE(RunUntil([this] { return board->AcceptsTaps(); }, 2.0F));
        EXPECT_EQ(board->LastSequence(), played.back());
    };
    for (int i = 0; i < 3; ++i) {
        play();
    }
    board->Undo();
    EXPECT_EQ(board->LastSequence(), played[1]);
    EXPECT_TRUE(Marks().LastMoveShown());
    EXPECT_EQ(ShownMarks(MoveMarks::kOnBoardOrder), 2) << "its start and end";
    board->Undo();
    EXPECT_EQ(board->LastSequence(), played[0]);
    board->Undo();
    EXPECT_TRUE(board->LastSequence().empty());
    EXPECT_FALSE(Marks().LastMoveShown());
    EXPECT_EQ(ShownMarks(MoveMarks::kOnBoardOrder), 0);
}

TEST_F(BoardMarks, AResumedGameShowsItsLastStoredSequence) {
    auto position = DoubleCapture();
    const MoveSequence played = position->GetLegalMoves(Role::RED)->front();
    position->MakeMoveSeq(played);
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    EXPECT_EQ(board->LastSequence(), played);
    EXPECT_TRUE(Marks().LastMoveShown());
}

struct HistoryCase {
    const char* what;
    std::shared_ptr<CheckersLogic> position;
    Role side;
    // Which legal sequence of `side` is played: the longest whose last landing is `to`.
    Position to;
};

class LastPlayed : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(LastPlayed, FindsTheSequenceWithItsLandingCellsFromTheHistory) {
    const HistoryCase& c = GetParam();
    CheckersLogic& logic = *c.position;
    const auto legal = logic.GetLegalMoves(c.side);
    ASSERT_TRUE(legal.has_value()) << c.what;
    MoveSequence chosen;
    for (const MoveSequence& sequence : *legal) {
        if (sequence.back().to == c.to && sequence.size() > chosen.size()) {
            chosen = sequence;
        }
    }
    ASSERT_FALSE(chosen.empty()) << c.what;
    logic.MakeMoveSeq(chosen);
    EXPECT_EQ(draughts::LastPlayedSequence(logic), chosen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Histories, LastPlayed,
    ::testing::Values(
        HistoryCase{
            "a step", MakePosition(8, {{2, 2, Role::RED}, {7, 7, Role::BLACK}}), Role::RED, {3, 3}},
        HistoryCase{"a double capture", DoubleCapture(), Role::RED, {6, 6}},
        HistoryCase{"a flying king's capture with a choice of landings",
                    MakePosition(8, {{0, 0, Role::KING_RED},
                                     {2, 2, Role::BLACK},
                                     {3, 5, Role::BLACK},
                                     {7, 1, Role::BLACK}}),
                    Role::RED,
                    {1, 7}},
        HistoryCase{"a man crowned at the end of its capture",
                    MakePosition(8, {{4, 4, Role::RED}, {5, 5, Role::BLACK}, {0, 0, Role::BLACK}}),
                    Role::RED,
                    {6, 6}}));

TEST(LastPlayedSequence, NoneWithoutAHistoryAndOnlyTheEndsForOneThatNoLongerFits) {
    auto position = MakePosition(8, {{2, 2, Role::RED}, {7, 7, Role::BLACK}});
    EXPECT_FALSE(draughts::LastPlayedSequence(*position).has_value());
    position->MakeMoveSeq({CheckersMove(2, 2, 3, 3)});
    // A stored history that does not fit the position: the recorded step from a cell of the
    // other colour.
    position->histories->back().from = Position(1, 2);
    EXPECT_EQ(draughts::LastPlayedSequence(*position),
              (MoveSequence{CheckersMove(Position(1, 2), Position(3, 3))}));
    position->histories->back().to = Position(12, 3);
    EXPECT_FALSE(draughts::LastPlayedSequence(*position).has_value());
}

}  // namespace
}  // namespace matchtest
