#pragma once

namespace engine {
class Scene;
}

namespace draughts {

// The splash screen, the first scene: the game's logo over the background of the board skin, a
// blinking "Loading" text and a progress bar, under a black cover that fades.
void BuildSplashScene(engine::Scene& scene);

// "Loading": a shade over the present scenes with a "Loading" text and the progress bar of the
// scene being loaded.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace draughts
