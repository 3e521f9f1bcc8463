#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

// A button: `OnClick` is heard when a press that began on it ends on it while it is usable.
class Button : public Selectable {
public:
    Signal<>& OnClick() { return onClick_; }
    // What a click does, for code that presses the button itself.
    void Press() {
        if (IsInteractable()) {
            onClick_.Invoke();
        }
    }

    void OnPointerClick(const PointerData&) override { Press(); }

private:
    Signal<> onClick_;
};

}  // namespace engine
