/*
 * Holds the single controller that keeps the settings, the skin pictures and the current and
 * previous screen. The first Instance() call reads the settings, loads the pictures through a
 * replaceable loader and then fits the piece skins to the number of pictures found. Picture
 * lookups clamp the index from the settings into the loaded list. Scene changes record the new
 * screen at once and leave the real target in LoadingSettings for the "Loading" scene.
 */
#include "settings/GameController.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "shell/LoadingSettings.h"

namespace draughts {

namespace {

// The loader the next instance is made with. Null stands for the game's assets, which the
// constructor puts in its place.
std::shared_ptr<SkinPictureLoader>& pendingLoader() {
    static std::shared_ptr<SkinPictureLoader> loader;
    return loader;
}

std::unique_ptr<GameController>& instanceSlot() {
    static std::unique_ptr<GameController> instance;
    return instance;
}

// The entry at `index`: the last one when `index` is past it, the first when it is negative (only
// a setting changed in memory can be), nullptr for an empty list.
engine::PictureRef Clamped(const std::vector<engine::PictureRef>& pictures, std::int32_t index) {
    if (pictures.empty()) {
        return nullptr;
    }
    // With 3 pictures last is 2, so index 7 gives entry 2 and -1 gives entry 0. The empty list has
    // to be ruled out first, because size() - 1 would wrap around.
    const auto last = static_cast<std::int32_t>(pictures.size() - 1);
    return pictures[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace

GameController& GameController::Instance() {
    std::unique_ptr<GameController>& instance = instanceSlot();
    if (!instance) {
        // Plain new, because std::make_unique cannot reach the private constructor. The slot is
        // filled before initialize() runs, so a nested Instance() call would get this object and
        // not start a second one.
        instance.reset(new GameController(pendingLoader()));
        instance->initialize();
    }
    return *instance;
}

// References taken from an earlier Instance() call dangle after this.
void GameController::ResetForTests(std::shared_ptr<SkinPictureLoader> loader) {
    instanceSlot().reset();
    pendingLoader() = std::move(loader);
}

GameController::GameController(std::shared_ptr<SkinPictureLoader> loader)
    : loader_(loader ? std::move(loader) : MakeAssetSkinPictureLoader()) {}

// The order matters: KeepSkinsApart works on the loaded settings and needs the number of piece
// pictures, so it comes last.
void GameController::initialize() {
    myGameInfo = std::make_unique<GameInfo>();
    myGameInfo->LoadData();
    loadSkinSprites();
    myGameInfo->KeepSkinsApart(pieceSkinSprites.size());
}

void GameController::loadSkinSprites() {
    bgSkinSprites = loader_->LoadFolder("skin/Backgrounds");
    boardSkinSprites = loader_->LoadFolder("skin/board");
    pieceSkinSprites = loader_->LoadFolder("skin/piece");
    hintCanMove = loader_->LoadPicture("skin/hints/can_move");
    hintError = loader_->LoadPicture("skin/hints/error");
    hintMovePath = loader_->LoadPicture("skin/hints/move_path");
    hintSelectedDestination = loader_->LoadPicture("skin/hints/selected_destination");
}

engine::PictureRef GameController::GetCurrentBoardSkinSprite() const {
    return Clamped(boardSkinSprites, myGameInfo->SkinBoard);
}

engine::PictureRef GameController::GetCurrentPlayerSkinSprite() const {
    return Clamped(pieceSkinSprites, myGameInfo->SkinPlayer);
}

engine::PictureRef GameController::GetCurrentOpponentSkinSprite() const {
    return Clamped(pieceSkinSprites, myGameInfo->SkinOpponent);
}

// Board and background share the SkinBoard index, so the two folders pair up by position. Each
// list is clamped on its own: with fewer backgrounds than boards, the last background serves the
// remaining boards.
engine::PictureRef GameController::GetCurrentBackgroundSprite() const {
    return Clamped(bgSkinSprites, myGameInfo->SkinBoard);
}

engine::PictureRef GameController::GetBackgroundSprite(std::int32_t index) const {
    return Clamped(bgSkinSprites, index);
}

std::string GameController::getStringNameScene(SceneName sceneName) {
    switch (sceneName) {
        case SceneName::MainMenu:
            return "MenuScene";
        case SceneName::MainPlayGame:
            return "GameScene";
        // SceneName::Settings ends up here as well.
        default:
            return "Menu";
    }
}

// Only one step back is remembered: a second call overwrites the screen that the first one had
// stored as previous.
void GameController::loadScene(SceneName stage, bool loadIntop) {
    lastSceneName = currentName;
    currentName = stage;
    loadSceneWithLoading(getStringNameScene(stage), loadIntop);
}

// The previous screen becomes current even when no world is running and nothing is unloaded.
void GameController::unLoadScene(SceneName stage, bool /*loadIntop*/) {
    currentName = lastSceneName;
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        engine::Log::Error("cannot remove the scene " + getStringNameScene(stage) +
                           ": no world is running");
        return;
    }
    world->Scenes().Unload(getStringNameScene(stage));
}

void GameController::loadSceneWithLoading(const std::string& sceneName, bool loadAdditive) {
    // Set before the "Loading" scene is requested, so the target is in place when that scene
    // starts. The mode applies to the target only; "Loading" itself goes on top in both cases.
    LoadingSettings::sceneNameToLoad = sceneName;
    LoadingSettings::loadSceneMode =
        loadAdditive ? engine::LoadMode::Additive : engine::LoadMode::Replace;
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        engine::Log::Error("cannot load the scene " + sceneName + ": no world is running");
        return;
    }
    world->Scenes().Load("Loading", engine::LoadMode::Additive);
}

}  // namespace draughts
