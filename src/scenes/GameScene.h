#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace draughts {

// The game screen "GameScene": the camera on the board, the world background, and a canvas with
// the game page (strength, clock, both sides' headers and counters, the bobbing turn marker, the
// controls of the one-player and two-player layouts), the settings page, the dialog parent
// "cvMain" and the fade curtain. One object, "GameScene", carries the GameManager and the
// GamePlayController; the match itself is made from the board template when the screen starts.
struct GameScene {
    static constexpr std::string_view kName = "GameScene";

    // Registers the scene and every layout it uses (board, pieces, markers, result dialogs,
    // message box).
    static void Register(engine::World& world);
};

}  // namespace draughts
