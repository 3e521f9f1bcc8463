#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace draughts {

// The pop-up of the menu that promotes another app. It is offered at each menu start until either
// of its buttons has been pressed once; the preference "CanShowProm" (an integer: 1 once
// dismissed) keeps that across runs.
class PromotionWindow : public engine::Component {
public:
    static constexpr std::string_view kCanShowProm = "CanShowProm";
    static constexpr float kSeconds = 0.3F;

    // The pop-up panel.
    engine::Handle<engine::CanvasGroup> Popup;
    // The panel's local height before it slid in.
    float startedPos = 0.0F;

    // Whether the pop-up may still be offered.
    static bool CanShow();

    // On the screen and not on its way out.
    bool IsShown() const { return IsActive() && !hiding_; }

    // Activates the window; the panel fades in and slides to its place.
    void show();
    // The panel fades out and slides back; then the promoted app's page opens when `open`, and the
    // window deactivates. The pop-up is never offered again, from this moment on.
    void hide(bool open);

private:
    bool hiding_ = false;
};

}  // namespace draughts
