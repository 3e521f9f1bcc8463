// Taps on the board: selection, moves, wrong presses, the cell under a press, and the markers.
#include "MatchFixture.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"

namespace matchtest {
namespace {

using Strings = std::vector<std::string>;

// The can-move markers of RED at the start of an 8 x 8 game.
const Strings kRedCanMove = {"0,2 " + kCanMove, "2,2 " + kCanMove, "4,2 " + kCanMove,
                             "6,2 " + kCanMove};

TEST_F(MatchTest, SelectingShowsDestinationsOverTheCanMoveMarkers) {
    MakeBoard({.mode = GameModeType::HARD});
    EXPECT_EQ(ShownMarkers(), kRedCanMove);
    Press(2, 2);
    EXPECT_EQ(board->selectedPieceIndex, Position(2, 2));
    // Markers are listed row by row from y = 0. The chosen piece's marker turns from can-move to
    // selected, its two destinations get the same kind, and the other movable pieces keep theirs.
    EXPECT_EQ(ShownMarkers(), (Strings{"0,2 " + kCanMove, "2,2 " + kSelected, "4,2 " + kCanMove,
                                       "6,2 " + kCanMove, "1,3 " + kSelected, "3,3 " + kSelected}));
    EXPECT_EQ(Sounds(), Strings{"Sounds/click"});
}

TEST_F(MatchTest, TappingADestinationCommitsTheMoveWithoutAClick) {
    MakeBoard({.mode = GameModeType::HARD});
    Tap(2, 2);
    Press(3, 3);
    // The logic holds the result as soon as the destination is pressed; the markers are gone and
    // undo is refused from then on.
    EXPECT_EQ(board->logic->PieceAt(3, 3), Role::RED);
    EXPECT_TRUE(ShownMarkers().empty());
    EXPECT_FALSE(board->CanUndo());
    EXPECT_EQ(CountSound("Sounds/click"), 1);
}

TEST_F(MatchTest, TappingAnotherMovablePieceMovesTheSelection) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    // With two players and the opening position BLACK moves first, so the taps go to its front
    // row, y = 5.
    Tap(1, 5);
    Tap(3, 5);
    EXPECT_EQ(board->selectedPieceIndex, Position(3, 5));
    EXPECT_EQ(MarkerAt(1, 5), kCanMove);
    EXPECT_EQ(MarkerAt(3, 5), kSelected);
    // (4,4) can be reached from (3,5) but not from (1,5), so its marker shows that the
    // destinations changed with the selection.
    EXPECT_EQ(MarkerAt(4, 4), kSelected);
    EXPECT_EQ(CountSound("Sounds/click"), 2);
    EXPECT_EQ(CountSound("Sounds/error"), 0);
}

TEST_F(MatchTest, WrongCellShowsItsErrorMarkerUntilRelease) {
    MakeBoard({.mode = GameModeType::HARD});
    Tap(2, 2);
    ClearSounds();
    Press(5, 5);  // an opponent's piece: no destination of (2,2), no legal start
    // Position() is (-1, -1), the value for no selection: a wrong press also drops the piece
    // chosen before.
    EXPECT_EQ(board->selectedPieceIndex, Position());
    Strings expected = kRedCanMove;
    expected.push_back("5,5 " + kError);
    EXPECT_EQ(ShownMarkers(), expected);
    EXPECT_EQ(Sounds(), (Strings{"Sounds/click", "Sounds/error"}));
    Frames(3);  // still held
    EXPECT_EQ(MarkerAt(5, 5), kError);
    Release();
    EXPECT_EQ(ShownMarkers(), kRedCanMove);
    EXPECT_TRUE(board->errorsHintObject.empty());
}

TEST_F(MatchTest, PressingTheSameWrongCellTwiceKeepsOneErrorEntry) {
    MakeBoard({.mode = GameModeType::HARD});
    // Direct calls leave out the release that would clear the first error, so the second call
    // finds (3,3) already entered.
    board->SelectPiece(3, 3);
    board->SelectPiece(3, 3);
    EXPECT_EQ(board->errorsHintObject.size(), 1U);
    board->clearErrorsHint();
    EXPECT_EQ(MarkerAt(3, 3), "");
}

TEST_F(MatchTest, CellWithoutAMarkerSoundsTheErrorButShowsNone) {
    MakeBoard({.mode = GameModeType::HARD});
    // Pieces stand where x + y is even. Here 1 + 2 = 3, a cell not played on, so there is no
    // marker to show or to enter in the error list.
    Press(1, 2);
    EXPECT_EQ(Sounds(), (Strings{"Sounds/click", "Sounds/error"}));
    EXPECT_EQ(ShownMarkers(), kRedCanMove);
    EXPECT_TRUE(board->errorsHintObject.empty());
}

TEST_F(MatchTest, TapsWhileAMoveIsMovingAreIgnored) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    Tap(1, 5);
    Press(0, 4);
    ClearSounds();
    Release();
    Tap(0, 4);  // the destination again, 0.2 s into the move
    // Not even a click: the tap is dropped before it is judged right or wrong.
    EXPECT_TRUE(Sounds().empty());
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_EQ(board->logic->histories->size(), 1U);
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    ExpectPiecesMatchLogic();
}

TEST_F(MatchTest, NeitherPressesNorReleasesAreReadOnTheComputersTurn) {
    MakeBoard({.mode = GameModeType::HARD, .playAs = Role::BLACK});
    // The computer is RED and opens. (2,2) is one of its movable pieces, so a press that was read
    // would click and select it.
    Press(2, 2);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(board->selectedPieceIndex, Position());
}

struct CellCase {
    const char* name;
    engine::Vec2 world;  // a point on the 8 x 8 board centred on the origin
    Position selected;   // (-1, -1): the press is ignored
};

class PressedCell : public MatchTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(PressedCell, BoundariesGoToTheEvenCell) {
    MakeBoard({.mode = GameModeType::HARD});
    // The expected cells are those of rounding the coordinate + 3.5 to the nearest whole number,
    // ties to even. x = -1.0 gives 2.5 and so column 2, x = 0.0 gives 3.5 and so column 4, and x =
    // 4.0 gives 7.5 and so 8, off the board. Just past the boundary, -0.999 gives 2.501 and column
    // 3, where no piece stands to be selected.
    PressAtWorld(GetParam().world);
    EXPECT_EQ(board->selectedPieceIndex, GetParam().selected);
}

// Row 2 runs from y = -2 to -1; column c from x = c - 4 to c - 3.
INSTANTIATE_TEST_SUITE_P(
    Table, PressedCell,
    ::testing::Values(CellCase{"Centre", {-1.5F, -1.5F}, {2, 2}},
                      CellCase{"BetweenTwoAndThree", {-1.0F, -1.5F}, {2, 2}},
                      CellCase{"BetweenThreeAndFour", {0.0F, -1.5F}, {4, 2}},
                      CellCase{"BetweenRowsTwoAndThree", {-1.5F, -1.0F}, {2, 2}},
                      CellCase{"JustPastTheBoundary", {-0.999F, -1.5F}, {-1, -1}},
                      CellCase{"LeftEdge", {-4.0F, -1.5F}, {0, 2}},
                      CellCase{"RightEdge", {4.0F, -1.5F}, {-1, -1}},
                      CellCase{"OffTheBoard", {-1.5F, -5.0F}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, PressOnTheRightEdgeEndsTheHandlingSilently) {
    MakeBoard({.mode = GameModeType::HARD});
    // Both points lie on the far border and give index 8, one past the last. Unlike a wrong cell
    // on the board, they cause neither click nor error.
    board->ProcessBoard({4.0F, -1.5F});
    board->ProcessBoard({-1.5F, 4.0F});
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MatchTest, TouchesWorkLikeTheMouse) {
    MakeBoard({.mode = GameModeType::HARD});
    engine::Input& input = engine::Input::Of(*world);
    const engine::Camera& camera = *engine::Camera::Main(*world);
    // The centre of a cell is at its index - 3.5: 5 gives 1.5 and 2 gives -1.5.
    const engine::Vec2 wrong = camera.WorldToScreen({1.5F, 1.5F, 0.0F});    // cell (5,5)
    const engine::Vec2 piece = camera.WorldToScreen({-1.5F, -1.5F, 0.0F});  // cell (2,2)
    input.Push(engine::TouchEvent(7, engine::PointerAction::Down, wrong));
    Frames(1);
    EXPECT_EQ(MarkerAt(5, 5), kError);
    // Lifting finger 7 clears the error its press raised; a later finger with another id then
    // selects as usual.
    input.Push(engine::TouchEvent(7, engine::PointerAction::Up, wrong));
    Frames(1);
    EXPECT_EQ(MarkerAt(5, 5), "");
    input.Push(engine::TouchEvent(8, engine::PointerAction::Down, piece));
    Frames(1);
    EXPECT_EQ(board->selectedPieceIndex, Position(2, 2));
}

struct MarkerCase {
    const char* name;
    GameModeType mode;
    // The hint setting matters only against the computer: with two players the markers show for
    // both values.
    bool showHint;
    bool canMoveShown;
};

class CanMoveMarkers : public MatchTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(CanMoveMarkers, ShownByModeAndSetting) {
    const MarkerCase& c = GetParam();
    // A given position: RED opens in both modes.
    MakeBoard({.mode = c.mode,
               .stored = std::make_shared<CheckersLogic>(8, RuleSet{}),
               .showHint = c.showHint,
               .forcedLogic = std::make_shared<CheckersLogic>(8, RuleSet{})});
    EXPECT_EQ(ShownMarkers(), c.canMoveShown ? kRedCanMove : Strings{});
    // Selecting and wrong presses show their markers whatever the setting.
    Press(2, 2);
    EXPECT_EQ(MarkerAt(3, 3), kSelected);
    EXPECT_EQ(MarkerAt(2, 2), kSelected);
    Release();
    Press(5, 5);
    EXPECT_EQ(MarkerAt(5, 5), kError);
    // The wrong press ends the selection and the standing markers come back, so with hints off no
    // can-move marker may appear this way.
    EXPECT_EQ(MarkerAt(0, 2), c.canMoveShown ? kCanMove : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanMoveMarkers,
    ::testing::Values(MarkerCase{"TwoPlayersHintsOff", GameModeType::TWOPLAYER, false, true},
                      MarkerCase{"TwoPlayersHintsOn", GameModeType::TWOPLAYER, true, true},
                      MarkerCase{"ComputerHintsOn", GameModeType::HARD, true, true},
                      MarkerCase{"ComputerHintsOff", GameModeType::HARD, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, ComputerGameHidesCanMoveMarkersWhileTheComputerOpens) {
    MakeBoard({.mode = GameModeType::HARD, .playAs = Role::BLACK});
    // In the same mode a player with RED sees the markers at once, so it is the computer's turn
    // that hides them here.
    EXPECT_TRUE(ShownMarkers().empty());
}

TEST_F(MatchTest, MultiCaptureMarksItsPathAndJumpedCells) {
    auto position = MakePosition(
        8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}, {5, 5, Role::BLACK}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = position});
    // The only route goes over (3,3) to (4,4) and over (5,5) to (6,6); (7,7) has no cell behind it
    // and cannot be taken. The landing halfway is marked as path, since a destination is where the
    // route ends.
    Press(2, 2);
    EXPECT_EQ(ShownMarkers(), (Strings{"2,2 " + kSelected, "3,3 " + kMovePath, "4,4 " + kMovePath,
                                       "5,5 " + kMovePath, "6,6 " + kSelected}));
}

TEST_F(MatchTest, FlyingKingCaptureMarksOnlyWhereItLandsAndATapOnItsWayKeepsTheChoice) {
    // The king may land on any empty cell behind (3,3) up to (6,6), where (7,7) stops it.
    auto position =
        MakePosition(8, {{0, 0, Role::KING_RED}, {3, 3, Role::BLACK}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = position});
    int told = 0;
    board->MustCapture = [&told] { ++told; };
    Press(0, 0);
    // Three landings behind (3,3), and the piece it takes; nothing on the empty cells before it.
    const Strings chosen = {"0,0 " + kSelected, "3,3 " + kMovePath, "4,4 " + kSelected,
                            "5,5 " + kSelected, "6,6 " + kSelected};
    EXPECT_EQ(ShownMarkers(), chosen);
    Release();
    Tap(1, 1);  // every route passes it
    EXPECT_EQ(told, 0);
    EXPECT_EQ(board->selectedPieceIndex, Position(0, 0));
    EXPECT_EQ(ShownMarkers(), chosen);
    Tap(5, 5);
    EXPECT_EQ(board->logic->PieceAt(5, 5), Role::KING_RED);
}

TEST_F(MatchTest, ATapOnALandingThatRoutesShareNarrowsTheChoiceOrPlaysThemWhenTheyEndAlike) {
    int told = 0;
    // Two positions share this test, so each begins by ending the world before it and setting up a
    // new one. The piece is tapped last, which leaves it selected for the taps that follow.
    const auto start = [&](std::initializer_list<Placed> pieces, Position from) {
        TearDown();
        SetUp();
        MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = MakePosition(8, pieces)});
        told = 0;
        board->MustCapture = [&told] { ++told; };
        Tap(from.x, from.y);
    };
    // Round a ring of four: (2,0) takes (3,1) to (4,2), then four more either way round, back
    // to (4,2). Both routes land on (4,6) on the way.
    start({{2, 0, Role::RED},
           {3, 1, Role::BLACK},
           {5, 3, Role::BLACK},
           {5, 5, Role::BLACK},
           {3, 5, Role::BLACK},
           {3, 3, Role::BLACK}},
          {2, 0});
    // One route lands on (4,2), (6,4), (4,6), (2,4) and (4,2), the other goes the reverse way
    // round. Both take all five pieces and end alike, so a tap on (4,6) leaves nothing to choose.
    ASSERT_EQ(board->legalsMoves->size(), 2U);
    Tap(4, 6);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(board->logic->PieceAt(4, 2), Role::RED) << "the capture is played";
    EXPECT_EQ(board->logic->BlackPieces(), 0);

    // A fork after (4,4): the tap there keeps both ends open, a tap on one of them plays it.
    start({{2, 2, Role::RED},
           {3, 3, Role::BLACK},
           {5, 5, Role::BLACK},
           {3, 5, Role::BLACK},
           {7, 7, Role::BLACK}},
          {2, 2});
    // From (4,4) one route takes (5,5) and ends on (6,6), the other takes (3,5) and ends on (2,6).
    Tap(4, 4);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(board->selectedPieceIndex, Position(2, 2));
    EXPECT_EQ(board->logic->PieceAt(2, 2), Role::RED) << "nothing played yet";
    Tap(2, 6);
    EXPECT_EQ(board->logic->PieceAt(2, 6), Role::RED);
    EXPECT_EQ(board->logic->PieceAt(3, 5), Role::NONE);
    EXPECT_EQ(board->logic->PieceAt(5, 5), Role::BLACK);
    EXPECT_EQ(told, 0);
}

struct BetweenCase {
    CheckersMove move;
    // In order from the start of the move to its end; comparing vectors makes that order count.
    std::vector<Position> cells;
};

TEST(GetCellBetweenMove, CellsStrictlyBetweenTheEnds) {
    // The move with six numbers is a capture from (2,6) over (3,5) to (5,3); the jumped cell is
    // listed just like an empty one.
    const std::vector<BetweenCase> cases = {
        {CheckersMove(0, 0, 1, 1), {}},
        {CheckersMove(0, 0, 3, 3), {{1, 1}, {2, 2}}},
        {CheckersMove(5, 5, 2, 2), {{4, 4}, {3, 3}}},
        {CheckersMove(2, 6, 3, 5, 5, 3), {{3, 5}, {4, 4}}},
        {CheckersMove(4, 4, 4, 4), {}},
    };
    for (const BetweenCase& c : cases) {
        EXPECT_EQ(CheckerBoard::GetCellBetweenMove(c.move), c.cells);
    }
}

TEST_F(MatchTest, ACaptureIsSaidToBeDueByTheListOfTheTurnNotByARuleChangedSince) {
    struct Case {
        const char* name;
        bool mandatoryAtTurnStart;
        bool mandatoryNow;
        int mustCaptureTold;
    };
    const Case cases[] = {
        {"steps allowed, then made compulsory", false, true, 0},
        {"compulsory, then relaxed", true, false, 1},
        {"compulsory throughout", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleSet rules;
        // With captures compulsory the turn's list holds only (2,2) over (3,3); otherwise (6,0)
        // may step as well. (0,4) has no move in either case, as (2,6) stands behind (1,5), so the
        // tap is always wrong and only the message differs.
        rules.captureMandatory = c.mandatoryAtTurnStart;
        // (2,2) can capture, (6,0) can step, (0,4) is boxed in.
        auto position = MakePosition(8,
                                     {{2, 2, Role::RED},
                                      {6, 0, Role::RED},
                                      {0, 4, Role::RED},
                                      {3, 3, Role::BLACK},
                                      {1, 5, Role::BLACK},
                                      {2, 6, Role::BLACK}},
                                     rules);
        MakeBoard({.mode = GameModeType::TWOPLAYER, .rules = rules, .forcedLogic = position});
        int told = 0;
        board->MustCapture = [&told] { ++told; };
        RuleSet changed = rules;
        changed.captureMandatory = c.mandatoryNow;
        // The rules change after the turn's list was made, and the tap must still be answered from
        // that list.
        board->ApplyNewRules(changed);
        Tap(0, 4);
        EXPECT_EQ(told, c.mustCaptureTold);
        // Ends this case's world while `told`, which the callback refers to, still exists. The
        // SetUp after it serves the next case, and after the last one the framework's own
        // TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace matchtest
