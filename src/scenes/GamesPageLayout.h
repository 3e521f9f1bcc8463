#pragma once

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace draughts {

// The Games page of the menu under `parent`, hidden: the list of finished games and the replay of
// one (see GamesPage), on a panel like the settings page's.
engine::CanvasGroup& BuildGamesPage(engine::SceneObject& parent);

}  // namespace draughts
