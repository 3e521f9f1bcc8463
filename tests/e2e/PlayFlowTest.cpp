#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "e2e/GameScreen.h"
#include "shell/MsgBox.h"

namespace draughts::testing {
namespace {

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

}  // namespace
}  // namespace draughts::testing
