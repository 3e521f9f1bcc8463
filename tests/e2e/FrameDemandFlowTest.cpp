// What the real program asks of the frame loop while nothing on the screen changes: the frames it
// wants (World::SecondsUntilNextFrame) while the settings page hides the board.
#include <gtest/gtest.h>

#include "e2e/GameScreen.h"
#include "game/Turn.h"

namespace draughts::testing {
namespace {

class FrameDemandFlow : public GameScreen {
protected:
    // Of the next `count` frames, those after which the world wanted another at once.
    int FramesWanted(int count) {
        int wanted = 0;
        for (int frame = 0; frame < count; ++frame) {
            Frames(1);
            if (World().SecondsUntilNextFrame() < 1.0 / 60.0) {
                ++wanted;
            }
        }
        return wanted;
    }
    bool ThinkingShown() { return Find("Canvas/GamePage/Thinking") != nullptr; }
    // An EASY game whose computer never answers, after the player's first move has been tapped.
    void PlayFirstMove() {
        ReachGame("EASY");
        Seconds(GamePlayController::kFadeInSeconds);  // the screen has faded in
        ASSERT_NE(Board(), nullptr);
        Board()->AiThreadStart = [](const CheckerBoard::AiSearchJob&) {};
        ASSERT_TRUE(Board()->legalsMoves);
        const MoveSequence first = Board()->legalsMoves->front();
        TapCell(first.front().from.x, first.front().from.y, false);
        TapCell(first.back().to.x, first.back().to.y, false);
    }
};

TEST_F(FrameDemandFlow, TheSettingsOpenedDuringTheComputersTurnLeaveTheLoopIdle) {
    PlayFirstMove();
    ASSERT_TRUE(RunUntil([this] { return ThinkingShown(); }, 3.0F));
    OpenSettings();
    Seconds(1.0F);  // the page has faded in
    EXPECT_EQ(FramesWanted(120), 0);
    // Closed, the computer's turn goes on where it was, with its sign.
    PressBack();
    EXPECT_TRUE(RunUntil([this] { return ThinkingShown(); }, 2.0F));
    EXPECT_TRUE(Board()->IsComputerThinking());
}

TEST_F(FrameDemandFlow, TheSettingsOpenedDuringAMoveLeaveTheLoopIdle) {
    PlayFirstMove();
    Frames(6);  // the piece is on its way
    ASSERT_FALSE(Board()->IsComputerTurn());
    OpenSettings();
    Seconds(1.0F);
    EXPECT_EQ(FramesWanted(120), 0);
    // Closed, the move ends and the computer's turn begins.
    PressBack();
    EXPECT_TRUE(RunUntil([this] { return Board()->IsComputerTurn(); }, 2.0F));
}

TEST_F(FrameDemandFlow, AWaitingGameRestsOnceTheMarkerHasBobbedAndATouchWakesIt) {
    ReachGame("EASY");
    Seconds(GamePlayController::kFadeInSeconds);
    engine::SceneObject& marker = Get("Canvas/GamePage/TurnImg");
    Turn& turn = *marker.GetComponent<Turn>();
    // The game screen has just shown the player's turn: the marker bobs for a few seconds.
    Seconds(Turn::kBobSeconds + 2.0F * Turn::kRiseSeconds);
    EXPECT_FALSE(turn.IsMoving());
    const float resting = marker.LocalPosition().y;
    EXPECT_EQ(FramesWanted(180), 0) << "nothing moves while the game waits";

    // A touch anywhere (here on an empty square) sets it bobbing again, then it rests again.
    TapCell(1, 3, true);
    Seconds(Turn::kRiseSeconds);
    EXPECT_TRUE(turn.IsMoving());
    EXPECT_GT(marker.LocalPosition().y, resting + turn.rise * 0.5F);
    Seconds(Turn::kBobSeconds + 2.0F * Turn::kRiseSeconds);
    EXPECT_FALSE(turn.IsMoving());
    EXPECT_FLOAT_EQ(marker.LocalPosition().y, resting);
    EXPECT_EQ(FramesWanted(60), 0);
}

}  // namespace
}  // namespace draughts::testing
