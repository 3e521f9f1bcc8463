#pragma once

#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace draughts {

class GameManager;
class GameSceneHud;

// Fills the game page's move list area: the MoveListView of `manager`'s match, its lines and its
// two paging arrows ("Older" and "Newer", at the top right). The list fades out while `message`,
// the screen's short message over the same strip, is shown.
void BuildMoveList(engine::SceneObject& area, GameManager& manager,
                   engine::Handle<engine::CanvasGroup> message);

// The banner of a view of an earlier move ("Viewing move 12 - tap to return") on the game page,
// hidden until the MoveListView on `area` shows a view; a tap on it returns to the game. Made
// after every other widget of the page, so that it lies over the controls it covers.
void BuildMoveViewBanner(engine::SceneObject& page, engine::SceneObject& area, GameSceneHud& hud);

}  // namespace draughts
