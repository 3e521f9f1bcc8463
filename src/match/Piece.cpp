/*
 * Keeps a piece's look in step with its rank and layer. The crown child's own active flag is the
 * only record of rank here: CrownKing, UncrownKing and IsCrowned share it and store nothing else.
 * A crown handle that resolves to nothing makes the first two do nothing and the third answer
 * false.
 */
#include "match/Piece.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Sprite.h"
#include "shell/SoundController.h"

namespace draughts {

void Piece::CrownKing(bool playSound) {
    engine::SceneObject* crown = kingIcon.Get();
    // A crown already showing returns before the sound is requested, so repeated calls for the
    // same king stay silent.
    if (crown == nullptr || crown->ActiveSelf()) {
        return;
    }
    if (playSound) {
        SoundController::PlayKingSound();
    }
    crown->SetActive(true);
}

void Piece::UncrownKing() {
    if (engine::SceneObject* crown = kingIcon.Get()) {
        crown->SetActive(false);
    }
}

bool Piece::IsCrowned() const {
    engine::SceneObject* crown = kingIcon.Get();
    return crown != nullptr && crown->ActiveSelf();
}

void Piece::Move(int x, int y) {
    engine::SceneObject& object = Object();
    object.SetPosition(object.Position() +
                       engine::Vec3{static_cast<float>(x), static_cast<float>(y), 0.0F});
}

engine::Sprite* Piece::Picture() const {
    return GetComponent<engine::Sprite>();
}

void Piece::SetDrawingOrder(int order) {
    if (engine::Sprite* sprite = Picture()) {
        sprite->SetOrder(order);
    }
    // Equal orders draw in tree order, and the crown is the piece's child: it stays on top.
    if (engine::SceneObject* crown = kingIcon.Get()) {
        if (auto* crownSprite = crown->GetComponent<engine::Sprite>()) {
            crownSprite->SetOrder(order);
        }
    }
}

}  // namespace draughts
