#include "scenes/GameScenes.h"

#include "engine/core/World.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/SplashScene.h"

namespace draughts {

void RegisterGameScenes(engine::World& world) {
    // The game scene registers the board, the dialogs and the shell's layouts with it.
    GameScene::Register(world);
    engine::SceneManager& scenes = world.Scenes();
    scenes.Register(kSplashScene, BuildSplashScene);
    scenes.Register(kMenuScene, BuildMenuScene);
    scenes.Register(kAlternativeMenuScene, BuildAlternativeMenuScene);
    scenes.Register(kLoadingScene, BuildLoadingScene);
}

}  // namespace draughts
