/*
 * Holds an on/off value and switches a mark object active or inactive to match; clicks go through
 * SetIsOn, so they notify listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == on_) {
        return;
    }
    // The value and mark are updated first, so listeners already see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    on_ = on;
    ShowMark();
}

void Toggle::SetMark(SceneObject* mark) {
    mark_ = mark != nullptr ? mark->GetHandle() : Handle<SceneObject>();
    ShowMark();
}

void Toggle::ShowMark() {
    if (SceneObject* mark = mark_.Get()) {
        mark->SetActive(on_);
    }
}

void Toggle::onStart() {
    Selectable::onStart();
    ShowMark();
}

void Toggle::OnPointerClick(const PointerData&) {
    if (IsInteractable()) {
        SetIsOn(!on_);
    }
}

}  // namespace engine
