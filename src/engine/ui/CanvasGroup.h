#pragma once

#include "engine/core/Component.h"
#include "engine/core/TweenTargets.h"

namespace engine {

class SceneObject;

// Opacity and input for a whole widget subtree: its opacity multiplies into every widget below
// it; a group that is not interactable makes the buttons below it inert, and one that does not
// block input lets pointers through to what lies underneath.
class CanvasGroup : public Component, public OpacityTarget {
public:
    float Opacity() const override { return alpha_; }
    void SetOpacity(float opacity) override { alpha_ = opacity; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksInput() const { return blocksInput_; }
    void SetBlocksInput(bool blocks) { blocksInput_ = blocks; }

private:
    float alpha_ = 1.0F;
    bool interactable_ = true;
    bool blocksInput_ = true;
};

// The product of the opacities of the groups on `object` and above it, clamped to 0..1.
float GroupOpacity(const SceneObject& object);
// Whether every group on `object` and above it lets its widgets be used, and lets input through.
bool GroupsAllowInteraction(const SceneObject& object);
bool GroupsBlockInput(const SceneObject& object);

}  // namespace engine
