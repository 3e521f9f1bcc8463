// The Games page of the menu: a file of 10,000 finished games listed newest first, paged by the
// arrows and by a drag, one game replayed to its end, and shared as a file the companion reads.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/services/Paths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/world/DrawList.h"
#include "engine/world/PictureStore.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "game/GameSummary.h"
#include "game/GamesPage.h"
#include "match/CheckerBoard.h"
#include "rules/GameNotation.h"
#include "rules/PdnReplay.h"
#include "saves/GameRecord.h"
#include "settings/GameController.h"

namespace draughts::testing {
namespace {

// The file repeats the distinct games in order. As 10000 is a multiple of 25, it ends with
// distinct[24], which is therefore the newest game.
constexpr std::size_t kGames = 10000;
constexpr std::size_t kDistinct = 25;

// A random game of `plies` plies from the opening of an 8x8 or 10x10 board, as the game records it.
std::string PlayedRecord(std::mt19937& random, int index) {
    // Different remainders of the index choose the size, the opening side, the length, the mode
    // and the outcome, so the games vary in many combinations. Index 24, the newest, is a 10 x 10
    // game opened by RED with up to 34 plies.
    const std::int32_t size = index % 3 == 0 ? 10 : 8;
    CheckersLogic logic(size, RuleSet{});
    Role side = index % 2 == 0 ? Role::RED : Role::BLACK;
    const int plies = 10 + index % 30;
    for (int ply = 0; ply < plies; ++ply) {
        const auto legal = logic.GetLegalMoves(side);
        // The side to move may be blocked or out of pieces before the wanted length is reached;
        // the game is then recorded as it stands.
        if (!legal || legal->empty()) {
            break;
        }
        // The plain remainder gives the same move with every standard library, which a standard
        // distribution does not promise.
        logic.MakeMoveSeq((*legal)[random() % legal->size()]);
        side = Opponent(side);
    }
    const GameModeType mode = static_cast<GameModeType>(index % 5);
    const PdnOutcome outcome = index % 4 == 0   ? PdnOutcome::Draw
                               : index % 4 == 1 ? PdnOutcome::RedWins
                                                : PdnOutcome::BlackWins;
    // The day runs from 10 to 29, so it has two digits and is valid without padding.
    return GameRecordText(logic, side, mode, outcome, "2026.12." + std::to_string(10 + index % 20));
}

// Puts a long history on disk before the menu is reached, and keeps the distinct records in memory
// as the expected answers.
class GamesPageTest : public GameFixture {
protected:
    void SetUp() override {
        // A fixed seed gives the same games in every run, so a failure can be repeated.
        std::mt19937 random(7);
        for (std::size_t i = 0; i < kDistinct; ++i) {
            distinct.push_back(PlayedRecord(random, static_cast<int>(i)));
        }
        // The base constructor has started the program before SetUp runs, so the data folder asked
        // for here is that of the running program.
        path = GameRecordPath(engine::PersistentDataPath());
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the bytes as they are; a shared game is later compared with its record
        // byte for byte.
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < kGames; ++i) {
            out << distinct[i % kDistinct];
        }
    }
    // The record of game `index` from the newest.
    const std::string& Newest(std::size_t index) const {
        // The file is written oldest first, so counting from the newest runs backwards: index 0 is
        // 9999 % 25 = 24 and index 2 is 9997 % 25 = 22. The index must stay below kGames, or the
        // unsigned subtraction wraps.
        return distinct[(kGames - 1 - index) % kDistinct];
    }
    // Looks the page up at each call and throws through Get when it is not shown.
    GamesPage& Page() { return *Get("Canvas/GamesPage").GetComponent<GamesPage>(); }
    std::string RowText(int row, const char* part) {
        engine::SceneObject* object =
            Find("Canvas/GamesPage/Panel/List/Row" + std::to_string(row) + "/" + part);
        return object != nullptr ? object->GetComponent<engine::Label>()->Text() : "<hidden>";
    }
    // Moves one finger by dy pixels, negative for upwards, in ten steps with a frame after each,
    // so that the page sees a movement and not a jump. The last step already reaches the end,
    // where the finger is then lifted.
    void Drag(std::string_view widget, float dy) {
        const engine::Vec2 from = CentreOf(Get(widget));
        engine::Input& input = engine::Input::Of(World());
        input.Push(engine::TouchEvent(5, engine::PointerAction::Down, from));
        Frames(1);
        for (int step = 1; step <= 10; ++step) {
            input.Push(
                engine::TouchEvent(5, engine::PointerAction::Move,
                                   {from.x, from.y + dy * static_cast<float>(step) / 10.0F}));
            Frames(1);
        }
        input.Push(engine::TouchEvent(5, engine::PointerAction::Up, {from.x, from.y + dy}));
        Frames(2);
    }

    std::vector<std::string> distinct;
    std::filesystem::path path;
};

TEST_F(GamesPageTest, ListsTheNewestGamesPagesThemAndReplaysOneToItsEnd) {
    ReachMenu();
    Click("Canvas/MainPage/Games");
    Seconds(0.5F);
    ASSERT_NE(Find("Canvas/GamesPage"), nullptr);
    for (int row = 1; row <= 8; ++row) {
        // Rows count from 1 and games from 0, so row 1 shows Newest(0).
        const auto summary = SummarizeGame(Newest(static_cast<std::size_t>(row - 1)));
        ASSERT_TRUE(summary);
        EXPECT_EQ(RowText(row, "Top"), summary->date + "   " + summary->opponent) << row;
        EXPECT_NE(RowText(row, "Bottom").find(summary->board), std::string::npos) << row;
    }
    EXPECT_LT(Page().KnownGames(), kGames) << "the file is read as far as the page needs";

    Click("Canvas/GamesPage/Panel/List/Older");
    // The arrows move by a whole page of eight rows.
    EXPECT_EQ(Page().FirstShown(), 8U);
    Click("Canvas/GamesPage/Panel/List/Newer");
    EXPECT_EQ(Page().FirstShown(), 0U);
    // A finger moving up two rows brings two older games up, and opens none.
    const float rowHeight = engine::ScreenAreaOf(Get("Canvas/GamesPage/Panel/List/Row1")).h;
    // The extra fifth of a row leaves some margin over two whole rows, and the list must settle on
    // exactly 2.
    Drag("Canvas/GamesPage/Panel/List/Row4", -2.2F * rowHeight);
    EXPECT_EQ(Page().FirstShown(), 2U);
    EXPECT_FALSE(Page().ReplayedGame());

    Click("Canvas/GamesPage/Panel/List/Row1");
    // After the drag the first row shows game 2, so opening it must give that number and not the
    // row's.
    ASSERT_EQ(Page().ReplayedGame(), 2U);
    EXPECT_EQ(Page().ReplayPly(), 0U);
    Click("Canvas/GamesPage/Panel/Replay/Forward");
    EXPECT_EQ(Page().ReplayPly(), 1U);
    Click("Canvas/GamesPage/Panel/Replay/Last");
    const PdnGame game = ReadPdn(Newest(2)).front();
    EXPECT_EQ(Page().ReplayPly(), game.moves.size());
    // Replays the same record apart from the page, so that the position it shows can be compared
    // square by square with a result it did not produce.
    const PdnReplay replay = ReplayPdn(game);
    ASSERT_TRUE(replay.final);
    ASSERT_NE(Page().ReplayPosition(), nullptr);
    for (int x = 0; x < replay.final->BoardSize(); ++x) {
        for (int y = 0; y < replay.final->BoardSize(); ++y) {
            EXPECT_EQ(Page().ReplayPosition()->PieceAt(x, y), replay.final->PieceAt(x, y));
        }
    }
    Click("Canvas/GamesPage/Panel/Replay/Back");
    EXPECT_EQ(Page().ReplayPly(), game.moves.size() - 1);
    Click("Canvas/GamesPage/Panel/Replay/First");
    EXPECT_EQ(Page().ReplayPly(), 0U);

    // The back key closes the replay, then the page.
    PressBack();
    EXPECT_FALSE(Page().ReplayedGame());
    PressBack();
    Seconds(0.5F);
    EXPECT_EQ(Find("Canvas/GamesPage"), nullptr);
    EXPECT_NE(Find("Canvas/MainPage"), nullptr);
}

TEST_F(GamesPageTest, SharesAGameAsAFileBesideTheGamesThatTheCompanionReplays) {
    ReachMenu();
    Click("Canvas/MainPage/Games");
    Seconds(0.5F);
    Click("Canvas/GamesPage/Panel/List/Row1");
    Click("Canvas/GamesPage/Panel/Replay/Share");
    const std::filesystem::path shared = Page().SharedPath();
    ASSERT_FALSE(shared.empty());
    EXPECT_EQ(shared.parent_path(), path.parent_path());
    EXPECT_EQ(shared.extension(), ".pdn");
    std::ifstream in(shared, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The shared file must hold this one game exactly as it was recorded, without its neighbours
    // in the big file.
    EXPECT_EQ(text, Newest(0));
    // The path is quoted because the shell would otherwise split it at a space.
    const std::string command = std::string(DRAUGHTS_CLI_PATH) + " pdn '" + shared.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // Reads until the command closes its output. Lines longer than the buffer arrive in pieces and
    // are joined again by the appending.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    // The status is 0 only when the command ended normally with exit code 0; its output goes into
    // the message otherwise.
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_NE(out.find(std::to_string(ReadPdn(Newest(0)).front().moves.size()) + " moves"),
              std::string::npos)
        << out;
}

TEST_F(GamesPageTest, PlayFromHereStartsATwoPlayerGameOnTheShownPositionAndKeepsTheRecord) {
    // Measured before anything is clicked, to show at the end that starting a game from a replay
    // neither adds to the file nor cuts it.
    const auto sizeBefore = std::filesystem::file_size(path);
    ReachMenu();
    Click("Canvas/MainPage/Games");
    Seconds(0.5F);
    // The newest game has more than three moves.
    Click("Canvas/GamesPage/Panel/List/Row1");
    // An odd number of plies leaves the move with the side that did not open, so a game that
    // simply began with the opener would fail the turn check below.
    for (int i = 0; i < 3; ++i) {
        Click("Canvas/GamesPage/Panel/Replay/Forward");
    }
    ASSERT_EQ(Page().ReplayPly(), 3U);
    // A copy is needed because the page and its position belong to the menu, which is left before
    // the comparison.
    const CheckersLogic shown = Page().ReplayPosition()->Clone();
    PdnGame upTo = ReadPdn(Newest(0)).front();
    // Cuts the record to the three plies shown. Were it shorter, resize would add empty moves
    // instead.
    upTo.moves.resize(3);
    const PdnReplay replay = ReplayPdn(upTo);
    Click("Canvas/GamesPage/Panel/Replay/PlayFromHere");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 3.0F));
    Seconds(1.0F);
    GamePlayController* screen = GamePlayController::instance();
    ASSERT_NE(screen, nullptr);
    const CheckerBoard* board = screen->gameManager.Get()->boardgame.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(GameController::Instance().getCurrentMode(), GameModeType::TWOPLAYER);
    EXPECT_EQ(board->CurrentTurn, replay.toMove);
    EXPECT_EQ(board->logic->rules, replay.setup->rules);
    for (int x = 0; x < shown.BoardSize(); ++x) {
        for (int y = 0; y < shown.BoardSize(); ++y) {
            EXPECT_EQ(board->logic->PieceAt(x, y), shown.PieceAt(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(std::filesystem::file_size(path), sizeBefore) << "the record is untouched";
}

// The pictures the last frame drew inside `area`, each with its destinations.
std::vector<engine::DrawQuad> QuadsIn(const engine::DrawList& list, const engine::PixelRect& area) {
    std::vector<engine::DrawQuad> found;
    for (const engine::DrawCommand& command : list.commands) {
        // Other kinds of draw command give null here and are passed over.
        const auto* quad = std::get_if<engine::DrawQuad>(&command);
        if (quad == nullptr) {
            continue;
        }
        const engine::PixelRect& at = quad->destination;
        // A picture must lie wholly inside the area, give or take a pixel of rounding, which
        // leaves out larger backgrounds that merely lie behind the board.
        if (at.x >= area.x - 1.0F && at.y >= area.y - 1.0F &&
            at.x + at.w <= area.x + area.w + 1.0F && at.y + at.h <= area.y + area.h + 1.0F) {
            found.push_back(*quad);
        }
    }
    return found;
}

TEST_F(GamesPageTest, TheReplayDrawsTheBoardAndPiecesInThePlayersSkins) {
    ReachMenu();
    Click("Canvas/MainPage/Games");
    Seconds(0.5F);
    GameController& state = GameController::Instance();
    const int pieceSkins = static_cast<int>(state.pieceSkinSprite().size());
    // With fewer than two skins both sides would share a picture, and their pieces could not be
    // counted apart.
    ASSERT_GE(pieceSkins, 2);
    for (int skin = 0; skin < static_cast<int>(state.BoardSkinSprite().size()); ++skin) {
        state.MyGameInfo().SkinBoard = skin;
        // Neighbouring numbers, taken round the end of the list, keep the two sides different:
        // with two skins, board skin 0 gives the player 1 and the opponent 0.
        state.MyGameInfo().SkinPlayer = (skin + 1) % pieceSkins;
        state.MyGameInfo().SkinOpponent = (skin + 2) % pieceSkins;
        Click("Canvas/GamesPage/Panel/List/Row1");
        Click("Canvas/GamesPage/Panel/Replay/Last");
        const CheckersLogic& position = *Page().ReplayPosition();
        const engine::PixelRect board =
            engine::ScreenAreaOf(Get("Canvas/GamesPage/Panel/Replay/Board"));
        int red = 0;
        int black = 0;
        int kings = 0;
        for (int x = 0; x < position.BoardSize(); ++x) {
            for (int y = 0; y < position.BoardSize(); ++y) {
                const Role piece = position.PieceAt(x, y);
                // SideOf puts a king with its colour, so kings count among the pieces of their
                // side as well as in the number of crowns.
                red += SideOf(piece) == Role::RED ? 1 : 0;
                black += SideOf(piece) == Role::BLACK ? 1 : 0;
                kings += piece == Role::KING_RED || piece == Role::KING_BLACK ? 1 : 0;
            }
        }
        const engine::PictureRef crown = engine::PictureStore::Load("skin/crown");
        ASSERT_TRUE(crown);
        int tiles = 0;
        int players = 0;
        int opponents = 0;
        int crowns = 0;
        float tiled = 0.0F;
        // Each click has run frames of its own, so the last list already shows the final position
        // in the skins chosen above.
        for (const engine::DrawQuad& quad : QuadsIn(app->Platform().LastDrawList(), board)) {
            if (quad.picture == state.GetCurrentBoardSkinSprite()) {
                ++tiles;
                tiled += quad.destination.w * quad.destination.h;
            }
            players += quad.picture == state.GetCurrentPlayerSkinSprite() ? 1 : 0;
            opponents += quad.picture == state.GetCurrentOpponentSkinSprite() ? 1 : 0;
            crowns += quad.picture == crown ? 1 : 0;
        }
        // The board's picture is a tile of 2 x 2 cells.
        const int across = position.BoardSize() / 2;
        // The newest game is on a 10 x 10 board, so across is 5 and 25 tiles are expected.
        EXPECT_EQ(tiles, across * across) << "board skin " << skin;
        // The count alone would accept tiles of a wrong size; their summed area must also match
        // the board's to within 2 percent.
        EXPECT_NEAR(tiled, board.w * board.h, 0.02F * board.w * board.h) << "board skin " << skin;
        EXPECT_EQ(players, red) << "board skin " << skin;
        EXPECT_EQ(opponents, black) << "board skin " << skin;
        EXPECT_EQ(crowns, kings) << "board skin " << skin;
        // Back to the list, so that the next round finds Row1 again and opens the replay with its
        // new skins.
        Click("Canvas/GamesPage/Panel/Replay/ToList");
    }
}

TEST_F(GamesPageTest, InALandscapeWindowTheReplaysBoardStandsBesideThePanel) {
    for (const engine::Vec2 size : {engine::Vec2{960.0F, 540.0F}, engine::Vec2{540.0F, 960.0F}}) {
        // Only the program is started afresh. The home folder stays, and with it the file of games
        // written in SetUp.
        Stop();
        window = size;
        Start();
        ReachMenu();
        Click("Canvas/MainPage/Games");
        Seconds(0.5F);
        Click("Canvas/GamesPage/Panel/List/Row1");
        Frames(1);
        const engine::PixelRect board =
            engine::ScreenAreaOf(Get("Canvas/GamesPage/Panel/Replay/Board"));
        const engine::PixelRect panel = engine::ScreenAreaOf(Get("Canvas/GamesPage/Panel"));
        EXPECT_GE(board.x, 0.0F);
        EXPECT_GE(board.y, 0.0F);
        EXPECT_LE(board.x + board.w, size.x);
        EXPECT_LE(board.y + board.h, size.y);
        if (size.x > size.y) {
            // In the 960 x 540 window the board must be at least 432 pixels high.
            EXPECT_GE(board.h, 0.8F * size.y) << "as tall as the window allows";
            EXPECT_LE(board.x + board.w, panel.x) << "beside the panel";
            EXPECT_EQ(RowText(1, "Top"), "<hidden>");
            // The list comes back in the middle.
            Click("Canvas/GamesPage/Panel/Replay/ToList");
            Frames(1);
            const engine::PixelRect list = engine::ScreenAreaOf(Get("Canvas/GamesPage/Panel"));
            // With the replay closed, the panel's centre must be back at half the window's width,
            // 480, to within a pixel.
            EXPECT_NEAR(list.x + list.w * 0.5F, size.x * 0.5F, 1.0F);
        } else {
            EXPECT_GE(board.x, panel.x) << "in the panel";
            EXPECT_LE(board.x + board.w, panel.x + panel.w) << "in the panel";
            // In the 540 x 960 window this asks for a board at least 378 pixels wide.
            EXPECT_GE(board.w, 0.7F * size.x);
        }
    }
}

}  // namespace
}  // namespace draughts::testing
