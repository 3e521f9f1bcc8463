/*
 * Reaches the object and world through object_, which is null once the object has been released.
 * From then on a component counts as destroyed and inactive, and Object and GetWorld throw.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

SceneObject& Component::Object() const {
    if (object_ == nullptr) {
        throw std::logic_error("Component::Object: the component's object has been released");
    }
    return *object_;
}

World& Component::GetWorld() const {
    return Object().GetWorld();
}

bool Component::IsDestroyed() const {
    return destroyed_ || object_ == nullptr || object_->IsDestroyed();
}

bool Component::IsActive() const {
    return !IsDestroyed() && object_->ActiveInHierarchy();
}

Routine Component::StartRoutine() {
    // GetWorld would throw here; the empty Routine returned instead ignores the steps chained to
    // it.
    if (object_ == nullptr) {
        return Routine();
    }
    return GetWorld().Steps().Start(*this);
}

void Component::StopAllRoutines() {
    if (object_ != nullptr) {
        GetWorld().Steps().StopOwnedBy(*this);
    }
}

}  // namespace engine
