#pragma once

#include <string>

#include "engine/core/SceneManager.h"

namespace draughts {

// What the "Loading" scene loads once it starts, and how: set by GameController::loadScene just
// before it loads "Loading" on top of the present scenes.
struct LoadingSettings {
    inline static std::string sceneNameToLoad;
    inline static engine::LoadMode loadSceneMode = engine::LoadMode::Replace;
};

}  // namespace draughts
