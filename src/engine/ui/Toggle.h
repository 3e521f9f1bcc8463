#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class SceneObject;

// An on/off switch. A click flips it; its mark (an object shown while it is on) follows the
// value. Setting the value notifies the listeners only when it changes; SetIsOnWithoutNotify
// never does.
class Toggle : public Selectable {
public:
    bool IsOn() const { return on_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Signal<bool>& OnValueChanged() { return onValueChanged_; }
    void SetMark(SceneObject* mark);

    void OnPointerClick(const PointerData&) override;

protected:
    void onStart() override;

private:
    void ShowMark();

    bool on_ = false;
    Handle<SceneObject> mark_;
    Signal<bool> onValueChanged_;
};

}  // namespace engine
