#pragma once

namespace engine {
class World;
}

namespace draughts {

// The scenes of the game by name.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kAlternativeMenuScene = "Menu";
inline constexpr const char* kLoadingScene = "Loading";

// Registers every scene and layout resource of the game with `world`: the splash screen (the
// first scene), the menus, the loading screen, the game scene, the dialogs and the advert
// component.
void RegisterGameScenes(engine::World& world);

}  // namespace draughts
