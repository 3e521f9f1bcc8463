/*
 * Turns the menu's button and key handlers into changes of the shared application state followed
 * by a scene request. A mode handler stores the mode before it asks for the game scene, so the
 * mode is in place when that scene is requested. The background is set once at start and again in
 * onSkinChange, with message listening running from start to destruction.
 */
#include "menu/MainController.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "menu/MenuManager.h"
#include "shell/SoundController.h"

namespace draughts {

void MainController::onStart() {
    StartListenMessage();
    setBackground();
}

void MainController::onDestroy() {
    EndListenMessage();
}

void MainController::setBackground() {
    if (engine::Image* picture = bg.Get()) {
        picture->SetPicture(GameController().GetCurrentBackgroundSprite());
    }
}

void MainController::onSkinChange(int /*skinIndex*/) {
    setBackground();
}

void MainController::ChangeSceneGamePlay() {
    SoundController::ClickPlaySound();
    GameController().loadScene(SceneName::MainPlayGame, false);
}

void MainController::StartMode(GameModeType mode) {
    GameController().setCurrentMode(mode);
    ChangeSceneGamePlay();
}

void MainController::onModeEasy() {
    StartMode(GameModeType::EASY);
}

void MainController::onModeMedium() {
    StartMode(GameModeType::MEDIUM);
}

void MainController::onModeHard() {
    StartMode(GameModeType::HARD);
}

void MainController::onModeExpert() {
    StartMode(GameModeType::EXPERT);
}

void MainController::onModeMaster() {
    StartMode(GameModeType::MASTER);
}

void MainController::onMode2Player() {
    GameController().setCurrentMode(GameModeType::TWOPLAYER);
    GameController().loadScene(SceneName::MainPlayGame, false);
}

void MainController::onSetting() {
    GameController().loadScene(SceneName::Settings, true);
    SoundController::ClickPlaySound();
}

void MainController::onHelp() {
    SoundController::ClickPlaySound();
}

void MainController::OnBackButtonPressed() {
    // Only the bare menu quits: a pop-up over it takes the key first.
    MenuManager* menu = GetComponent<MenuManager>();
    // With no MenuManager on this object there is nothing to close, so the key quits. CloseTopmost
    // also returns true while a pop-up is still sliding out, which keeps a quick second press from
    // quitting.
    if (menu == nullptr || !menu->CloseTopmost()) {
        onExit();
    }
    GameSceneBase::OnBackButtonPressed();
}

void MainController::onExit() {
    engine::Application::Instance().Quit();
}

}  // namespace draughts
