/*
 * Builds a small world for each match test, with recorded sound and generated pictures, and drives
 * a board in it through pointer events and fixed frames. SetUp prepares the world, then MakeBoard
 * places a board in it and turns its callbacks into lines of text in the shared event list, which
 * tests compare in order. Presses travel from cell to world to screen through the camera and are
 * read on the next stepped frame. Searches take real time while frames do not, so RunUntil waits
 * for a running search before each frame. The last methods compare the pieces and markers shown
 * with the logic.
 */
#include "MatchFixture.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "match/BackgroundThread.h"
#include "match/Hint.h"
#include "match/Piece.h"
#include "scenes/BoardTemplate.h"
#include "settings/GameController.h"
#include "settings/SkinPictureLoader.h"
#include "shell/SoundController.h"

namespace matchtest {

namespace {

// The screen is square, and the camera's half height is set to half the board size, so the board
// fills it: a cell is 64 pixels wide at size 8.
constexpr int kScreenPixels = 512;

// One small picture per path, named after it; a folder holds four.
class TestPictures : public draughts::SkinPictureLoader {
public:
    std::vector<engine::PictureRef> LoadFolder(std::string_view folderPath) override {
        std::vector<engine::PictureRef> pictures;
        for (int i = 0; i < 4; ++i) {
            // The index goes into both the name and the lowest colour bits, so the four pictures
            // of a folder can be told apart.
            pictures.push_back(
                engine::Picture::Solid(std::string(folderPath) + "/" + std::to_string(i), 4, 4,
                                       0xFF000000U + static_cast<std::uint32_t>(i)));
        }
        return pictures;
    }
    engine::PictureRef LoadPicture(std::string_view resourcePath) override {
        // The picture's name is the path it was asked for, which is what MarkerAt later returns to
        // the tests.
        return engine::Picture::Solid(std::string(resourcePath), 4, 4, ColourOf(resourcePath));
    }

private:
    // Opaque colours that tell the markers apart on a rendered frame.
    static std::uint32_t ColourOf(std::string_view path) {
        if (path == kCanMove) {
            return kCanMoveColour;
        }
        if (path == kError) {
            return 0xFFFF0000U;
        }
        if (path == kMovePath) {
            return 0xFF0000FFU;
        }
        if (path == kSelected) {
            return 0xFFFFFF00U;
        }
        return 0xFFFFFFFFU;
    }
};

const char* Name(Role role) {
    switch (role) {
        case Role::RED:
            return "RED";
        case Role::BLACK:
            return "BLACK";
        // Kings fall in here too, so this suits sides, such as a winner, and not the contents of a
        // cell.
        default:
            return "NONE";
    }
}

}  // namespace

std::shared_ptr<CheckersLogic> MakePosition(int size, std::initializer_list<Placed> pieces,
                                            const RuleSet& rules) {
    auto logic = std::make_shared<CheckersLogic>(size, rules);
    // A new logic starts with its men set up, so all cells are cleared before the pieces are
    // placed.
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    // The counters still hold the starting numbers and are counted anew below. One RED and two
    // BLACK pieces give 1 and 2, which the board then reports as its score.
    logic->redCount = 0;
    logic->blackCount = 0;
    for (const Placed& piece : pieces) {
        logic->SetPieceAt(piece.x, piece.y, piece.role);
        // SideOf puts a king with its side. Whatever is not RED counts as BLACK, so the list must
        // not contain empty cells.
        if (draughts::SideOf(piece.role) == Role::RED) {
            ++logic->redCount;
        } else {
            ++logic->blackCount;
        }
    }
    return logic;
}

void MatchTest::SetUp() {
    audio = std::make_shared<engine::RecordingAudio>();
    engine::Audio::SetBackend(audio);
    draughts::SoundController::ResetForTests();
    draughts::GameController::ResetForTests(std::make_shared<TestPictures>());
    world = std::make_unique<engine::World>();
    // Tests count frames against this step: three frames are the 0.3 s after which the computer's
    // search starts.
    world->SetFixedStep(0.1F);
    engine::Screen::Of(*world).SetSize(kScreenPixels, kScreenPixels);
    engine::SceneObject& camera = world->CreateObject("Main Camera");
    // The tag marks this camera as the main one, which PressAtWorld looks up to turn a point into
    // pixels.
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().SetOrthographicSize(4.0F);
    draughts::BoardTemplate::Register(world->Templates());
}

void MatchTest::TearDown() {
    // The pointer goes before the world that owns the board, and the sound backend is removed
    // after the world is gone, so objects being destroyed still have one.
    board = nullptr;
    world.reset();
    // No search of one test may run into the next (the depth limit is shared).
    draughts::BackgroundThread::JoinAll();
    engine::Audio::SetBackend(nullptr);
    draughts::GameController::ResetForTests();
}

CheckerBoard& MatchTest::MakeBoard(const BoardSetup& setup) {
    engine::SceneObject* object = world->Instantiate(std::string(draughts::BoardTemplate::kBoard));
    EXPECT_NE(object, nullptr);
    board = object->GetComponent<CheckerBoard>();
    // The callbacks are attached before GenerateBoard, which already reports the score, the
    // counters and the first turn.
    board->UpdateMoveCountVisually = [this](int player, int ai) {
        events.push_back("moves " + std::to_string(player) + " " + std::to_string(ai));
    };
    board->UpdateScoreVisually = [this](int player, int ai) {
        events.push_back("score " + std::to_string(player) + " " + std::to_string(ai));
    };
    board->updateCurrentTurnVisually = [this](bool player, bool ai) {
        events.push_back(std::string("turn ") + (player ? "player" : "") + (ai ? "ai" : ""));
    };
    board->GameStarted = [this] { events.push_back("started"); };
    board->EndGame = [this](Role winner) { events.push_back(std::string("end ") + Name(winner)); };
    board->SuggestDrawGame = [this] { events.push_back("draw"); };
    board->StoreSnapshot = [this](const std::shared_ptr<CheckersLogic>& snapshot, int red,
                                  int black) {
        // The snapshot is the live logic itself, not a copy, so whoever keeps it sees later moves
        // as well.
        EXPECT_EQ(snapshot, board->logic);
        events.push_back("snapshot " + std::to_string(red) + " " + std::to_string(black));
    };
    board->Set(setup.mode, setup.rules, setup.playAs, setup.stored, setup.moveRed, setup.moveBlack);
    // This comes after Set, which chooses the logic itself, and before GenerateBoard, which builds
    // the pieces from it.
    if (setup.forcedLogic) {
        board->logic = setup.forcedLogic;
    }
    board->SetShowHint(setup.showHint);
    board->boardSize = setup.size;
    // The half height follows the board size, 5 for a board of 10, so that presses on the outer
    // cells stay on the screen.
    world->FindObject("Main Camera")
        ->GetComponent<engine::Camera>()
        ->SetOrthographicSize(0.5F * static_cast<float>(setup.size));
    board->GenerateBoard();
    return *board;
}

void MatchTest::Press(int x, int y) {
    // The board is centred on the origin and a press aims at the middle of a cell: at size 8, cell
    // 0 lies at -3.5 and cell 7 at 3.5.
    const float half = 0.5F * static_cast<float>(board->boardSize);
    PressAtWorld({static_cast<float>(x) - half + 0.5F, static_cast<float>(y) - half + 0.5F});
}

void MatchTest::PressAtWorld(engine::Vec2 point) {
    const engine::Camera* camera = engine::Camera::Main(*world);
    const engine::Vec2 screen = camera->WorldToScreen({point.x, point.y, 0.0F});
    engine::Input::Of(*world).Push(engine::MouseEvent(engine::PointerAction::Down, screen));
    // The event waits in the queue until a frame reads it, so each press and each release costs
    // one frame of game time.
    world->StepFrame();
}

void MatchTest::Release() {
    engine::Input& input = engine::Input::Of(*world);
    // The button is let go where the pointer already is, so a press and its release fall on the
    // same point.
    input.Push(engine::MouseEvent(engine::PointerAction::Up, input.MousePosition()));
    world->StepFrame();
}

bool MatchTest::RunUntil(const std::function<bool()>& done, float seconds) {
    // The limit is game time: 2 s are about 20 frames, however long the searches take.
    const int frames = static_cast<int>(seconds / world->FixedStep());
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        WaitForSearch();
        world->StepFrame();
    }
    // The condition is tested once more because the last frame may have fulfilled it.
    return done();
}

void MatchTest::WaitForSearch() const {
    // Frames take no real time here: a running search is given the time it needs, so that its
    // result is played on the very next frame whatever the machine's speed.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Tests set the board to null when they discard it, so that is checked first. After 60 s the
    // wait gives up silently and the caller's own check has to report it.
    while (board != nullptr && board->AiThread.IsRunning() &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool MatchTest::RunUntilHumanTurn(float seconds) {
    return RunUntil([this] { return board->AcceptsTaps(); }, seconds);
}

int MatchTest::CountSound(const std::string& path) const {
    const std::vector<std::string> played = audio->PlayedPaths();
    return static_cast<int>(std::count(played.begin(), played.end(), path));
}

void MatchTest::ExpectPiecesMatchLogic() const {
    const CheckersLogic& logic = *board->logic;
    for (Role side : {Role::RED, Role::BLACK}) {
        const auto& pool = side == Role::RED ? board->RedPieces : board->BlackPieces;
        // Captured pieces stay in their pool, so its size is that of a full side however many are
        // left on the board.
        ASSERT_EQ(static_cast<int>(pool.size()), logic.AllPiecesEachSide());
        int onBoard = 0;
        for (const auto& handle : pool) {
            const draughts::Piece* piece = handle.Get();
            ASSERT_NE(piece, nullptr);
            const Position at = piece->currentPosOnBoard;
            // A parked piece has no cell to compare. It must be back at full size, ready to be
            // used again.
            if (at == Position(CheckerBoard::kParkingCell, CheckerBoard::kParkingCell)) {
                EXPECT_EQ(piece->Object().LocalScale(), engine::Vec3::One());
                continue;
            }
            ++onBoard;
            const Role cell = logic.PieceAt(at.x, at.y);
            EXPECT_EQ(draughts::SideOf(cell), side) << "piece at " << at.x << "," << at.y;
            const bool king = cell == Role::KING_RED || cell == Role::KING_BLACK;
            EXPECT_EQ(piece->IsCrowned(), king) << "piece at " << at.x << "," << at.y;
            // The position is compared exactly, so this check belongs to moments when no piece is
            // moving.
            EXPECT_EQ(piece->Object().LocalPosition(),
                      board->ConvertToBoardPosition(
                          {static_cast<float>(at.x), static_cast<float>(at.y), 0.0F}));
        }
        // The loop looks from the pieces to the logic; this count also finds a piece that the
        // logic has and the board does not show.
        EXPECT_EQ(onBoard, side == Role::RED ? logic.RedPieces() : logic.BlackPieces());
    }
}

std::string MatchTest::MarkerAt(int x, int y) const {
    const draughts::Hint* marker =
        board->hints[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
    // An empty string means that no marker is shown, while "?" stands for a shown marker without a
    // picture.
    if (marker == nullptr || !marker->IsShown()) {
        return "";
    }
    const auto* sprite = marker->GetComponent<engine::Sprite>();
    return sprite->Picture() ? sprite->Picture()->Name() : "?";
}

std::vector<std::string> MatchTest::ShownMarkers() const {
    std::vector<std::string> shown;
    // Cells are read row by row from y = 0, so two lists can be compared directly. Cells with an
    // odd x + y are skipped, as the pieces stand on even ones. A line reads "2,2 " followed by the
    // picture's name.
    for (int y = 0; y < board->boardSize; ++y) {
        for (int x = 0; x < board->boardSize; ++x) {
            if ((x + y) % 2 == 0 && !MarkerAt(x, y).empty()) {
                std::ostringstream line;
                line << x << "," << y << " " << MarkerAt(x, y);
                shown.push_back(line.str());
            }
        }
    }
    return shown;
}

}  // namespace matchtest
