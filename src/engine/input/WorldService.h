#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// The one component of type T that serves a whole world (its input, its screen, its widgets'
// event system): found on the world's kept objects, or made there on first use on an object of
// its own named `name`, so that it survives scene changes and ends with the world.
template <class T>
T& WorldService(World& world, const std::string& name) {
    Scene& kept = world.Scenes().KeptScene();
    for (std::size_t i = 0; i < kept.RootCount(); ++i) {
        SceneObject& root = kept.Root(i);
        if (root.IsDestroyed()) {
            continue;
        }
        if (T* found = root.GetComponent<T>()) {
            return *found;
        }
    }
    SceneObject& object = world.CreateObject(name);
    object.KeepAcrossScenes();
    return object.AddComponent<T>();
}

}  // namespace engine
