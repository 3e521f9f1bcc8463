/*
 * Checks the written move list of a draughts game, first as plain text and then in a running
 * scene. A played CheckersLogic goes through NotateGame to MovePairs, WrapPairs packs the numbered
 * pairs into lines, and MoveSpans finds the moves on such a line again. The scene tests compare
 * AllLines, the whole list, with Shown, the lines active on screen; ScrollBack is the distance
 * between their ends. Stored games, settings and screen size are put in place before Start, and
 * frames run before the view is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/MoveListText.h"
#include "game/MoveListView.h"
#include "rules/GameNotation.h"
#include "rules/RuleFamilies.h"

namespace gamescenetest {
namespace {

using draughts::MoveListView;
using draughts::MovePairs;
using draughts::NotateGame;
using draughts::WrapPairs;

// Plays the first listed sequence of each side in turn, `plies` times.
void PlayFirstMoves(CheckersLogic& logic, Role side, int plies) {
    for (int i = 0; i < plies; ++i) {
        // The side to move must have a legal sequence at every ply, since the list is used
        // unchecked and front() needs an entry.
        logic.MakeMoveSeq(logic.GetLegalMoves(side)->front());
        side = draughts::Opponent(side);
    }
}

TEST(MoveListText, NumbersTheMovesInPairsOfTheOpeningColour) {
    // English style: BLACK opened, so its moves come first in each pair.
    CheckersLogic english(8, draughts::kAmericanRules);
    PlayFirstMoves(english, Role::BLACK, 3);
    // The role passed is the side to move next, not the opener: BLACK, RED and BLACK have played,
    // so it is RED. Three plies make a full pair and a half one, hence two spaces in the first
    // text and one in the second.
    const auto pairs = MovePairs(NotateGame(english, Role::RED));
    ASSERT_EQ(pairs.size(), 2U);
    EXPECT_TRUE(pairs[0].starts_with("1. ")) << pairs[0];
    EXPECT_EQ(std::count(pairs[0].begin(), pairs[0].end(), ' '), 2) << pairs[0];
    EXPECT_TRUE(pairs[1].starts_with("2. ")) << pairs[1];
    EXPECT_EQ(std::count(pairs[1].begin(), pairs[1].end(), ' '), 1) << pairs[1];

    // Opened by RED, the pairs start with RED's moves: it has the opening colour.
    CheckersLogic turned(8, draughts::kAmericanRules);
    PlayFirstMoves(turned, Role::RED, 2);
    const auto notated = NotateGame(turned, Role::RED);
    EXPECT_EQ(MovePairs(notated),
              std::vector<std::string>{"1. " + notated.moves[0] + " " + notated.moves[1]});
    EXPECT_TRUE(MovePairs(NotateGame(CheckersLogic(10, {}), Role::RED)).empty());
}

TEST(MoveListText, SetsAsManyPairsOnALineAsFit) {
    const std::vector<std::string> pairs = {"1. 11-15 23-19", "2. 8-11 22-17", "3. 9-13 17x10",
                                            "4. 6x15 21-17", "5. 15x22x31"};
    // The limit is the width of the joined text itself, three spaces included, so the first line
    // fits with nothing to spare and a width equal to the limit must be accepted.
    const float two = draughts::EstimatedTextWidth("1. 11-15 23-19   2. 8-11 22-17", 40.0F);
    EXPECT_EQ(WrapPairs(pairs, two, 40.0F),
              (std::vector<std::string>{"1. 11-15 23-19   2. 8-11 22-17",
                                        "3. 9-13 17x10   4. 6x15 21-17", "5. 15x22x31"}));
    // A little narrower, the first two no longer share a line.
    EXPECT_EQ(WrapPairs(pairs, two - 1.0F, 40.0F).front(), pairs[0]);
    // Too narrow for any: one pair a line, none lost.
    EXPECT_EQ(WrapPairs(pairs, 1.0F, 40.0F), pairs);
    EXPECT_TRUE(WrapPairs({}, 500.0F, 40.0F).empty());
    // Two digits at size 10 come to 12.72, so a digit counts as 0.636 of the font size.
    EXPECT_FLOAT_EQ(draughts::EstimatedTextWidth("00", 10.0F), 12.72F);
}

TEST(MoveListText, FindsEachMoveOfALineWithItsPairsNumber) {
    struct Case {
        std::string line;
        std::size_t firstMove;
        std::vector<std::pair<std::size_t, int>> moves;  // index, number
    };
    // The index goes up by one per move found, while the number comes from the text, so neither
    // follows from the other: in the third line "1..." has only the second side's move, and index
    // 1 already belongs to pair 2.
    const Case cases[] = {
        {"1. 11-15 23-19   2. 8-11 22-17", 0, {{0, 1}, {1, 1}, {2, 2}, {3, 2}}},
        {"12. 15x24x31   13. 9-13", 22, {{22, 12}, {23, 13}}},
        {"1... 23-19   2. 9-14 22x15", 0, {{0, 1}, {1, 2}, {2, 2}}},
        {"", 5, {}},
    };
    for (const Case& test : cases) {
        const auto spans = draughts::MoveSpans(test.line, test.firstMove, 40.0F);
        ASSERT_EQ(spans.size(), test.moves.size()) << test.line;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].move, test.moves[i].first) << test.line;
            EXPECT_EQ(spans[i].number, test.moves[i].second) << test.line;
            EXPECT_LT(spans[i].left, spans[i].right) << test.line;
            if (i > 0) {
                EXPECT_GT(spans[i].left, spans[i - 1].right) << test.line;
            }
        }
    }
    // "1. " before the first move, and the move itself.
    const auto first = draughts::MoveSpans("1. 11-15", 0, 10.0F).front();
    // Both edges are measured from the start of the line, each as the width of all the text before
    // it.
    EXPECT_FLOAT_EQ(first.left, draughts::EstimatedTextWidth("1. ", 10.0F));
    EXPECT_FLOAT_EQ(first.right, draughts::EstimatedTextWidth("1. 11-15", 10.0F));
    EXPECT_EQ(draughts::ViewingBanner(12), "Viewing move 12 - tap to return");
}

class MoveListSceneTest : public GameSceneTest {
protected:
    MoveListView& View() {
        auto* view = world->FindComponent<MoveListView>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The texts of the lines shown, top to bottom.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& line : View().lines) {
            // A line object can exist without being in use, so only those active in the scene
            // count as shown.
            if (line.Get() != nullptr && line.Get()->Object().ActiveInHierarchy()) {
                texts.push_back(line.Get()->Text());
            }
        }
        return texts;
    }
    engine::Button& Arrow(const char* name) {
        const auto& handle = std::string(name) == "Older" ? View().older : View().newer;
        EXPECT_NE(handle.Get(), nullptr);
        return *handle.Get();
    }
};

TEST_F(MoveListSceneTest, AResumedGameShowsItsNewestMovesPagesBackAndFollowsAMove) {
    GameSnapshot stored = MakeSnapshot(GameModeType::EASY, 10, 30, 30, 12.0F);
    // A fixed seed with a plain remainder picks the same moves on every platform; a standard
    // distribution would not promise that.
    std::mt19937 random(5);
    Role side = Role::RED;
    // Sixty plies, 30 a side, fill pairs 1 to 30 and leave RED to move again.
    for (int ply = 0; ply < 60; ++ply) {
        const auto legal = stored.logic->GetLegalMoves(side);
        ASSERT_TRUE(legal);
        stored.logic->MakeMoveSeq((*legal)[random() % legal->size()]);
        side = draughts::Opponent(side);
    }
    ASSERT_TRUE(draughts::GameProgressUtils::SaveSnapshot(stored, 0));
    Settings().CurrentBoardSize = draughts::GameBoardSizeType::Size10x10;
    Start();
    Frames(2);

    const std::vector<std::string> all = View().AllLines();
    ASSERT_GT(all.size(), Shown().size());
    ASSERT_GE(Shown().size(), 2U);
    EXPECT_EQ(Shown().back(), all.back());
    EXPECT_TRUE(all.front().starts_with("1. ")) << all.front();
    EXPECT_NE(all.back().find("30. "), std::string::npos) << all.back();
    EXPECT_TRUE(Arrow("Older").IsInteractable());
    EXPECT_FALSE(Arrow("Newer").IsInteractable());

    // An arrow pages a whole screen of lines.
    const std::size_t screen = Shown().size();
    Arrow("Older").Press();
    // ScrollBack counts the lines hidden below the last one shown and stops when the oldest
    // reaches the top. With 12 lines and 5 on screen, the first press would give 5 and the second
    // 7, not 10.
    EXPECT_EQ(View().ScrollBack(), std::min(screen, all.size() - screen));
    EXPECT_EQ(Shown().back(), all[all.size() - 1 - View().ScrollBack()]);
    EXPECT_TRUE(Arrow("Newer").IsInteractable());
    // More presses than are needed, as each moves at least one line until the oldest shows; the
    // surplus ones must change nothing.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Arrow("Older").Press();
    }
    EXPECT_EQ(Shown().front(), all.front());
    EXPECT_FALSE(Arrow("Older").IsInteractable());

    // The player's move shows the newest lines again, with the move in them once it has landed.
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    Tap(move.second.x, move.second.y);
    Frames(5);
    EXPECT_EQ(View().ScrollBack(), 0U);
    // The 61st ply opens a new pair: 60 / 2 + 1 = 31.
    EXPECT_NE(View().AllLines().back().find("31. "), std::string::npos) << View().AllLines().back();
    EXPECT_EQ(Shown().back(), View().AllLines().back());
}

TEST_F(MoveListSceneTest, AFingerDragsTheLinesOneByOneAndOpensNoMove) {
    // 50 plies of each side's first listed sequence, RED to move.
    GameSnapshot stored = MakeSnapshot(GameModeType::EASY, 10, 25, 25, 12.0F);
    PlayFirstMoves(*stored.logic, Role::RED, 50);
    ASSERT_TRUE(draughts::GameProgressUtils::SaveSnapshot(stored, 0));
    Settings().CurrentBoardSize = draughts::GameBoardSizeType::Size10x10;
    Start();
    Frames(2);
    ASSERT_TRUE(Board().AcceptsTaps());
    const std::vector<std::string> all = View().AllLines();
    const std::size_t screen = Shown().size();
    // At least three lines must be hidden, or scrolling back by two could be cut short at the
    // oldest line.
    ASSERT_GE(all.size(), screen + 3);
    const engine::PixelRect list = engine::ScreenAreaOf(View().Object());
    // One line's height in window pixels: the list's width on screen divided by its width in
    // layout units gives the scale for lineHeight.
    const float line = View().lineHeight * list.w / View().area.Get()->Size().x;
    // Positive `lines` drag down the window. The way is cut into ten moves with a frame after
    // each, so the view meets a gradual drag and not one jump.
    const auto drag = [&](float lines) {
        const engine::Vec2 from{list.x + list.w * 0.3F, list.y + list.h * 0.5F};
        engine::Input& input = engine::Input::Of(*world);
        input.Push(engine::MouseEvent(engine::PointerAction::Down, from));
        Frames(1);
        for (int step = 1; step <= 10; ++step) {
            input.Push(engine::MouseEvent(
                engine::PointerAction::Move,
                {from.x, from.y + lines * line * static_cast<float>(step) / 10.0F}));
            Frames(1);
        }
        input.Push(engine::MouseEvent(engine::PointerAction::Up, {from.x, from.y + lines * line}));
        Frames(1);
    };

    // Down brings older lines down into view, a line at a time; up brings the newer back.
    drag(2.2F);
    // 2.2 line heights scroll two whole lines and the rest is dropped. The drag of 1.1 back then
    // takes one off: 2 - 1 = 1.
    EXPECT_EQ(View().ScrollBack(), 2U);
    EXPECT_EQ(Shown().back(), all[all.size() - 3]);
    EXPECT_FALSE(Board().IsViewing()) << "a drag opened a move";
    drag(-1.1F);
    EXPECT_EQ(View().ScrollBack(), 1U);
    // No farther than the newest, nor than the oldest.
    drag(-3.0F);
    EXPECT_EQ(View().ScrollBack(), 0U);
    drag(static_cast<float>(all.size() + 2));
    EXPECT_EQ(Shown().front(), all.front());
    EXPECT_FALSE(Board().IsViewing());
}

TEST_F(MoveListSceneTest, ListsASequenceAsItsPieceLandsAndShowsFourLinesAt540x960) {
    screenWidth = 540;
    screenHeight = 960;
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    Start();
    RunFor(GamePlayController::kFadeInSeconds + 0.5F);
    EXPECT_GE(View().lines.size(), 4U);
    EXPECT_GE(View().area.Get()->Size().y, 4.0F * View().lineHeight);
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    Tap(move.second.x, move.second.y);
    ASSERT_TRUE(Board().IsMoving());
    // The list waits for the landing: it stays empty while IsMoving holds, though the move has
    // already been chosen.
    EXPECT_TRUE(View().AllLines().empty()) << "listed before its piece arrived";
    RunFor(1.0F);
    ASSERT_FALSE(Board().IsMoving());
    ASSERT_EQ(View().AllLines().size(), 1U);
    EXPECT_TRUE(View().AllLines().front().starts_with("1. ")) << View().AllLines().front();
}

TEST_F(MoveListSceneTest, GivesWayToAShortMessageOverItsStrip) {
    Start();
    Frames(2);
    const engine::CanvasGroup* group = View().group.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Opacity(), 1.0F);
    Controller().ShowMessage(GamePlayController::kMustCapture);
    RunFor(0.5F);
    EXPECT_FLOAT_EQ(group->Opacity(), 0.0F);
    // The list comes back by itself: hidden at 0.5 s after the message, it is fully opaque again
    // by 2.5 s.
    RunFor(2.0F);
    EXPECT_FLOAT_EQ(group->Opacity(), 1.0F);
}

}  // namespace
}  // namespace gamescenetest
