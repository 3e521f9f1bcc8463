#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// The colours a widget gives its graphic for each state, all multiplied by `multiplier`.
struct ColourSet {
    Color normal = Color::White();
    Color highlighted = Color::FromBytes(245, 245, 245);
    Color pressed = Color::FromBytes(200, 200, 200);
    Color disabled = Color::FromBytes(200, 200, 200, 128);
    float multiplier = 1.0F;
};

enum class WidgetState { Normal, Highlighted, Pressed, Disabled };

// The common part of buttons, toggles, sliders and drop-down lists: whether the player can use
// it, its state from the pointer (highlighted while over it, pressed while pressed over it), and
// the tint of its graphic for that state. A widget is usable when it is interactable itself and
// no canvas group above it says otherwise.
class Selectable : public Component, public PointerHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    const ColourSet& Colours() const { return colours_; }
    void SetColours(const ColourSet& colours);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    WidgetState State() const;
    // The tint for a state: its colour of the set times the multiplier.
    Color TintFor(WidgetState state) const;

    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;

protected:
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void ApplyTint();

private:
    bool interactable_ = true;
    ColourSet colours_;
    Handle<Component> target_;
    bool inside_ = false;
    bool down_ = false;
};

}  // namespace engine
