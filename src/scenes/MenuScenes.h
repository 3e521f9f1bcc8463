#pragma once

namespace engine {
class Scene;
}

namespace draughts {

// The page numbers of the menu scene.
inline constexpr int kMenuMainPage = 0;
inline constexpr int kMenuSettingsPage = 1;
inline constexpr int kMenuGamesPage = 2;

// "MenuScene": the main menu with its title, the five mode buttons, the settings and quit buttons,
// the settings page and the promotion pop-up.
void BuildMenuScene(engine::Scene& scene);
// "Menu": the alternative main menu, whose mode buttons go to the game through the loading
// screen.
void BuildAlternativeMenuScene(engine::Scene& scene);

}  // namespace draughts
