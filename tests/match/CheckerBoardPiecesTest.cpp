// Pieces on screen: the pools, cell centres, the animation of steps and captures, crowning,
// pausing mid-move and skins.
#include "MatchFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/world/HitArea.h"
#include "engine/world/Sprite.h"
#include "match/Hint.h"
#include "match/Piece.h"
#include "scenes/BoardTemplate.h"

namespace matchtest {
namespace {

using Strings = std::vector<std::string>;
// Pieces that are not in play keep this cell as their position, so comparing with it tells spare
// and captured pieces from those on the board.
const Position kParked(CheckerBoard::kParkingCell, CheckerBoard::kParkingCell);

int CountParked(const std::vector<engine::Handle<draughts::Piece>>& pool) {
    int parked = 0;
    for (const auto& handle : pool) {
        parked += handle.Get()->currentPosOnBoard == kParked ? 1 : 0;
    }
    return parked;
}

struct PoolCase {
    int size;
    int perSide;
};

class PiecePools : public MatchTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PiecePools, EverySideHasAFullPoolOnItsStartingCells) {
    MakeBoard({.mode = GameModeType::TWOPLAYER, .size = GetParam().size});
    EXPECT_EQ(static_cast<int>(board->RedPieces.size()), GetParam().perSide);
    EXPECT_EQ(static_cast<int>(board->BlackPieces.size()), GetParam().perSide);
    // Only the red pool is counted here; both sides are then compared with the logic by the
    // fixture.
    EXPECT_EQ(CountParked(board->RedPieces), 0);
    ExpectPiecesMatchLogic();
    // (0,0) is the lower-left corner of a board centred on its object.
    const float corner = 0.5F - 0.5F * static_cast<float>(GetParam().size);
    // The centre of the corner cell is at 0.5 minus half the board's size: -2.5, -3.5 and -4.5 for
    // sizes 6, 8 and 10.
    EXPECT_EQ(board->getPiece(0, 0)->Object().Position(), (engine::Vec3{corner, corner, 0.0F}));
}

// Each side fills all rows but the middle two, with half a row of men in each: 2 x 3, 3 x 4 and 4
// x 5.
INSTANTIATE_TEST_SUITE_P(Sizes, PiecePools,
                         ::testing::Values(PoolCase{6, 6}, PoolCase{8, 12}, PoolCase{10, 20}));

TEST_F(MatchTest, ResumedGameParksTheSpares) {
    auto position = MakePosition(
        8,
        {{0, 0, Role::RED}, {2, 2, Role::KING_RED}, {4, 0, Role::RED}, {7, 7, Role::KING_BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    // The pool keeps its full 12 pieces whatever the position: three red ones in play leave 9
    // parked, and one black leaves 11. Kings come from the same pool as men.
    EXPECT_EQ(CountParked(board->RedPieces), 9);
    EXPECT_EQ(CountParked(board->BlackPieces), 11);
    EXPECT_TRUE(board->getPiece(2, 2)->IsCrowned());
    EXPECT_FALSE(board->getPiece(0, 0)->IsCrowned());
    ExpectPiecesMatchLogic();
    EXPECT_EQ(CountSound("Sounds/king"), 0) << "kings laid out at the start make no sound";
}

// Holds for an 8 x 8 board only, where cell 0 is centred at -3.5.
engine::Vec3 CellCentre(int x, int y) {
    return {static_cast<float>(x) - 3.5F, static_cast<float>(y) - 3.5F, 0.0F};
}

int OrderOf(const draughts::Piece& piece) {
    return piece.GetComponent<engine::Sprite>()->Order();
}

TEST_F(MatchTest, StepTakesFourTenthsWithOneSlideAndEndsTheTurnOnArrival) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    Tap(1, 5);
    ClearSounds();
    // The piece is fetched before the press because getPiece finds it by cell, and its recorded
    // cell changes as soon as the move starts.
    const draughts::Piece* mover = board->getPiece(1, 5);
    Press(0, 4);
    EXPECT_EQ(mover->currentPosOnBoard, Position(0, 4)) << "recorded before it moves";
    // A moving piece is raised above the others and goes back to the normal order on arrival.
    EXPECT_EQ(OrderOf(*mover), CheckerBoard::kMovingPieceOrder);
    // The step takes four frames. After three the piece has not arrived and the turn has not
    // passed; the fourth frame brings both together.
    Frames(3);
    EXPECT_NE(mover->Object().Position(), CellCentre(0, 4));
    EXPECT_EQ(board->CurrentTurn, Role::BLACK);
    Frames(1);
    EXPECT_EQ(mover->Object().Position(), CellCentre(0, 4));
    EXPECT_EQ(OrderOf(*mover), CheckerBoard::kPieceOrder);
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    EXPECT_EQ(Sounds(), Strings{"Sounds/slide"});
}

TEST_F(MatchTest, TripleCaptureSlidesAndEatsThreeTimesAndParksTheCaptured) {
    // (3,3) x (4,4) -> (5,5) x (6,4) -> (7,3) x (6,2) -> (5,1).
    auto position = MakePosition(8, {{3, 3, Role::RED},
                                     {4, 4, Role::BLACK},
                                     {6, 4, Role::BLACK},
                                     {6, 2, Role::BLACK},
                                     {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = position});
    // The sequence must hold all three jumps, or the timing below would describe a shorter move.
    ASSERT_EQ(board->legalsMoves->front().size(), 3U);
    Tap(3, 3);
    ClearSounds();
    // Pressing the final landing cell plays the whole sequence; the landings in between need no
    // taps of their own.
    Press(5, 1);
    // Slide and eat both sound when a jump starts, not when it ends.
    EXPECT_EQ(Sounds(), (Strings{"Sounds/slide", "Sounds/eat"}));
    Frames(3);
    EXPECT_EQ(Sounds().size(), 2U);
    // The fourth frame ends the first jump and starts the second, so the next pair of sounds comes
    // at once.
    Frames(1);
    EXPECT_EQ(Sounds(), (Strings{"Sounds/slide", "Sounds/eat", "Sounds/slide", "Sounds/eat"}));
    Frames(4);
    EXPECT_EQ(CountSound("Sounds/slide"), 3);
    EXPECT_EQ(CountSound("Sounds/eat"), 3);
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    // Three jumps of four frames make twelve, and the turn passes only after the last of them.
    Frames(4);
    EXPECT_EQ(board->CurrentTurn, Role::BLACK);
    EXPECT_EQ(Sounds().size(), 6U);
    // Of the 12 pieces in the pool 8 were spare from the start, and the 3 captured ones join them.
    EXPECT_EQ(CountParked(board->BlackPieces), 11);
    ExpectPiecesMatchLogic();
}

TEST_F(MatchTest, ManIsCrownedWithTheKingSoundOnArrivalOnly) {
    auto position = MakePosition(8, {{2, 6, Role::RED}, {7, 5, Role::BLACK}});
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = position});
    Tap(2, 6);
    Press(1, 7);
    const draughts::Piece* piece = board->getPiece(1, 7);
    // Releasing takes up one frame of the step, so with the two after it three have passed and the
    // man is still uncrowned. The fourth brings the crown and its sound.
    Release();
    Frames(2);
    EXPECT_EQ(CountSound("Sounds/king"), 0);
    EXPECT_FALSE(piece->IsCrowned());
    Frames(1);
    EXPECT_EQ(CountSound("Sounds/king"), 1);
    EXPECT_TRUE(piece->IsCrowned());

    Tap(7, 5);
    Tap(6, 4);
    // The turn alone is not enough to go on: the board must also be ready for taps, or the next
    // one would be ignored.
    ASSERT_TRUE(RunUntil([&] { return board->CurrentTurn == Role::RED && board->AcceptsTaps(); }));
    Tap(1, 7);
    Tap(0, 6);
    ASSERT_TRUE(RunUntil([&] { return board->CurrentTurn == Role::BLACK; }));
    EXPECT_EQ(CountSound("Sounds/king"), 1) << "a king that moves again is not crowned again";
    EXPECT_TRUE(board->getPiece(0, 6)->IsCrowned());
}

TEST_F(MatchTest, PauseFreezesTheMoverWhileTheCapturedPieceFinishes) {
    auto position = MakePosition(8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::TWOPLAYER, .forcedLogic = position});
    // Both pieces are fetched while their cells still identify them, since the capture changes
    // where each is recorded.
    const draughts::Piece* captured = board->getPiece(3, 3);
    const draughts::Piece* mover = board->getPiece(2, 2);
    Tap(2, 2);
    Press(4, 4);
    board->pauseGame();
    // Ten frames are well over the four a jump takes, so a mover that ignored the pause would have
    // arrived by now.
    Frames(10);
    EXPECT_EQ(captured->currentPosOnBoard, kParked);
    // A captured piece must be back at full scale once parked, as it stays in the pool.
    EXPECT_EQ(captured->Object().LocalScale(), engine::Vec3::One());
    EXPECT_EQ(mover->Object().Position(), CellCentre(2, 2));
    EXPECT_EQ(board->CurrentTurn, Role::RED);
    board->unpauseGame();
    // The mover still needs its full four frames after the pause: none of the paused time counts
    // towards the jump.
    Frames(4);
    EXPECT_EQ(mover->Object().Position(), CellCentre(4, 4));
    EXPECT_EQ(board->CurrentTurn, Role::BLACK);
}

TEST_F(MatchTest, SkinsRepictureParkedPiecesToo) {
    auto position = MakePosition(8, {{0, 0, Role::RED}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    const auto red = engine::Picture::Solid("red skin", 2, 2, 0xFFFF0000U);
    const auto black = engine::Picture::Solid("black skin", 2, 2, 0xFF000000U);
    board->UpdatePieceSkin(red, black);
    // With one piece in play per side, eleven of the twelve in each pool are parked. Walking the
    // pool instead of the board is what brings them into the check.
    for (const auto& handle : board->RedPieces) {
        EXPECT_EQ(handle.Get()->GetComponent<engine::Sprite>()->Picture(), red);
    }
    for (const auto& handle : board->BlackPieces) {
        EXPECT_EQ(handle.Get()->GetComponent<engine::Sprite>()->Picture(), black);
    }
}

TEST_F(MatchTest, BoardTemplateHoldsWhatTheGameManagerSizes) {
    MakeBoard({.mode = GameModeType::TWOPLAYER});
    engine::SceneObject& object = board->Object();
    ASSERT_NE(object.GetComponent<engine::Sprite>(), nullptr);
    EXPECT_EQ(object.GetComponent<engine::Sprite>()->TileSize(), (engine::Vec2{2.0F, 2.0F}));
    ASSERT_NE(object.GetComponent<engine::BoxHitArea>(), nullptr);
    ASSERT_NE(board->Border.Get(), nullptr);
    // Together with the checks on the markers below, this fixes the drawing order from bottom to
    // top: border, board, markers, pieces.
    EXPECT_LT(board->Border.Get()->Order(), object.GetComponent<engine::Sprite>()->Order());
    EXPECT_EQ(board->BoardSprite.size(), 4U) << "every board skin of the application state";

    // Markers lie on the board and under the pieces; crowns over their men.
    const draughts::Piece& piece = *board->getPiece(1, 1);
    EXPECT_FALSE(piece.IsCrowned());
    const engine::SceneObject* crown = piece.kingIcon.Get();
    ASSERT_NE(crown, nullptr);
    // As a child of the piece the crown follows it when it moves or is parked, with no code of its
    // own.
    EXPECT_EQ(crown->Parent(), &piece.Object());
    const int hintOrder = board->hints[0][0].Get()->GetComponent<engine::Sprite>()->Order();
    EXPECT_GT(hintOrder, object.GetComponent<engine::Sprite>()->Order());
    EXPECT_LT(hintOrder, OrderOf(piece));
}

}  // namespace
}  // namespace matchtest
