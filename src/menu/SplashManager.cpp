/*
 * Plays the splash animation while the menu scene loads behind it. The steps form a chain: onStart
 * begins the load and a frame later the animation, the end of the bar's fill starts the fade-out,
 * and the end of that starts the wait for the load.
 */
#include "menu/SplashManager.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"

namespace draughts {

void SplashManager::onCreate() {
    engine::Application& application = engine::Application::Instance();
    application.SetTargetFrameRate(60);
    application.SetVerticalSync(false);
}

void SplashManager::onStart() {
    StartRoutine()
        .Then([this] {
            sceneName = kMenuScene;
            asyncOperation = GetWorld().Scenes().LoadInBackground(sceneName);
            // Held back so that a quick load cannot replace the splash in mid-animation.
            asyncOperation.AllowActivation(false);
        })
        .WaitFrame()
        .Then([this] { StartAnimation(); });
}

void SplashManager::StartAnimation() {
    engine::TweenSystem& tweens = GetWorld().Tweens();
    if (engine::Image* fade = Fade.Get()) {
        tweens.Fade(*fade, 0.0F, kFadeInSeconds);
    }
    if (engine::Label* text = LoadingTxt.Get()) {
        tweens.Fade(*text, 0.0F, kBlinkSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // The bar's completion carries the chain on; without a bar the next step is called directly,
    // or the menu would never appear.
    if (engine::Image* fill = Fill.Get()) {
        tweens.Fill(*fill, 1.0F, kFillSeconds).OnComplete([this] { OnFillComplete(); });
    } else {
        OnFillComplete();
    }
}

void SplashManager::OnFillComplete() {
    if (engine::Image* fade = Fade.Get()) {
        GetWorld().Tweens().Fade(*fade, 1.0F, kFadeOutSeconds).OnComplete([this] {
            ActivateWhenLoaded();
        });
    } else {
        ActivateWhenLoaded();
    }
}

void SplashManager::ActivateWhenLoaded() {
    StartRoutine().WaitSeconds(kActivationDelay).RepeatEachFrame([this] {
        if (asyncOperation.IsDone()) {
            return engine::StepFlow::Done;
        }
        // The load is done only after activation, so activation is allowed at 0.9 and the loop
        // then keeps polling until IsDone.
        if (asyncOperation.Progress() >= kLoadedProgress) {
            asyncOperation.AllowActivation(true);
        }
        return engine::StepFlow::Continue;
    });
}

}  // namespace draughts
