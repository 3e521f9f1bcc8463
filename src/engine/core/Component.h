#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class World;

// Behaviour attached to a SceneObject. Derive from it and override the hooks you need; the frame
// loop (World::AdvanceFrame) calls them on the frame thread:
//   onCreate   at once, inside AddComponent;
//   onEnable   when the component starts to count as active (at once in AddComponent when its
//              object is active, later when the object or a parent is activated);
//   onStart    once, before the first frame in which the component is active;
//   onFrame    every frame while the object and all its parents are active;
//   onDisable  when it stops counting as active (deactivation, or before onDestroy);
//   onDestroy  when the object is destroyed (end of the frame) or its scene is removed.
// A hook that throws is logged and the frame goes on. Include "engine/core/SceneObject.h" to use
// GetComponent.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to. Throws std::logic_error once the object has been
    // released (only reachable through a shared pointer kept past the object's destruction).
    SceneObject& Object() const;
    World& GetWorld() const;
    bool IsDestroyed() const;
    // True while onFrame would run: the object is active in its hierarchy and not destroyed.
    bool IsActive() const;

    template <class T>
    T* GetComponent() const;

    // Timed steps owned by this component; see Routine. A routine started while the component is
    // inactive or destroyed never runs.
    Routine StartRoutine();
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;  // the owner; cleared when the object is released
    bool started_ = false;
    bool enabled_ = false;    // onEnable delivered and not yet undone by onDisable
    bool destroyed_ = false;  // onDestroy delivered
};

}  // namespace engine
