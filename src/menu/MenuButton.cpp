/*
 * Recolours a button's label from two sources: pointer events, and a per-frame check for a change
 * in the button's interactable state. Both meet in ShowState, which derives the colour from the
 * button's colour set, and SetTextColour, which writes it. onStart has to run first, because it
 * fills the handles and the base colour that the rest rely on.
 */
#include "menu/MenuButton.h"

#include "engine/core/SceneObject.h"

namespace draughts {

void MenuButton::onStart() {
    engine::Label* label = Object().GetComponentInChildren<engine::Label>();
    txt = label != nullptr ? engine::HandleTo(*label) : engine::Handle<engine::Label>();
    if (label != nullptr) {
        // Captured once, before any recolouring. ShowState multiplies from this value, not from
        // the label's current colour, so tints do not build up over repeated events.
        baseColor = label->Colour();
    }
    engine::Button* button = GetComponent<engine::Button>();
    btn = button != nullptr ? engine::HandleTo(*button) : engine::Handle<engine::Button>();
    interactableDelay = button != nullptr && button->IsInteractable();
}

void MenuButton::onFrame() {
    engine::Button* button = btn.Get();
    if (button == nullptr) {
        return;
    }
    const bool interactable = button->IsInteractable();
    // Acting only on a change leaves a highlight set by the pointer alone in the frames between.
    if (interactable != interactableDelay) {
        ShowState(&engine::ColourSet::normal);
    }
    interactableDelay = interactable;
}

void MenuButton::OnPointerEnter(const engine::PointerData&) {
    SetTextColour(kHighlight);
}

void MenuButton::OnPointerDown(const engine::PointerData&) {
    ShowState(&engine::ColourSet::pressed);
    // Must follow ShowState, whose pressed tint would otherwise be the colour left on the label.
    SetTextColour(kHighlight);
}

void MenuButton::OnPointerUp(const engine::PointerData&) {
    ShowState(&engine::ColourSet::highlighted);
}

void MenuButton::OnPointerExit(const engine::PointerData&) {
    ShowState(&engine::ColourSet::normal);
}

void MenuButton::ShowState(engine::Color engine::ColourSet::*colour) {
    engine::Button* button = btn.Get();
    if (button == nullptr) {
        return;
    }
    const engine::ColourSet& colours = button->Colours();
    const engine::Color state = button->IsInteractable() ? colours.*colour : colours.disabled;
    SetTextColour(baseColor * state * colours.multiplier);
}

void MenuButton::SetTextColour(engine::Color colour) {
    if (engine::Label* label = txt.Get()) {
        label->SetColour(colour);
    }
}

}  // namespace draughts
