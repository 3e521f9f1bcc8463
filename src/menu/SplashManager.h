#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace draughts {

// The splash screen: it fades in, fills its progress bar while a blinking "loading" text shows,
// fades out again and only then lets the menu scene, loaded meanwhile in the background, take
// its place.
class SplashManager : public engine::Component {
public:
    static constexpr const char* kMenuScene = "MenuScene";
    static constexpr float kFadeInSeconds = 3.0F;
    static constexpr float kBlinkSeconds = 1.0F;
    static constexpr float kFillSeconds = 3.0F;
    static constexpr float kFadeOutSeconds = 0.5F;
    static constexpr float kActivationDelay = 0.1F;
    // A held background load stays at this progress until it may activate.
    static constexpr float kLoadedProgress = 0.9F;

    // The full-screen cover, opaque at first.
    engine::Handle<engine::Image> Fade;
    // The progress bar, drawn by its fill amount.
    engine::Handle<engine::Image> Fill;
    engine::Handle<engine::Label> LoadingTxt;
    std::string sceneName;
    engine::SceneLoad asyncOperation;

protected:
    void onCreate() override;
    void onStart() override;

private:
    void StartAnimation();
    void OnFillComplete();
    void ActivateWhenLoaded();
};

}  // namespace draughts
