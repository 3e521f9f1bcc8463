/*
 * Builds the headless scene the tests play in, and turns actions such as a tap on a cell into
 * pointer events followed by frames. SetUp puts fresh process-wide services in place and makes the
 * world. Start loads the scene, and from then on the accessors reach the controller, its manager
 * and the board through GamePlayController::instance(). Screen size and settings must be chosen
 * between the two if the first game is to use them. TearDown ends the world first, then waits for
 * searches, and only then lets go of the log and the shared services.
 */
#include "GameSceneFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "match/BackgroundThread.h"
#include "scenes/GameScene.h"
#include "settings/GameController.h"
#include "settings/SkinPictureLoader.h"
#include "shell/MsgBox.h"
#include "shell/SoundController.h"

namespace gamescenetest {

namespace {

// One small picture per path, named after it; a folder holds three.
class TestPictures : public draughts::SkinPictureLoader {
public:
    std::vector<engine::PictureRef> LoadFolder(std::string_view folderPath) override {
        std::vector<engine::PictureRef> pictures;
        for (int i = 0; i < 3; ++i) {
            // The index ends the name, so the third picture of "skin/board" is "skin/board/2" and
            // a test can tell from a sprite which skin was chosen.
            pictures.push_back(
                engine::Picture::Solid(std::string(folderPath) + "/" + std::to_string(i), 4, 4,
                                       0xFF000000U + static_cast<std::uint32_t>(i)));
        }
        return pictures;
    }
    engine::PictureRef LoadPicture(std::string_view resourcePath) override {
        return engine::Picture::Solid(std::string(resourcePath), 4, 4, 0xFFFFFFFFU);
    }
};

}  // namespace

void GameSceneTest::SetUp() {
    audio = std::make_shared<engine::RecordingAudio>();
    engine::Audio::SetBackend(audio);
    draughts::SoundController::ResetForTests();
    draughts::GameController::ResetForTests(std::make_shared<TestPictures>());
    draughts::GameController::Instance().SetMyGameInfo(GameInfo{});
    // A static flag outlives the world, so a box left open by one test would still count as shown
    // in the next.
    draughts::MsgBox::isShow = false;
    // A leftover file would be resumed in place of a fresh game. A missing file is no error for
    // remove_all.
    for (int level = 0; level < 4; ++level) {
        std::filesystem::remove_all(SnapshotFile(static_cast<GameModeType>(level)));
    }
    // The sink writes into this fixture's log, so its id is kept and TearDown must remove it
    // before the fixture goes.
    sink_ = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    world = std::make_unique<engine::World>();
    world->SetFixedStep(0.1F);
    LikeTheWindow(*world);
    draughts::GameScene::Register(*world);
}

void LikeTheWindow(engine::World& world) {
    // Hands the pointer to the widgets, and lays them out before each drawing, as the window does.
    engine::EventSystem::Of(world);
    engine::World* target = &world;
    world.AddFrameHook(engine::FramePhase::Draw, [target] {
        // Canvases are looked up anew in each frame, so those of scenes and pages opened later are
        // laid out too.
        for (engine::Canvas* canvas : target->FindComponents<engine::Canvas>()) {
            canvas->Layout();
        }
    });
}

void GameSceneTest::TearDown() {
    world.reset();
    // No search of one test may run into the next.
    draughts::BackgroundThread::JoinAll();
    // Removed after the world and the searches have ended, so that their last lines still find a
    // live log.
    engine::Log::RemoveSink(sink_);
    engine::Audio::SetBackend(nullptr);
    draughts::MsgBox::isShow = false;
    draughts::GameController::ResetForTests();
}

GameInfo& GameSceneTest::Settings() {
    return draughts::GameController::Instance().MyGameInfo();
}

void GameSceneTest::Start() {
    // Set before the load, so that the camera is fitted to the test's own size from the start.
    engine::Screen::Of(*world).SetSize(screenWidth, screenHeight);
    ASSERT_TRUE(world->Scenes().Load(draughts::GameScene::kName));
    world->StepFrame();
    ASSERT_NE(GamePlayController::instance(), nullptr);
}

// Valid only while the game scene is loaded: the instance is null once the menu has taken over.
GamePlayController& GameSceneTest::Controller() {
    return *GamePlayController::instance();
}

GameManager& GameSceneTest::Manager() {
    return *Controller().gameManager.Get();
}

// Fetched again on each call because an accepted draw replaces the board; a reference kept across
// that would dangle.
CheckerBoard& GameSceneTest::Board() {
    CheckerBoard* board = Manager().boardgame.Get();
    EXPECT_NE(board, nullptr);
    return *board;
}

std::string GameSceneTest::Text(const std::string& objectName) const {
    // Hidden objects are searched as well, so a label can be read while its page is switched off.
    engine::SceneObject* object = world->FindObject(objectName, engine::Search::IncludeInactive);
    if (object == nullptr) {
        return "";
    }
    auto* label = object->GetComponent<engine::Label>();
    return label != nullptr ? label->Text() : "";
}

void GameSceneTest::Tap(int x, int y) {
    // Cells are one unit wide and the board is centred on the origin. On 8 x 8, half is 4, so cell
    // (2, 5) has its centre at (-1.5, 1.5) and cell (0, 0) at (-3.5, -3.5).
    const float half = 0.5F * static_cast<float>(Board().boardSize);
    const engine::Vec3 point{static_cast<float>(x) - half + 0.5F,
                             static_cast<float>(y) - half + 0.5F, 0.0F};
    const engine::Vec2 screen = engine::Camera::Main(*world)->WorldToScreen(point);
    engine::Input& input = engine::Input::Of(*world);
    input.Push(engine::MouseEvent(engine::PointerAction::Down, screen));
    // Press and release get a frame each, so one tap moves the world on by 0.2 s.
    world->StepFrame();
    input.Push(engine::MouseEvent(engine::PointerAction::Up, screen));
    world->StepFrame();
}

void GameSceneTest::TapWidget(const std::string& path) {
    // Only the first slash splits: "SettingsPage/Panel/Done" finds SettingsPage and then its child
    // "Panel/Done". Without a slash the whole path names the object.
    const auto slash = path.find('/');
    engine::SceneObject* object = world->FindObject(path.substr(0, slash));
    if (object != nullptr && slash != std::string::npos) {
        object = object->FindChild(path.substr(slash + 1));
    }
    ASSERT_NE(object, nullptr) << path;
    const engine::PixelRect area = engine::ScreenAreaOf(*object);
    const engine::Vec2 middle{area.x + area.w * 0.5F, area.y + area.h * 0.5F};
    engine::Input& input = engine::Input::Of(*world);
    input.Push(engine::MouseEvent(engine::PointerAction::Down, middle));
    world->StepFrame();
    input.Push(engine::MouseEvent(engine::PointerAction::Up, middle));
    world->StepFrame();
}

void GameSceneTest::PressBackKey() {
    engine::Input::Of(*world).Push(engine::KeyEvent{engine::Key::Back});
    world->StepFrame();
}

bool GameSceneTest::RunUntilHumanTurn(float seconds) {
    // The limit counts scene time, not real time: 30 s at 0.1 s a frame give 300 frames.
    const int frames = static_cast<int>(seconds / world->FixedStep());
    for (int i = 0; i < frames; ++i) {
        CheckerBoard* board = Manager().boardgame.Get();
        if (board != nullptr && board->AcceptsTaps()) {
            return true;
        }
        // Frames pass far faster than real time, so a running search is waited for before the next
        // step. The 60 s cap keeps a stuck search from hanging the test.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (board != nullptr && board->AiThread.IsRunning() &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        world->StepFrame();
    }
    return false;
}

std::pair<draughts::Position, draughts::Position> GameSceneTest::FirstLegalMove() {
    const auto& legal = Board().legalsMoves;
    EXPECT_TRUE(legal && !legal->empty());
    const draughts::MoveSequence& sequence = legal->front();
    // A sequence may hold several jumps; the first start and the last end are the two cells to
    // tap.
    return {sequence.front().from, sequence.back().to};
}

int GameSceneTest::CountSound(const std::string& path) const {
    const std::vector<std::string> played = audio->PlayedPaths();
    return static_cast<int>(std::count(played.begin(), played.end(), path));
}

bool GameSceneTest::Logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

std::filesystem::path GameSceneTest::SnapshotFile(GameModeType level) {
    return draughts::GameProgressUtils::SnapshotPath(engine::PersistentDataPath(),
                                                     static_cast<std::int32_t>(level));
}

std::optional<GameSnapshot> GameSceneTest::StoredSnapshot(GameModeType level) {
    return draughts::GameProgressUtils::LoadSnapShot(static_cast<std::int32_t>(level));
}

// A missing file gives an empty vector.
std::vector<char> GameSceneTest::FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GameSnapshot MakeSnapshot(GameModeType mode, int size, int moveRed, int moveBlack, float time) {
    GameSnapshot snapshot;
    snapshot.gameMode = mode;
    snapshot.gameTime = time;
    snapshot.logic = std::make_shared<CheckersLogic>(size, draughts::RuleSet());
    snapshot.moveRed = moveRed;
    snapshot.moveBlack = moveBlack;
    return snapshot;
}

GameSnapshot OneCaptureFromTheEnd(GameModeType mode) {
    GameSnapshot stored = MakeSnapshot(mode, 8, 10, 10, 42.0F);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            stored.logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    stored.logic->SetPieceAt(2, 2, Role::RED);
    stored.logic->SetPieceAt(3, 3, Role::BLACK);
    // The counts are set outright to agree with the two pieces placed above.
    stored.logic->redCount = 1;
    stored.logic->blackCount = 1;
    return stored;
}

}  // namespace gamescenetest
