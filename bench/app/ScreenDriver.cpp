/*
 * Runs the whole game inside the benchmark process and steers it by widget path, one fixed-length
 * frame at a time. A home folder is made first, filled with settings and a half-played game, and
 * then handed to the driver, which starts the program on it. Navigation goes from the menu to
 * either the settings page or the game, so the menu must have been reached before those steps.
 * Each step pushes mouse events, runs frames for the transition and then checks which scene or
 * page is active.
 */
#include "ScreenDriver.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/base/Files.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "rules/CheckersLogic.h"
#include "saves/GameProgressUtils.h"
#include "saves/SnapshotFormat.h"
#include "settings/GameController.h"
#include "shell/SoundController.h"

namespace draughts::bench {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

engine::SceneObject* Find(engine::World& world, std::string_view path) {
    return world.FindActiveByPath(path);
}

}  // namespace

// When the start fails, app_ stays null and error_ holds the reason. Every other driver method
// dereferences app_, so callers check Ok() first.
ScreenDriver::ScreenDriver(const std::filesystem::path& home, bool headless) {
    // A fresh process as far as the game's single instances go.
    GameApp::ForgetSingleInstances();
    Options options;
    options.headless = headless;
    options.home = home;
    app_ = GameApp::Start(options, &error_);
}

ScreenDriver::~ScreenDriver() {
    // The game is torn down before the controllers are reset, so its own destruction still runs
    // with them in place.
    app_.reset();
    SoundController::ResetForTests();
    GameController::ResetForTests();
}

void ScreenDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        app_->Platform().RunFrame(kFrame);
    }
}

// True means only that the widget was found and the events were run through, not that the widget
// reacted; callers check the outcome themselves.
bool ScreenDriver::Click(std::string_view path) {
    engine::SceneObject* widget = Find(app_->World(), path);
    if (widget == nullptr) {
        error_ = "no widget " + std::string(path);
        return false;
    }
    // Laying out now makes the area read below current, without waiting for another frame.
    if (engine::Canvas* canvas = engine::CanvasOf(*widget)) {
        canvas->Layout();
    }
    const engine::PixelRect area = engine::ScreenAreaOf(*widget);
    const engine::Vec2 at{area.x + area.w * 0.5F, area.y + area.h * 0.5F};
    engine::Input& input = engine::Input::Of(app_->World());
    input.Push(engine::MouseEvent(engine::PointerAction::Move, at));
    input.Push(engine::MouseEvent(engine::PointerAction::Down, at));
    input.Push(engine::MouseEvent(engine::PointerAction::Up, at));
    Frames(2);
    return true;
}

bool ScreenDriver::ReachMenu() {
    // Waits at most 600 frames, 10 s of game time. A timeout returns false but leaves error_
    // untouched.
    for (int frame = 0; frame < 600 && app_->World().Scenes().ActiveSceneName() != "MenuScene";
         ++frame) {
        Frames(1);
    }
    Frames(180);  // the fade, the logo, the items and the bottom buttons have all arrived
    return app_->World().Scenes().ActiveSceneName() == "MenuScene";
}

bool ScreenDriver::OpenSettingsFromMenu() {
    if (!Click("Canvas/MainPage/SettingBtn")) {
        return false;
    }
    Frames(30);
    return Find(app_->World(), "Canvas/SettingsPage") != nullptr;
}

bool ScreenDriver::CloseSettings() {
    if (!Click("Canvas/SettingsPage/Panel/Done")) {
        return false;
    }
    Frames(30);
    return Find(app_->World(), "Canvas/SettingsPage") == nullptr;
}

bool ScreenDriver::ReachGame() {
    if (!Click("Canvas/MainPage/EASY")) {
        return false;
    }
    for (int frame = 0; frame < 180 && app_->World().Scenes().ActiveSceneName() != "GameScene";
         ++frame) {
        Frames(1);
    }
    Frames(120);  // the screen has faded in and the turn marker bobs
    return app_->World().Scenes().ActiveSceneName() == "GameScene";
}

TempHome::TempHome() {
    // mkdtemp overwrites the X's in place, hence the writable string. If it fails, path_ stays
    // empty and the destructor removes nothing.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "draughts-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempHome::~TempHome() {
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

// `error` must not be null: it is written on each failure. Files written before a failure stay in
// `home`.
bool WriteMiddleGame(const std::filesystem::path& home, std::string* error) {
    const auto fail = [error](std::string why) {
        *error = std::move(why);
        return false;
    };
    const std::string preferences = R"({"CanShowProm":1,"kBoardSize":2})";
    const std::filesystem::path config = home / "config";
    std::filesystem::create_directories(config);
    if (!engine::WriteFileAtomically(config / "preferences.json", preferences)) {
        return fail("cannot write the settings");
    }
    // As `draughts-cli snapshot make --level 0 --plies 40 --seed 7 --size 10` stores it.
    CheckersLogic live(10, RuleSet{});
    snapshotformat::GameSnapshot snapshot;
    snapshot.gameMode = GameModeType::EASY;
    snapshot.logic = std::make_shared<CheckersLogic>(live.Clone());
    // The standard fixes mt19937's output for a given seed, and a plain modulo keeps the picks
    // independent of the library's distributions.
    std::mt19937 random(7);
    Role side = Role::RED;
    // Sides alternate from RED, so 40 plies give 20 moves each and leave RED to move.
    for (int ply = 0; ply < 40; ++ply) {
        const auto moves = live.GetLegalMoves(side);
        if (!moves) {
            return fail("the random game ended early");
        }
        live.MakeMoveSeq((*moves)[random() % moves->size()]);
        (side == Role::RED ? snapshot.moveRed : snapshot.moveBlack) += 1;
        side = Opponent(side);
    }
    snapshot.logic->Copy(live);
    const auto encoded = snapshotformat::Encode(snapshot);
    if (!encoded.bytes) {
        return fail(encoded.error);
    }
    const std::filesystem::path file = GameProgressUtils::SnapshotPath((home / "data").string(), 0);
    if (!engine::WriteFileAtomically(file, *encoded.bytes)) {
        return fail("cannot write " + file.string());
    }
    return true;
}

}  // namespace draughts::bench
