/*
 * Plays matches through the real screens and checks what the labels, scenes and board show
 * afterwards. The tests reach a game from the menu, move pieces by tapping cells, and read results
 * as label text by path, where a label that is not active reads "<hidden>". Progress is awaited by
 * running frames, either until a text or scene appears or for a fixed time that lets an animation
 * end. Changes of settings go through the page's own lists and its Done button, so they take the
 * same path as a player's.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/GameScreen.h"
#include "engine/input/Input.h"
#include "engine/services/Adverts.h"
#include "engine/services/Paths.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"
#include "settings/GameController.h"

namespace draughts::testing {
namespace {

// Ends in a slash so that a widget's name can be appended directly.
constexpr const char* kPanel = "Canvas/SettingsPage/Panel/";

class GameFlow : public GameScreen {
public:
    // The human's move from (x, y) one step forward to the right, then the computer's answer.
    void PlayAMove(int x, int y) {
        // The piece is picked by touch and its target by mouse, so one move exercises both kinds
        // of input.
        TapCell(x, y, true);
        TapCell(x + 1, y + 1, false);
        // Waits for exactly "Move: 1", so this helper suits the first move of a match. In a later
        // round the text would already be there and the wait would end before the computer had
        // answered.
        ASSERT_TRUE(
            RunUntil([this] { return Text("Canvas/GamePage/MoveCountAI") == "Move: 1"; }, 10.0F));
        Seconds(0.5F);
    }
    // The open list hangs directly under the canvas, not under the settings panel, and its entries
    // are named by number: option 2 clicks "Item 2".
    void Choose(const std::string& list, int option) {
        Click(kPanel + list);
        Click("Canvas/Dropdown List/Panel/Item " + std::to_string(option));
    }
};

TEST_F(GameFlow, EachModeButtonLeadsToItsGameAndTheFirstAsksForAnInterstitial) {
    auto* adverts =
        dynamic_cast<engine::LocalInterstitialService*>(&engine::InterstitialService::Instance());
    ASSERT_NE(adverts, nullptr);
    // Taken before the first game, so that the final check measures only what this test caused.
    const int shownBefore = adverts->ShownCount();
    struct Case {
        const char* button;
        GameModeType mode;
        const char* strength;  // the label's text; hidden in two-player games
        const char* playerHeader;
    };
    const Case cases[] = {
        {"EASY", GameModeType::EASY, "EASY", "You"},
        {"MEDIUM", GameModeType::MEDIUM, "MEDIUM", "You"},
        {"HARD", GameModeType::HARD, "HARD", "You"},
        {"EXPERT", GameModeType::EXPERT, "EXPERT", "You"},
        {"TWOPLAYER", GameModeType::TWOPLAYER, "<hidden>", "Player : 1"},
    };
    ReachMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Touch(std::string("Canvas/MainPage/") + c.button);
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 2.0F));
        Seconds(0.5F);
        EXPECT_EQ(GameController::Instance().getCurrentMode(), c.mode);
        EXPECT_EQ(Text("Canvas/GamePage/GameMode"), c.strength);
        // A search with rfind from position 0 succeeds only at the very start, so this tests a
        // prefix and lets the header go on with other text.
        EXPECT_EQ(Text("Canvas/GamePage/PlayerHeader").rfind(c.playerHeader, 0), 0U)
            << Text("Canvas/GamePage/PlayerHeader");
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(Text("Canvas/GamePage/PieceCountPlayer"), "Pieces: 12");
        Click("Canvas/GamePage/BackToMenu");
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 2.0F));
        Seconds(1.6F);  // the mode buttons are back in place
    }
    // One interstitial: the others came within the pause it started.
    EXPECT_EQ(adverts->ShownCount(), shownBefore + 1);
}

TEST_F(GameFlow, APlayerMovesWithTapsAndTheComputerAnswers) {
    ReachGame("EASY");
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 0");
    PlayAMove(2, 2);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 1");
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountAI"), "Move: 1");
    EXPECT_GE(CountPlayed("Sounds/slide"), 1);
    // The start of the next human turn is stored.
    EXPECT_TRUE(std::filesystem::exists(engine::PersistentDataPath() + "snapshot0.dat"));
}

TEST_F(GameFlow, TheSettingsPageOpensFromTheGameAndClosesBackToIt) {
    ReachGame("MEDIUM");
    OpenSettings();
    EXPECT_EQ(GameController::Instance().CurrentSceneName(), SceneName::Settings);
    // Find sees active objects only, so null here means that the board is hidden; the board object
    // itself is still there for the next check.
    EXPECT_EQ(Find("GameArea"), nullptr);
    EXPECT_FALSE(Board()->isPlaying);
    Click(std::string(kPanel) + "Done");
    Frames(20);
    EXPECT_EQ(Find("Canvas/SettingsPage"), nullptr);
    EXPECT_NE(Find("GameArea"), nullptr);
    EXPECT_TRUE(Board()->Object().ActiveInHierarchy());
    EXPECT_TRUE(Board()->isPlaying);
    EXPECT_NE(GameController::Instance().CurrentSceneName(), SceneName::Settings);

    // The back key closes the page too and leaves the player in the game.
    OpenSettings();
    PressBack();
    Frames(20);
    EXPECT_EQ(Find("Canvas/SettingsPage"), nullptr);
    EXPECT_NE(Find("GameArea"), nullptr);
    EXPECT_TRUE(Board()->isPlaying);
    EXPECT_EQ(ActiveScene(), "GameScene");

    // In the game itself the back key stores the game and stays.
    PressBack();
    Frames(20);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(Find("Canvas/SettingsPage"), nullptr);
    EXPECT_TRUE(Board()->isPlaying);
}

TEST_F(GameFlow, ABoardSizeChangeRestartsTheGameAndALaterCloseWithoutChangeDoesNot) {
    ReachGame("EASY");
    PlayAMove(2, 2);
    OpenSettings();
    Choose("BoardSize", 2);  // 10 x 10
    Click(std::string(kPanel) + "Done");
    Frames(20);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->boardSize, 10);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 0");
    // Four rows of five pieces on a 10 x 10 board, against three rows of four on 8 x 8.
    EXPECT_EQ(Text("Canvas/GamePage/PieceCountPlayer"), "Pieces: 20");

    // With four rows filled, the front pieces stand at y = 3, where on 8 x 8 they stood at y = 2.
    PlayAMove(3, 3);
    // Kept to tell a match that goes on from one built anew: after the page closes, the board must
    // be the same object and the player's count must still be 1.
    const CheckerBoard* board = Board();
    OpenSettings();
    Click(std::string(kPanel) + "Done");
    Frames(20);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 1");
    EXPECT_TRUE(Board()->isPlaying);
}

TEST_F(GameFlow, TheMoveListShowsWhatWasPlayedAndFollowsUndo) {
    ReachGame("TWOPLAYER");
    ASSERT_NE(Board(), nullptr);
    const std::string line1 = "Canvas/GamePage/MoveListArea/Line1";
    EXPECT_EQ(Text(line1), "<hidden>");
    // BLACK opens a two-player game: on 8x8 it is Black, from squares 1-12.
    const int moves[][4] = {{1, 5, 0, 4}, {2, 2, 3, 3}, {3, 5, 2, 4}};
    // Each row is from x, from y, to x, to y. Squares are numbered four to a row from the top, y =
    // 7, so row y = 5 holds 9 to 12 at x = 1, 3, 5 and 7. That makes (1, 5) to (0, 4) the move
    // 9-13, and (2, 2) to (3, 3) the move 22-18.
    for (const auto& m : moves) {
        TapCell(m[0], m[1], true);
        TapCell(m[2], m[3], false);
        Seconds(1.0F);
    }
    EXPECT_EQ(Text(line1), "1. 9-13 22-18   2. 10-14");
    // In a two-player game one Undo takes back a single ply: 10-14 goes, and with it the number 2,
    // while White's 22-18 stays.
    Click("Canvas/GamePage/TwoPlayerControls/Undo");
    Frames(5);
    EXPECT_EQ(Text(line1), "1. 9-13 22-18");
    EXPECT_EQ(Text("Canvas/GamePage/MoveListArea/Line2"), "<hidden>");
}

}  // namespace
}  // namespace draughts::testing
