/*
 * Shows and dismisses a sliding panel, and remembers the dismissal in the preference store. show
 * does not consult CanShow, so the caller has to ask first. show records the panel's starting
 * height in startedPos and hide slides back to it, so hide relies on an earlier show.
 */
#include "menu/PromotionWindow.h"

#include "engine/core/Ease.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "menu/WebPages.h"

namespace draughts {

bool PromotionWindow::CanShow() {
    return engine::Preferences().GetInt(kCanShowProm, 0) == 0;
}

void PromotionWindow::show() {
    hiding_ = false;
    Object().SetActive(true);
    engine::CanvasGroup* popup = Popup.Get();
    if (popup == nullptr) {
        return;
    }
    // The panel's height is read from its place on the screen, so lay the canvas out first.
    if (engine::Canvas* canvas = engine::CanvasOf(Object())) {
        canvas->Layout();
    }
    engine::TweenSystem& tweens = GetWorld().Tweens();
    tweens.Fade(*popup, 1.0F, kSeconds);
    startedPos = popup->Object().LocalPosition().y;
    tweens.MoveLocalY(popup->Object(), 0.0F, kSeconds).SetEase(engine::Ease::OutBack);
}

void PromotionWindow::hide(bool open) {
    // IsShown turns false at once, although the object stays active until the slide ends.
    hiding_ = true;
    engine::PreferenceStore& store = engine::Preferences();
    // Stored before the animation starts, so quitting during the 0.3 seconds still counts as a
    // dismissal.
    store.SetInt(kCanShowProm, 1);
    store.Commit();
    engine::CanvasGroup* popup = Popup.Get();
    const auto finish = [this, open] {
        if (open) {
            engine::Application::Instance().OpenWebPage(WebPages::PromotedApp());
        }
        Object().SetActive(false);
    };
    // Without a panel there is no tween to wait for, so the closing steps run immediately.
    if (popup == nullptr) {
        finish();
        return;
    }
    engine::TweenSystem& tweens = GetWorld().Tweens();
    tweens.Fade(*popup, 0.0F, kSeconds);
    tweens.MoveLocalY(popup->Object(), startedPos, kSeconds).OnComplete(finish);
}

}  // namespace draughts
