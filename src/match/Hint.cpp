/*
 * Four look setters pass one of GameController's marker pictures to the sprite on the hint's
 * object, and visibility is the object's own active flag, so nothing is stored here.
 */
#include "match/Hint.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Sprite.h"
#include "settings/GameController.h"

namespace draughts {

void Hint::SetCanMove() {
    if (engine::Sprite* sprite = Picture()) {
        sprite->SetPicture(GameController::Instance().GetHintCanMoveSprite());
    }
}

void Hint::SetSelectedOrDestination() {
    if (engine::Sprite* sprite = Picture()) {
        sprite->SetPicture(GameController::Instance().GetHintSelected());
    }
}

void Hint::SetMovePath() {
    if (engine::Sprite* sprite = Picture()) {
        sprite->SetPicture(GameController::Instance().GetHintMovePath());
    }
}

void Hint::SetError() {
    if (engine::Sprite* sprite = Picture()) {
        sprite->SetPicture(GameController::Instance().GetHintError());
    }
}

bool Hint::IsShown() const {
    return Object().ActiveSelf();
}

void Hint::SetShown(bool shown) {
    Object().SetActive(shown);
}

// Looked up afresh on each call; without a sprite it gives nullptr and the look setters do
// nothing.
engine::Sprite* Hint::Picture() const {
    return GetComponent<engine::Sprite>();
}

}  // namespace draughts
