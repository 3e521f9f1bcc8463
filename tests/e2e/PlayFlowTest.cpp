#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "e2e/GameScreen.h"
#include "game/ResultDialogs.h"
#include "saves/GameProgressUtils.h"
#include "shell/MsgBox.h"

namespace draughts::testing {
namespace {

using Role = CheckersLogic::Role;

class PlayFlow : public GameScreen {
public:
    void ClickButton(const engine::SceneObject& button) { ClickAt(CentreOf(button)); }
    // Plays the human's first legal sequence with two taps and runs until the computer's turn
    // has begun: the moment in which its search has not started yet.
    void MoveUntilTheComputersTurn() {
        ASSERT_TRUE(Board()->AcceptsTaps());
        const MoveSequence move = Board()->legalsMoves->front();
        TapCell(move.front().from.x, move.front().from.y, true);
        TapCell(move.back().to.x, move.back().to.y, false);
        ASSERT_TRUE(RunUntil([this] { return Board()->IsComputerTurn(); }, 3.0F));
        ASSERT_FALSE(SearchStarted());
    }
    bool SearchStarted() { return Board()->AiThread.IsRunning() || Board()->ThreadEnd->load(); }
    // The computer has made its `n`th move and the human may tap again.
    bool ComputerHasAnswered(int n) {
        return RunUntil(
            [this, n] {
                return Text("Canvas/GamePage/MoveCountAI") == "Move: " + std::to_string(n) &&
                       Board()->AcceptsTaps();
            },
            10.0F);
    }
};

// The computer's turn waits a moment before its search starts. Whatever the player opens over
// the game in that moment, the computer answers once it is closed, and the game goes on.
TEST_F(PlayFlow, TheComputerAnswersWhateverWasOpenedDuringItsWait) {
    struct Case {
        const char* what;
        std::function<void(PlayFlow&)> open;
        std::function<void(PlayFlow&)> close;
    };
    const Case cases[] = {
        {"the settings page, closed with Done", [](PlayFlow& t) { t.OpenSettings(); },
         [](PlayFlow& t) { t.Click("Canvas/SettingsPage/Panel/Done"); }},
        {"the settings page, closed with the back key", [](PlayFlow& t) { t.OpenSettings(); },
         [](PlayFlow& t) { t.PressBack(); }},
        {"the back key, which stores the game", [](PlayFlow& t) { t.PressBack(); },
         [](PlayFlow&) {}},
        {"the draw question, declined", [](PlayFlow& t) { t.Manager()->SuggestDrawGame(); },
         [](PlayFlow& t) {
             MsgBox* box = t.World().FindComponent<MsgBox>();
             ASSERT_NE(box, nullptr);
             t.ClickButton(box->btnNo.Get()->Object());
         }},
    };
    ReachGame("EASY");
    int answers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveUntilTheComputersTurn();
        c.open(*this);
        Seconds(1.0F);
        c.close(*this);
        ++answers;
        ASSERT_TRUE(ComputerHasAnswered(answers));
        EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: " + std::to_string(answers));
    }
    // Undo is taken again: both sides' last moves come back.
    Click("Canvas/GamePage/OnePlayerControls/Undo");
    Frames(2);
    const std::string back = "Move: " + std::to_string(answers - 1);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), back);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountAI"), back);
}

// The house button in the computer's wait leaves for the menu; the same strength then resumes the
// game at the start of the human's last turn, and the computer answers the move played again.
TEST_F(PlayFlow, AfterTheHouseButtonInTheComputersWaitTheResumedGameGoesOn) {
    ReachGame("EASY");
    MoveUntilTheComputersTurn();
    Click("Canvas/GamePage/BackToMenu");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 3.0F));
    Seconds(1.6F);  // the mode buttons are back in place

    Click("Canvas/MainPage/EASY");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 3.0F));
    ASSERT_TRUE(RunUntil([this] { return Board() != nullptr && Board()->AcceptsTaps(); }, 3.0F));
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 0");
    MoveUntilTheComputersTurn();
    ASSERT_TRUE(ComputerHasAnswered(1));
}

// Red to move with its last man, whichever way it goes into a capture: the game is lost.
void StoreALostCause(std::int32_t level) {
    GameProgressUtils::GameSnapshot stored;
    stored.gameMode = static_cast<GameModeType>(level);
    stored.gameTime = 30.0F;
    stored.logic = std::make_shared<CheckersLogic>(8, RuleSet());
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            stored.logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    stored.logic->SetPieceAt(2, 2, Role::RED);
    stored.logic->SetPieceAt(4, 4, Role::BLACK);
    stored.logic->SetPieceAt(0, 4, Role::BLACK);
    stored.logic->redCount = 1;
    stored.logic->blackCount = 2;
    stored.moveRed = 10;
    stored.moveBlack = 10;
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(stored, level));
}

TEST_F(PlayFlow, ALostGameEndsOnTheMenuAndTheSameStrengthThenStartsAFreshGame) {
    StoreALostCause(0);
    ReachGame("EASY");
    ASSERT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 10");
    TapCell(2, 2, true);
    TapCell(3, 3, true);
    ASSERT_TRUE(RunUntil([this] { return World().FindComponent<LoseDialog>() != nullptr; }, 10.0F));
    EXPECT_EQ(Text("Canvas/GamePage/PieceCountPlayer"), "Pieces: 0");
    Seconds(1.2F);  // the dialog is in place

    const engine::SceneObject* menu =
        World().FindComponent<LoseDialog>()->Object().FindChild("Popup/Menu");
    ASSERT_NE(menu, nullptr);
    ClickButton(*menu);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 3.0F));
    Seconds(1.6F);  // the mode buttons are back in place

    Click("Canvas/MainPage/EASY");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 3.0F));
    Seconds(0.5F);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 0");
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountAI"), "Move: 0");
    EXPECT_EQ(Text("Canvas/GamePage/PieceCountPlayer"), "Pieces: 12");
    EXPECT_EQ(Text("Canvas/GamePage/Clock"), "00:00");
}

}  // namespace
}  // namespace draughts::testing
