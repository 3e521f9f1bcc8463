/*
 * Derives a widget's state from two pointer flags and its interactable setting, and passes the
 * matching tint to a target graphic. The state is never stored: pointer events, setters and the
 * frame update all go through ApplyTint, which works it out afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupsAllowInteraction(Object());
}

void Selectable::SetColours(const ColourSet& colours) {
    colours_ = colours;
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
    // The handle is typed as Component, so the cast recovers the graphic; with no target set the
    // result is null and ApplyTint does nothing.
    return dynamic_cast<Graphic*>(target_.Get());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic != nullptr ? HandleTo<Component>(*graphic) : Handle<Component>();
    ApplyTint();
}

WidgetState Selectable::State() const {
    // The order sets the priority: disabled wins over any pointer flag, and a press dragged off
    // the widget shows as normal while down_ stays set.
    if (!IsInteractable()) {
        return WidgetState::Disabled;
    }
    if (down_ && inside_) {
        return WidgetState::Pressed;
    }
    if (inside_) {
        return WidgetState::Highlighted;
    }
    return WidgetState::Normal;
}

Color Selectable::TintFor(WidgetState state) const {
    Color colour = colours_.normal;
    switch (state) {
        case WidgetState::Normal:
            colour = colours_.normal;
            break;
        case WidgetState::Highlighted:
            colour = colours_.highlighted;
            break;
        case WidgetState::Pressed:
            colour = colours_.pressed;
            break;
        case WidgetState::Disabled:
            colour = colours_.disabled;
            break;
    }
    return colour * colours_.multiplier;
}

void Selectable::ApplyTint() {
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTint(TintFor(State()));
    }
}

void Selectable::onStart() {
    // A target chosen before the start is kept; the widget's own graphic is only the fallback.
    if (TargetGraphic() == nullptr) {
        if (Graphic* own = GetComponent<Graphic>()) {
            SetTargetGraphic(own);
        }
    }
    ApplyTint();
}

// The interactable state can change from above (a canvas group), so the tint follows each frame.
void Selectable::onFrame() {
    ApplyTint();
}

void Selectable::onDisable() {
    // Both flags are cleared here so that a widget disabled in the middle of a press does not come
    // back highlighted or pressed.
    inside_ = false;
    down_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerData&) {
    inside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerData&) {
    inside_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerData&) {
    down_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerData&) {
    down_ = false;
    ApplyTint();
}

}  // namespace engine
