// A tap on a move of the list shows the position after it on the board, as a view only: the game,
// its clock and its stored file stay as they are, nothing is played while it shows, and a tap on
// the board, the banner or the back key returns to the game exactly as it was.
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/MoveListText.h"
#include "game/MoveListView.h"
#include "match/Hint.h"
#include "match/MoveMarks.h"
#include "match/Piece.h"
#include "rules/GameNotation.h"
#include "shell/MsgBox.h"

namespace gamescenetest {
namespace {

using draughts::MoveListView;
using draughts::MoveSequence;
using draughts::Position;

constexpr int kPlies = 24;

class MoveViewTest : public GameSceneTest {
protected:
    // A stored EASY game of kPlies random plies from the opening, RED first, resumed at RED's
    // turn; `played` keeps its sequences.
    void ResumeAStoredGame(unsigned seed) {
        GameSnapshot stored = MakeSnapshot(GameModeType::EASY, 8, kPlies / 2, kPlies / 2, 12.0F);
        std::mt19937 random(seed);
        Role side = Role::RED;
        for (int ply = 0; ply < kPlies; ++ply) {
            const auto legal = stored.logic->GetLegalMoves(side);
            ASSERT_TRUE(legal);
            played.push_back((*legal)[random() % legal->size()]);
            stored.logic->MakeMoveSeq(played.back());
            side = draughts::Opponent(side);
        }
        ASSERT_TRUE(draughts::GameProgressUtils::SaveSnapshot(stored, 0));
        Start();
        Frames(2);
        ASSERT_TRUE(Board().AcceptsTaps());
    }

    MoveListView& View() { return *world->FindComponent<MoveListView>(); }

    // The window point of move `move` (0 the first) on the lines shown, found by its pair's text.
    std::optional<engine::Vec2> WhereIs(std::size_t move) {
        const draughts::NotatedGame game =
            draughts::NotateGame(*Board().logic, Board().CurrentTurn);
        const std::string pair = draughts::MovePairs(game)[move / 2];
        const std::size_t inPair = move % 2 == 0 ? pair.find(' ') + 1 : pair.rfind(' ') + 1;
        for (const auto& handle : View().lines) {
            const engine::Label* line = handle.Get();
            if (line == nullptr || !line->Object().ActiveInHierarchy()) {
                continue;
            }
            const std::string& text = line->Text();
            for (std::size_t at = text.find(pair); at != std::string::npos;
                 at = text.find(pair, at + 1)) {
                if (at != 0 && text.compare(at - 3, 3, "   ") != 0) {
                    continue;
                }
                const engine::PixelRect area = line->ScreenArea();
                const float scale = area.h / View().lineHeight;
                const float font = View().fontSize;
                const float left = draughts::EstimatedTextWidth(text.substr(0, at + inPair), font);
                const float width = draughts::EstimatedTextWidth(game.moves[move], font);
                return engine::Vec2{area.x + (left + width * 0.5F) * scale, area.y + area.h * 0.5F};
            }
        }
        return std::nullopt;
    }

    void TapAt(engine::Vec2 at) {
        engine::Input& input = engine::Input::Of(*world);
        input.Push(engine::MouseEvent(engine::PointerAction::Down, at));
        world->StepFrame();
        input.Push(engine::MouseEvent(engine::PointerAction::Up, at));
        world->StepFrame();
    }

    void TapMove(std::size_t move) {
        const std::optional<engine::Vec2> at = WhereIs(move);
        ASSERT_TRUE(at) << "move " << move << " is not on a line shown";
        TapAt(*at);
    }

    // The position after the first `plies` sequences played, on a board of its own.
    CheckersLogic PositionAfter(std::size_t plies) const {
        CheckersLogic logic(8, draughts::RuleSet());
        for (std::size_t i = 0; i < plies; ++i) {
            logic.MakeMoveSeq(played[i]);
        }
        return logic;
    }

    // What the board draws on each cell: the side of the pool the piece there comes from, and
    // whether it wears its crown.
    std::vector<Role> Drawn() {
        std::vector<Role> cells;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const draughts::Piece* piece = Board().getPiece(x, y);
                Role role = Role::NONE;
                if (piece != nullptr) {
                    bool red = false;
                    for (const auto& handle : Board().RedPieces) {
                        red = red || handle.Get() == piece;
                    }
                    role = red ? (piece->IsCrowned() ? Role::KING_RED : Role::RED)
                               : (piece->IsCrowned() ? Role::KING_BLACK : Role::BLACK);
                }
                cells.push_back(role);
            }
        }
        return cells;
    }

    static std::vector<Role> Cells(const CheckersLogic& logic) {
        std::vector<Role> cells;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                cells.push_back(logic.PieceAt(x, y));
            }
        }
        return cells;
    }

    // The cells whose markers show.
    std::vector<Position> ShownMarkers() {
        std::vector<Position> shown;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                const auto& hint = Board().hints[x][y];
                if (hint.Get() != nullptr && hint.Get()->IsShown()) {
                    shown.emplace_back(x, y);
                }
            }
        }
        return shown;
    }

    engine::SceneObject* Banner() { return View().banner.Get(); }

    std::vector<MoveSequence> played;
};

TEST_F(MoveViewTest, ATappedMoveShowsItsPositionAndABoardTapReturnsToTheGameExactly) {
    ResumeAStoredGame(3);
    // A piece selected, the clock running.
    const draughts::MoveSequence route = Board().legalsMoves->front();
    Tap(route.front().from.x, route.front().from.y);
    RunFor(1.0F);
    const Position selected = Board().selectedPieceIndex;
    const std::vector<Position> markers = ShownMarkers();
    const std::vector<Position> ringed = Board().GetComponent<draughts::MoveMarks>()->RingedCells();
    const MoveSequence lastMove = Board().LastSequence();
    ASSERT_NE(selected, Position());
    ASSERT_FALSE(markers.empty());
    const std::vector<char> file = FileBytes(SnapshotFile(GameModeType::EASY));
    ASSERT_FALSE(file.empty());
    const std::vector<Role> game = Cells(*Board().logic);
    const auto history = *Board().logic->histories;
    const Role turn = Board().CurrentTurn;
    ASSERT_EQ(Drawn(), game);

    // The second move of pair 11: the position after 22 plies.
    TapMove(21);
    ASSERT_TRUE(Board().IsViewing());
    EXPECT_EQ(Board().ViewedPlies(), 22U);
    EXPECT_EQ(Drawn(), Cells(PositionAfter(22)));
    EXPECT_NE(Drawn(), game);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_TRUE(Banner()->ActiveInHierarchy());
    EXPECT_EQ(View().bannerText.Get()->Text(), "Viewing move 11 - tap to return");
    EXPECT_TRUE(View().viewedMark.Get()->Object().ActiveInHierarchy());
    EXPECT_TRUE(ShownMarkers().empty());
    // The game itself is untouched, and its clock stands still.
    EXPECT_EQ(Cells(*Board().logic), game);
    EXPECT_EQ(*Board().logic->histories, history);
    const float clock = Manager().GameTime();
    EXPECT_GT(clock, 12.0F);
    RunFor(3.0F);
    EXPECT_FLOAT_EQ(Manager().GameTime(), clock);

    // Another move replaces the view.
    TapMove(18);
    EXPECT_EQ(Board().ViewedPlies(), 19U);
    EXPECT_EQ(Drawn(), Cells(PositionAfter(19)));
    EXPECT_EQ(View().bannerText.Get()->Text(), "Viewing move 10 - tap to return");

    // A tap on the board, on the selected piece's destination, only returns to the game.
    Tap(route.back().to.x, route.back().to.y);
    EXPECT_FALSE(Board().IsViewing());
    EXPECT_FALSE(Banner()->ActiveInHierarchy());
    EXPECT_FALSE(View().viewedMark.Get()->Object().ActiveInHierarchy());
    EXPECT_FALSE(Board().IsMoving()) << "the tap played the move";
    EXPECT_EQ(*Board().logic->histories, history);
    EXPECT_EQ(Cells(*Board().logic), game);
    EXPECT_EQ(Board().CurrentTurn, turn);
    EXPECT_EQ(Drawn(), game);
    EXPECT_EQ(Board().selectedPieceIndex, selected);
    EXPECT_EQ(ShownMarkers(), markers);
    EXPECT_EQ(Board().GetComponent<draughts::MoveMarks>()->RingedCells(), ringed);
    EXPECT_EQ(Board().LastSequence(), lastMove);
    EXPECT_TRUE(Board().AcceptsTaps());
    EXPECT_EQ(FileBytes(SnapshotFile(GameModeType::EASY)), file);
    // Counted again from the frames of the tap that returned.
    EXPECT_LE(Manager().GameTime(), clock + 0.25F);
    RunFor(1.0F);
    EXPECT_GT(Manager().GameTime(), clock) << "the clock runs again";
    // The selection goes on: its destination plays the move.
    Tap(route.back().to.x, route.back().to.y);
    EXPECT_TRUE(Board().IsMoving());
}

TEST_F(MoveViewTest, WhileAMoveIsViewedTheControlsAreCoveredAndTheBackKeyReturns) {
    ResumeAStoredGame(5);
    const std::vector<char> file = FileBytes(SnapshotFile(GameModeType::EASY));
    const auto history = *Board().logic->histories;
    for (const char* control :
         {"OnePlayerControls/Undo", "GamePage/Resign", "GamePage/OfferDraw", "GamePage/Suggest"}) {
        TapMove(kPlies - 1);
        ASSERT_TRUE(Board().IsViewing()) << control;
        EXPECT_FALSE(Board().CanSuggest());
        // The banner lies over the control: the tap lands on it and returns to the game.
        const auto slash = std::string(control).find('/');
        const engine::SceneObject* widget = world->FindObject(std::string(control).substr(0, slash))
                                                ->FindChild(std::string(control).substr(slash + 1));
        ASSERT_NE(widget, nullptr) << control;
        const engine::PixelRect under = engine::ScreenAreaOf(*widget);
        const engine::PixelRect over = engine::ScreenAreaOf(*Banner());
        EXPECT_LE(over.x, under.x) << control;
        EXPECT_LE(over.y, under.y) << control;
        EXPECT_GE(over.x + over.w, under.x + under.w) << control;
        EXPECT_GE(over.y + over.h, under.y + under.h) << control;
        TapWidget(control);
        EXPECT_FALSE(Board().IsViewing()) << control;
        EXPECT_EQ(draughts::MsgBox::OpenIn(*world), nullptr) << control;
        EXPECT_FALSE(Board().SuggestionPending()) << control;
        EXPECT_EQ(*Board().logic->histories, history) << control;
    }
    // The back key returns to the game first, and stores nothing.
    TapMove(0);
    ASSERT_TRUE(Board().IsViewing());
    EXPECT_EQ(View().bannerText.Get()->Text(), "Viewing move 1 - tap to return");
    PressBackKey();
    EXPECT_FALSE(Board().IsViewing());
    EXPECT_EQ(FileBytes(SnapshotFile(GameModeType::EASY)), file);
    EXPECT_EQ(Drawn(), Cells(*Board().logic));
}

TEST_F(MoveViewTest, TheComputersMoveWaitsForTheViewAndAMovingPieceRefusesOne) {
    ResumeAStoredGame(8);
    const std::size_t before = Board().logic->histories->size();
    const draughts::MoveSequence route = Board().legalsMoves->front();
    Tap(route.front().from.x, route.front().from.y);
    Tap(route.back().to.x, route.back().to.y);
    ASSERT_TRUE(Board().IsMoving());
    TapMove(20);
    EXPECT_FALSE(Board().IsViewing()) << "viewed while a piece was on its way";
    for (int i = 0; i < 100 && Board().IsMoving(); ++i) {
        Frames(1);
    }
    // The frame that shows the list with the move that landed.
    Frames(1);
    ASSERT_TRUE(Board().IsComputerThinking());
    TapMove(20);
    ASSERT_TRUE(Board().IsViewing());
    // The search may end; its move waits while the view shows.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < 30; ++i) {
        while (Board().AiThread.IsRunning() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
    }
    EXPECT_EQ(Board().logic->histories->size(), before + 1);
    EXPECT_TRUE(Board().IsComputerThinking());
    EXPECT_FALSE(Controller().thinkingSign.Get()->Object().ActiveSelf());
    EXPECT_EQ(Board().ViewedPlies(), 21U);
    EXPECT_EQ(Drawn(), Cells(PositionAfter(21)));
    // Back in the game, the computer answers.
    TapAt([this] {
        const engine::PixelRect banner = engine::ScreenAreaOf(*Banner());
        return engine::Vec2{banner.x + banner.w * 0.5F, banner.y + banner.h * 0.5F};
    }());
    EXPECT_FALSE(Board().IsViewing());
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_EQ(Board().logic->histories->size(), before + 2);
    EXPECT_EQ(Drawn(), Cells(*Board().logic));
}

}  // namespace
}  // namespace gamescenetest
