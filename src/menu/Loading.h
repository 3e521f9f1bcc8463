#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "shell/LoadingSettings.h"

namespace draughts {

// The loading screen, loaded on top of the present scenes: it loads `sceneNameToLoad` with
// `loadSceneMode` in the background, shows the progress on its bar and removes its own scene once
// the target is in place. The two settings are shared with the application state
// (LoadingSettings), which fills them just before it loads this screen.
class Loading : public engine::Component, public LoadingSettings {
public:
    static constexpr const char* kSceneName = "Loading";

    engine::Handle<engine::Slider> progressBar;

protected:
    void onStart() override;

private:
    engine::SceneLoad load_;
};

}  // namespace draughts
