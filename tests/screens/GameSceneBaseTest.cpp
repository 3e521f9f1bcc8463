/*
 * Steps a small world by hand to check how screens built on GameSceneBase answer the back key and
 * join the message registry. A key event goes through the world's input into a frame, and the
 * current scene name held by GameController decides which hook the active screens get before their
 * per-frame hook. Recording screens write these calls into one shared journal, while plain screens
 * are judged by the sound that reaches the recording backend. Controller, sound code and registry
 * outlive a single test, so the fixture resets them before the test body runs.
 */
#include "screens/GameSceneBase.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "settings/GameController.h"
#include "shell/MessageEventMgr.h"
#include "shell/SoundController.h"

namespace draughts {
namespace {

using Journal = std::vector<std::string>;

// Puts its name before each entry, so one journal shows both which hook ran and in which order the
// screens were served.
class RecordingScreen : public GameSceneBase {
public:
    RecordingScreen(std::shared_ptr<Journal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name)) {}

    void OnBackButtonPressed() override { journal_->push_back(name_ + ".back"); }
    void OnDisableTopLayoutPressed() override { journal_->push_back(name_ + ".top"); }
    void UpdateState() override { journal_->push_back(name_ + ".update"); }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
};

// Overrides nothing.
class PlainScreen : public GameSceneBase {};

class GameSceneBaseTest : public ::testing::Test {
protected:
    GameSceneBaseTest() {
        SoundController::ResetForTests();
        engine::Audio::SetBackend(audio);
        GameController::ResetForTests();
        MessageEventMgr::Default().DestroyInstance();
    }
    ~GameSceneBaseTest() override {
        // The world goes first, so its screens are destroyed while the sound backend and the
        // controller are still in place. Left to the member destructors, it would go after them.
        world.reset();
        SoundController::ResetForTests();
        engine::Audio::SetBackend(nullptr);
        GameController::ResetForTests();
    }

    // The release is pushed after the frame, so the frame that is stepped here sees only the key
    // going down.
    void PressBack() {
        engine::Input& input = engine::Input::Of(*world);
        input.Push(engine::KeyEvent{engine::Key::Back, true});
        world->StepFrame();
        input.Push(engine::KeyEvent{engine::Key::Back, false});
    }

    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(GameSceneBaseTest, TheBackKeyReachesEveryActiveScreenThroughTheOperationOfTheScreen) {
    struct Case {
        SceneName current;
        Journal expected;
    };
    // The choice follows the current scene and not the screen that is asked: with Settings
    // current, even the menu screen gets the top-layout hook.
    const Case cases[] = {
        {SceneName::Settings, {"menu.top", "menu.update", "settings.top", "settings.update"}},
        {SceneName::MainMenu, {"menu.back", "menu.update", "settings.back", "settings.update"}},
        {SceneName::MainPlayGame, {"menu.back", "menu.update", "settings.back", "settings.update"}},
        {SceneName::StageGame, {"menu.back", "menu.update", "settings.back", "settings.update"}},
    };
    world->CreateObject("menu").AddComponent<RecordingScreen>(journal, "menu");
    world->CreateObject("settings").AddComponent<RecordingScreen>(journal, "settings");
    // An inactive screen hears nothing.
    engine::SceneObject& hidden = world->CreateObject("hidden");
    hidden.AddComponent<RecordingScreen>(journal, "hidden");
    hidden.SetActive(false);
    world->StepFrame();

    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        GameController::Instance().SetCurrentSceneName(c.current);
        journal->clear();
        PressBack();
        EXPECT_EQ(*journal, c.expected);
    }
    // A frame without the key runs only the per-frame hook.
    journal->clear();
    world->StepFrame();
    EXPECT_EQ(*journal, (Journal{"menu.update", "settings.update"}));
}

TEST_F(GameSceneBaseTest, AScreenThatOverridesNothingAnswersTheBackKeyWithTheClick) {
    world->CreateObject("plain").AddComponent<PlainScreen>();
    world->StepFrame();
    for (const SceneName current : {SceneName::MainMenu, SceneName::Settings}) {
        SCOPED_TRACE(static_cast<int>(current));
        GameController::Instance().SetCurrentSceneName(current);
        audio->Clear();
        // A frame without the key must stay silent, which ties the click below to the key press.
        world->StepFrame();
        EXPECT_TRUE(audio->PlayedSounds().empty());
        PressBack();
        EXPECT_EQ(audio->PlayedPaths(), std::vector<std::string>{"Sounds/click"});
    }
}

TEST_F(GameSceneBaseTest, ListeningJoinsAndLeavesTheRegistry) {
    auto& screen = world->CreateObject("screen").AddComponent<PlainScreen>();
    MessageEventMgr& registry = MessageEventMgr::Default();
    EXPECT_FALSE(registry.IsRegistered(screen));
    screen.StartListenMessage();
    // Listening twice must not register the screen twice: the count stays 1, and a single
    // EndListenMessage is enough to leave.
    screen.StartListenMessage();
    EXPECT_EQ(registry.Count(), 1U);
    screen.EndListenMessage();
    EXPECT_FALSE(registry.IsRegistered(screen));

    // A screen destroyed while it still listens does not stay in the registry.
    screen.StartListenMessage();
    screen.Object().Destroy();
    world->StepFrame();
    world.reset();
    EXPECT_EQ(registry.Count(), 0U);
}

}  // namespace
}  // namespace draughts
