#pragma once

namespace engine {
class SceneObject;
}

namespace draughts {

class GameManager;

// Fills the game page's move list area: the MoveListView of `manager`'s match, its lines and its
// two paging arrows ("Older" above, "Newer" below, at the right).
void BuildMoveList(engine::SceneObject& area, GameManager& manager);

}  // namespace draughts
