// What the board and the heads-up display tell the player, read from the pixels of the real game
// screen: the last move, the pieces a chosen capture takes, why a tap was refused, and whose turn
// it is.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"
#include "match/Piece.h"
#include "saves/GameProgressUtils.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"

namespace draughts::testing {
namespace {

// Channels run from 0 to 255 and are floats so that they can be summed and averaged. The weights
// add up to 1, so Luminance has the same range: pure green gives about 182. It works on the stored
// values without undoing their gamma, so the thresholds in the tests are on that scale.
struct Rgb {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float Luminance() const { return 0.2126F * r + 0.7152F * g + 0.0722F * b; }
};

// Plays through real taps and reads the answer from pixels. At, Corners and CellLuminance look at
// the frame kept by the last Render, so a test must call Render after whatever it wants to see.
// Lit and GoldPixels render for themselves.
class BoardFeedback : public GameFixture {
protected:
    // Looked up on each call, so no reference to an earlier game's board is kept in the fixture.
    // It throws because a function returning a reference cannot use the ASSERT macros, which need
    // a void one.
    CheckerBoard& Board() {
        GamePlayController* game = GamePlayController::instance();
        CheckerBoard* board = game != nullptr ? game->gameManager.Get()->boardgame.Get() : nullptr;
        if (board == nullptr) {
            throw std::runtime_error("no board");
        }
        return *board;
    }
    // Window pixel of a point `dx`, `dy` cells from the centre of cell (x, y).
    engine::Vec2 CellPoint(Position cell, float dx = 0.0F, float dy = 0.0F) {
        // The board is centred on the world's origin with cells one unit wide. On 8 cells half is
        // 4, so the centre of column 2 lies at 2 - 4 + 0.5 = -1.5, and an offset of 0.5 reaches
        // the cell's edge.
        const float half = 0.5F * static_cast<float>(Board().boardSize);
        return engine::Camera::Main(World())->WorldToScreen(
            {static_cast<float>(cell.x) - half + 0.5F + dx,
             static_cast<float>(cell.y) - half + 0.5F + dy, 0.0F});
    }
    // Press and release go in at the same pixel, which makes a tap and not a drag. The frames
    // after them let the game handle both before the caller looks at the board.
    void TapCell(Position cell) {
        const engine::Vec2 at = CellPoint(cell);
        engine::Input& input = engine::Input::Of(World());
        input.Push(engine::MouseEvent(engine::PointerAction::Down, at));
        input.Push(engine::MouseEvent(engine::PointerAction::Up, at));
        Frames(2);
    }
    // Draws a frame and keeps its pixels.
    void Render() {
        Frames(1);
        pixels = app->Platform().Renderer().ReadPixels();
        width = app->Platform().Renderer().Width();
    }
    Rgb At(engine::Vec2 point) const {
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        // Pixels lie row by row, with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
        const std::uint32_t pixel = pixels.at(static_cast<std::size_t>(y * width + x));
        return {static_cast<float>((pixel >> 16U) & 0xFFU),
                static_cast<float>((pixel >> 8U) & 0xFFU), static_cast<float>(pixel & 0xFFU)};
    }
    // The mean colour of a cell's four corners, where no piece covers it.
    Rgb Corners(Position cell) {
        Rgb sum;
        int count = 0;
        // Two offsets on either side in both directions give 16 samples, four to a corner.
        // Averaging them evens out the texture of the square.
        for (const float dx : {-0.4F, -0.34F, 0.34F, 0.4F}) {
            for (const float dy : {-0.4F, -0.34F, 0.34F, 0.4F}) {
                const Rgb p = At(CellPoint(cell, dx, dy));
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                ++count;
            }
        }
        return {sum.r / count, sum.g / count, sum.b / count};
    }
    // The luminance of a grid of points over a cell.
    std::vector<float> CellLuminance(Position cell) {
        std::vector<float> values;
        // 121 points in a fixed order, with offsets from -0.499 to 0.501. Two calls for the same
        // cell can therefore be compared point by point.
        for (int i = 0; i < 11; ++i) {
            for (int j = 0; j < 11; ++j) {
                values.push_back(At(CellPoint(cell, -0.5F + 0.1F * static_cast<float>(i) + 0.001F,
                                              -0.5F + 0.1F * static_cast<float>(j) + 0.001F))
                                     .Luminance());
            }
        }
        return values;
    }
    // Both lists must have the same length and not be empty. Absolute differences keep changes
    // from cancelling out: {10, 20} against {20, 10} gives 10, not 0.
    static float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
        float sum = 0.0F;
        for (std::size_t i = 0; i < a.size(); ++i) {
            sum += std::abs(a[i] - b[i]);
        }
        return sum / static_cast<float>(a.size());
    }
    // How much brighter the corners of `cell` are with the board's marks than without them.
    float Lit(Position cell) {
        // The cell is compared with itself, once with marks and once without, so the colour of the
        // square and its skin drops out. Corners of 120 with the mark and 90 without give 30.
        Render();
        const float with = Corners(cell).Luminance();
        std::vector<engine::SceneObject*> hidden;
        for (std::size_t i = 0; i < Board().Object().ChildCount(); ++i) {
            engine::SceneObject& child = Board().Object().Child(i);
            // Only marks that are active now are noted, so those the game itself had hidden stay
            // hidden when the rest are switched back on.
            if (child.Name() == "Mark" && child.ActiveSelf()) {
                child.SetActive(false);
                hidden.push_back(&child);
            }
        }
        Render();
        const float without = Corners(cell).Luminance();
        // The marks return to the scene but not to the kept pixels, which still show the board
        // without them until the next Render.
        for (engine::SceneObject* child : hidden) {
            child->SetActive(true);
        }
        return with - without;
    }
    // Pixels of a label's area in the gold of a lit header.
    int GoldPixels(const std::string& path) {
        Render();
        const engine::PixelRect area = engine::ScreenAreaOf(Get(path));
        int gold = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
                const Rgb p = At({static_cast<float>(x), static_cast<float>(y)});
                // Gold is strong in red and green and weak in blue: (255, 215, 0) counts, while
                // white fails on its blue. The whole condition chooses between 1 and 0 before the
                // addition.
                gold += p.r > 200.0F && p.g > 150.0F && p.b < 130.0F ? 1 : 0;
            }
        }
        return gold;
    }
    // The game screen with its fade-in over.
    void ReachGameInView() {
        // Pixel readings have to wait for the fade-in, since a half-faded screen would shift the
        // colours being measured.
        ReachGame("EASY");
        Seconds(GamePlayController::kFadeInSeconds - 0.9F);
    }
    bool HumanToMove() {
        // The controller is checked first because Board() throws while there is none, and RunUntil
        // may ask at such a moment.
        return GamePlayController::instance() != nullptr && Board().AcceptsTaps();
    }
    // Stores an EASY game of these pieces with RED to move, so that the next game resumes it.
    void StoreGame(std::initializer_list<std::pair<Position, CheckersLogic::Role>> pieces) {
        // Call this before ReachGameInView: the stored game is picked up on entering the game
        // screen. The new logic is emptied cell by cell first, so only the given pieces remain.
        auto logic = std::make_shared<CheckersLogic>(8, RuleSet());
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                logic->SetPieceAt(x, y, CheckersLogic::Role::NONE);
            }
        }
        logic->redCount = 0;
        logic->blackCount = 0;
        // The counts are built up beside the pieces so that the two agree. A role other than RED
        // is counted as BLACK, so the list should hold only those two.
        for (const auto& [cell, role] : pieces) {
            logic->SetPieceAt(cell.x, cell.y, role);
            (role == CheckersLogic::Role::RED ? logic->redCount : logic->blackCount) += 1;
        }
        GameProgressUtils::GameSnapshot record;
        record.gameMode = GameModeType::EASY;
        record.logic = logic;
        ASSERT_TRUE(GameProgressUtils::SaveSnapshot(record, 0));
    }
    // RED's man on (2, 2) must take (3, 3) and (5, 5); its man on (6, 0) may not move meanwhile.
    void StoreDoubleCapture() {
        using R = CheckersLogic::Role;
        // The route is (2, 2) over (3, 3) to (4, 4), then over (5, 5) to (6, 6). It ends there, as
        // a jump over (7, 7) would leave the board. That last man also leaves BLACK a piece that
        // is not taken.
        StoreGame({{{2, 2}, R::RED},
                   {{6, 0}, R::RED},
                   {{3, 3}, R::BLACK},
                   {{5, 5}, R::BLACK},
                   {{7, 7}, R::BLACK}});
    }

    std::vector<std::uint32_t> pixels;
    int width = 0;
};

TEST_F(BoardFeedback, TheLastMoveStaysLitAfterTheComputersReplyAndUndoLightsTheOneBefore) {
    ReachGameInView();
    const auto playRound = [this] {
        // Held by value because the first tap may change the board's list while the target is
        // still needed. The first step's start and the last step's end are enough to tap, even for
        // a move of several steps.
        const MoveSequence mine = Board().legalsMoves->front();
        TapCell(mine.front().from);
        TapCell(mine.back().to);
        ASSERT_TRUE(RunUntil([this] { return HumanToMove(); }, 10.0F));
    };
    playRound();
    // A copy, to be compared with what the board reports after the undo.
    const MoveSequence first = Board().LastSequence();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Board().logic->PieceAt(first.back().to.x, first.back().to.y),
              CheckersLogic::Role::BLACK)
        << "the computer's reply is the one shown";
    EXPECT_GT(Lit(first.front().from), 20.0F);
    EXPECT_GT(Lit(first.back().to), 20.0F);
    EXPECT_LT(Lit({2, 2}), 2.0F) << "the player's own move is no longer lit";

    playRound();
    const MoveSequence second = Board().LastSequence();
    EXPECT_GT(Lit(second.back().to), 20.0F);
    // One undo takes back the player's move together with the computer's reply, so the reply of
    // the first round is the last move again.
    Click("Canvas/GamePage/OnePlayerControls/Undo");
    Frames(2);
    EXPECT_EQ(Board().LastSequence(), first);
    EXPECT_GT(Lit(first.front().from), 20.0F);
    EXPECT_GT(Lit(first.back().to), 20.0F);
    // The second reply may have ended on a cell the first one used, which is then rightly lit.
    // Only a different cell must have gone dark.
    if (second.back().to != first.front().from && second.back().to != first.back().to) {
        EXPECT_LT(Lit(second.back().to), 2.0F);
    }
    Click("Canvas/GamePage/OnePlayerControls/Undo");
    Frames(2);
    EXPECT_TRUE(Board().LastSequence().empty());
    EXPECT_LT(Lit(first.back().to), 2.0F) << "nothing before the first move";
}

TEST_F(BoardFeedback, ChoosingAMultipleCaptureRingsThePiecesItTakes) {
    StoreDoubleCapture();
    ReachGameInView();
    // Red above the mean of green and blue, sampled near the cell's right edge where a ring would
    // run. Grey scores 0 and (200, 60, 40) scores 150. The gap between the limits 60 and 90 leaves
    // room for the board's own warm colour.
    const auto redness = [this](Position cell) {
        const Rgb p = At(CellPoint(cell, 0.44F, 0.0F));
        return p.r - (p.g + p.b) * 0.5F;
    };
    Render();
    EXPECT_LT(redness({3, 3}), 60.0F);
    // One tap only chooses the man. No landing is tapped, so the rings must show before the
    // capture is played.
    TapCell({2, 2});
    Render();
    EXPECT_GT(redness({3, 3}), 90.0F) << "a ring round the first piece taken";
    EXPECT_GT(redness({5, 5}), 90.0F) << "and round the second";
    EXPECT_LT(redness({7, 7}), 60.0F) << "no ring on a piece the capture leaves";
    const Rgb landing = At(CellPoint({4, 4}));
    EXPECT_GT(landing.b, landing.r + 60.0F) << "the landing on the way carries the route's dot";
}

TEST_F(BoardFeedback, AWrongTapWhileACaptureIsDueSaysSoAndPulsesTheManThatMustCaptureHintsOff) {
    // Set before the game starts, so that the message and the pulse are shown not to depend on
    // hints.
    GameController::Instance().MyGameInfo().ShowHint = 0;
    StoreDoubleCapture();
    ReachGameInView();
    EXPECT_EQ(Find("Canvas/GamePage/Message"), nullptr);
    Render();
    // The baseline at rest, taken before the wrong tap; both later comparisons need it.
    const std::vector<float> resting = CellLuminance({2, 2});

    TapCell({6, 0});
    // With the two frames in TapCell and the one in Render, the sample is taken nine frames after
    // the tap.
    Frames(6);  // the pulse at its largest
    Render();
    EXPECT_GT(MeanDifference(CellLuminance({2, 2}), resting), 8.0F)
        << "the man on (2, 2) grows over its cell";
    engine::SceneObject* message = Find("Canvas/GamePage/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->FindChild("Text")->GetComponent<engine::Label>()->Text(),
              "You must capture");
    const engine::PixelRect area = engine::ScreenAreaOf(*message);
    // Sampled 8% in from the left edge at half height, to meet the background and not a letter.
    const Rgb pill = At({area.x + area.w * 0.08F, area.y + area.h * 0.5F});
    EXPECT_LT(pill.Luminance(), 70.0F) << "the message's dark pill is on the screen";

    Seconds(1.6F);
    EXPECT_EQ(Find("Canvas/GamePage/Message"), nullptr) << "gone after about 1.5 s";
    Render();
    EXPECT_LT(MeanDifference(CellLuminance({2, 2}), resting), 1.0F) << "and is back to its size";
}

TEST_F(BoardFeedback, TheHeaderOfTheSideToMoveIsLit) {
    ReachGameInView();
    EXPECT_GT(GoldPixels("Canvas/GamePage/PlayerHeader"), 40);
    EXPECT_EQ(GoldPixels("Canvas/GamePage/AIHeader"), 0);
    const MoveSequence mine = Board().legalsMoves->front();
    TapCell(mine.front().from);
    TapCell(mine.back().to);
    ASSERT_TRUE(RunUntil([this] { return Board().IsComputerTurn(); }, 2.0F));
    Seconds(0.3F);
    // The computer may have replied during the 0.3 s, and then its header is rightly unlit, so
    // this check is made only while its turn lasts.
    if (Board().IsComputerTurn()) {
        EXPECT_GT(GoldPixels("Canvas/GamePage/AIHeader"), 40);
        EXPECT_EQ(GoldPixels("Canvas/GamePage/PlayerHeader"), 0);
    }
    ASSERT_TRUE(RunUntil([this] { return HumanToMove(); }, 10.0F));
    Seconds(0.3F);
    EXPECT_GT(GoldPixels("Canvas/GamePage/PlayerHeader"), 40);
    EXPECT_EQ(GoldPixels("Canvas/GamePage/AIHeader"), 0);
}

TEST_F(BoardFeedback, TheLitHeaderTheArrowAndTheCountsChangeTogether) {
    using R = CheckersLogic::Role;
    // RED steps to (3, 3); BLACK's man on (4, 4) must take it.
    StoreGame({{{2, 2}, R::RED}, {{0, 0}, R::RED}, {{4, 4}, R::BLACK}, {{7, 7}, R::BLACK}});
    ReachGameInView();
    const auto colour = [this](const char* header) {
        return Get(std::string("Canvas/GamePage/") + header)
            .GetComponent<engine::Label>()
            ->Colour();
    };
    // Whichever header the arrow is nearer to across the screen counts as the side it points at.
    const auto arrowUnderPlayer = [this] {
        const float arrow = Get("Canvas/GamePage/TurnImg").Position().x;
        const float player = Get("Canvas/GamePage/PlayerHeader").Position().x;
        const float ai = Get("Canvas/GamePage/AIHeader").Position().x;
        return std::abs(arrow - player) < std::abs(arrow - ai);
    };
    const auto text = [this](const char* label) {
        return Get(std::string("Canvas/GamePage/") + label).GetComponent<engine::Label>()->Text();
    };
    TapCell({2, 2});
    TapCell({3, 3});
    bool sawComputersTurn = false;
    // The loop may end only once the computer's turn has been seen, since HumanToMove could still
    // hold from before the move. 600 frames is the limit if the turn never comes back.
    for (int frame = 0; frame < 600 && !(sawComputersTurn && HumanToMove()); ++frame) {
        Frames(1);
        sawComputersTurn = sawComputersTurn || Board().IsComputerTurn();
        const bool player = arrowUnderPlayer();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The arrow is the reference and both labels must agree with it in the same frame; a
        // header changing one frame late fails here.
        ASSERT_EQ(colour("PlayerHeader"),
                  player ? GamePlayController::kLitHeader : GamePlayController::kUnlitHeader);
        ASSERT_EQ(colour("AIHeader"),
                  player ? GamePlayController::kUnlitHeader : GamePlayController::kLitHeader);
    }
    ASSERT_TRUE(HumanToMove());
    EXPECT_TRUE(arrowUnderPlayer());
    // RED began with two men and lost the one on (3, 3). BLACK still has both, having made one
    // move, the capture that lands on the vacated (2, 2).
    EXPECT_EQ(Board().logic->RedPieces(), 1);
    EXPECT_EQ(text("PieceCountPlayer"), "Pieces: 1");
    EXPECT_EQ(text("PieceCountAi"), "Pieces: 2");
    EXPECT_EQ(text("MoveCountAI"), "Move: 1");
}

}  // namespace
}  // namespace draughts::testing
