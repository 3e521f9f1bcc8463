#pragma once

#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace draughts {

class GameManager;

// Fills the game page's move list area: the MoveListView of `manager`'s match, its lines and its
// two paging arrows ("Older" and "Newer", at the top right). The list fades out while `message`,
// the screen's short message over the same strip, is shown.
void BuildMoveList(engine::SceneObject& area, GameManager& manager,
                   engine::Handle<engine::CanvasGroup> message);

}  // namespace draughts
