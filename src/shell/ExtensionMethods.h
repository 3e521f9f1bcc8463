#pragma once

#include "engine/core/SceneObject.h"

namespace draughts {

// Placing objects and fetching components, shared by the screens.
struct ExtensionMethods {
    // Makes `child` a child of `parent` at local position 0, 0, 0 and local scale 1, 1, 1,
    // whatever its placement was, and returns it.
    static engine::SceneObject& AddChild(engine::SceneObject& parent, engine::SceneObject& child) {
        return parent.AddChild(child);
    }

    // The component of type T on `child`, added when there is none.
    template <class T>
    static T& GetOrAddComponent(engine::SceneObject& child) {
        return child.GetOrAddComponent<T>();
    }
};

}  // namespace draughts
