#pragma once

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace draughts {

// The marker of one playable cell. Showing and hiding it is activating and deactivating its
// object; each look only swaps the picture of the object's sprite, taken from the application
// state's marker pictures.
class Hint : public engine::Component {
public:
    // A cell from which the side to move has a legal move.
    void SetCanMove();
    // The selected piece's cell, and the final landing cell of each of its moves.
    void SetSelectedOrDestination();
    // Intermediate landing cells and the cells a capture passes over.
    void SetMovePath();
    // A pressed cell from which no legal move starts.
    void SetError();

    bool IsShown() const;
    void SetShown(bool shown);

private:
    engine::Sprite* Picture() const;
};

}  // namespace draughts
