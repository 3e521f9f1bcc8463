/*
 * Runs the program headless inside the test process and drives it in steps of 1/60 s. The
 * constructor calls Start and the destructor Stop, and a test may call Stop, change the window and
 * call Start again, keeping the same home folder and sound recorder. The input helpers find a
 * widget by its path, push events at its centre and then run frames, so that the program has
 * reacted when they return. The waiting helpers test a condition between frames, and the Reach
 * helpers combine both to walk through the scenes.
 */
#include "e2e/GameFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "settings/GameController.h"
#include "shell/MessageEventMgr.h"
#include "shell/MsgBox.h"
#include "shell/SoundController.h"

namespace draughts::testing {

// Each comparison asks one rectangle to reach more than the slack past the other's near edge. With
// a slack of 0.5, a box spanning 0 to 10 and one starting at 9.6 do not overlap (10 > 10.1 fails);
// one starting at 9 does.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.x + a.w > b.x + kLayoutSlack && b.x + b.w > a.x + kLayoutSlack &&
           a.y + a.h > b.y + kLayoutSlack && b.y + b.h > a.y + kLayoutSlack;
}

GameFixture::GameFixture() {
    Start();
}

GameFixture::~GameFixture() {
    Stop();
}

void GameFixture::Start() {
    // A fresh process as far as the game's single instances go.
    GameApp::ForgetSingleInstances();
    Options options;
    options.headless = true;
    options.home = home.path();
    options.width = static_cast<int>(window.x);
    options.height = static_cast<int>(window.y);
    std::string error;
    app = GameApp::Start(options, &error);
    ASSERT_TRUE(app) << error;
    engine::Audio::SetBackend(audio);
}

void GameFixture::Stop() {
    app.reset();
    engine::Audio::SetBackend(nullptr);
    SoundController::ResetForTests();
    GameController::ResetForTests();
}

void GameFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        app->Platform().RunFrame(1.0F / 60.0F);
    }
}

// Adding 0.5 before the cast rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one.
void GameFixture::Seconds(float seconds) {
    Frames(static_cast<int>(seconds * 60.0F + 0.5F));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one met by the last frame still counts.
bool GameFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0F); ++frame) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    return done();
}

bool GameFixture::RunUntilInRealTime(const std::function<bool()>& done, float seconds) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto next = Clock::now() + frame;
    for (int count = 0; count < static_cast<int>(seconds * 60.0F); ++count) {
        if (done()) {
            return true;
        }
        Frames(1);
        std::this_thread::sleep_until(next);
        // The deadline moves on from the previous deadline, not from the present time, so a slow
        // frame is made up by shorter sleeps after it.
        next += frame;
    }
    return done();
}

void GameFixture::ReachMenu() {
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 10.0F));
    Seconds(2.4F);  // the bottom buttons have grown
    if (Find("Canvas/PromotionWindow") != nullptr) {
        Click("Canvas/PromotionWindow/Popup/NotNow");
        Seconds(0.5F);
    }
}

void GameFixture::ReachGame(std::string_view modeButton) {
    ReachMenu();
    Click("Canvas/MainPage/" + std::string(modeButton));
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 3.0F));
    Seconds(1.0F);
}

engine::SceneObject* GameFixture::Find(std::string_view path) {
    return World().FindActiveByPath(path);
}

// Throws where Find returns null, so a wrong path fails the test with that path in the message.
engine::SceneObject& GameFixture::Get(std::string_view path) {
    engine::SceneObject* found = Find(path);
    if (found == nullptr) {
        throw std::runtime_error("no active object " + std::string(path));
    }
    return *found;
}

engine::Vec2 GameFixture::CentreOf(const engine::SceneObject& widget) {
    // Lays the canvas out first, so that the area reflects changes made since the last frame.
    if (engine::Canvas* canvas = engine::CanvasOf(widget)) {
        canvas->Layout();
    }
    const engine::PixelRect area = engine::ScreenAreaOf(widget);
    return {area.x + area.w * 0.5F, area.y + area.h * 0.5F};
}

void GameFixture::ClickAt(engine::Vec2 at) {
    engine::Input& input = engine::Input::Of(World());
    input.Push(engine::MouseEvent(engine::PointerAction::Move, at));
    input.Push(engine::MouseEvent(engine::PointerAction::Down, at));
    input.Push(engine::MouseEvent(engine::PointerAction::Up, at));
    Frames(2);
}

void GameFixture::Click(std::string_view path) {
    ClickAt(CentreOf(Get(path)));
}

// Both events carry the same finger number, which makes them one tap.
void GameFixture::Touch(std::string_view path) {
    const engine::Vec2 at = CentreOf(Get(path));
    engine::Input& input = engine::Input::Of(World());
    input.Push(engine::TouchEvent(7, engine::PointerAction::Down, at));
    input.Push(engine::TouchEvent(7, engine::PointerAction::Up, at));
    Frames(2);
}

void GameFixture::PressBack() {
    engine::Input& input = engine::Input::Of(World());
    input.Push(engine::KeyEvent{engine::Key::Back, true});
    input.Push(engine::KeyEvent{engine::Key::Back, false});
    Frames(2);
}

std::string GameFixture::ActiveScene() {
    return World().Scenes().ActiveSceneName();
}

int GameFixture::CountPlayed(std::string_view sound) const {
    const std::vector<std::string> played = audio->PlayedPaths();
    return static_cast<int>(std::count(played.begin(), played.end(), std::string(sound)));
}

}  // namespace draughts::testing
