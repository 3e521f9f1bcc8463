#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"

namespace draughts {

// Colours the text of a menu button with the pointer: the highlight colour while the pointer is
// over it or presses it, otherwise the label's own colour times the button's colour for its state.
class MenuButton : public engine::Component, public engine::PointerHandler {
public:
    // "#3cb4c2".
    static constexpr engine::Color kHighlight = engine::Color::FromBytes(60, 180, 194);

    engine::Handle<engine::Label> txt;
    engine::Color baseColor;
    engine::Handle<engine::Button> btn;
    // The button's interactable state seen in the previous frame.
    bool interactableDelay = true;

    void OnPointerEnter(const engine::PointerData& data) override;
    void OnPointerDown(const engine::PointerData& data) override;
    void OnPointerUp(const engine::PointerData& data) override;
    void OnPointerExit(const engine::PointerData& data) override;

protected:
    void onStart() override;
    void onFrame() override;

private:
    // baseColor x (`colour` when the button is usable, else its disabled colour) x multiplier.
    void ShowState(engine::Color engine::ColourSet::*colour);
    void SetTextColour(engine::Color colour);
};

}  // namespace draughts
