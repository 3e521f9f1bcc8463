#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or a component. It never keeps its target alive, and it
// reports the target as gone as soon as the target's destruction has been requested, even though
// the memory itself is released only at the end of the frame.
//
// A pointer taken from Get() is good until the end of the current frame; keep the handle, not the
// pointer, across frames.
template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)) {}

    T* Get() const {
        std::shared_ptr<T> locked = target_.lock();
        if (!locked || locked->IsDestroyed()) {
            return nullptr;
        }
        return locked.get();
    }
    // Shares ownership for as long as the result lives; empty when the target is gone.
    std::shared_ptr<T> Lock() const {
        std::shared_ptr<T> locked = target_.lock();
        if (!locked || locked->IsDestroyed()) {
            return nullptr;
        }
        return locked;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    void Reset() { target_.reset(); }

    // Same target (or both empty), alive or not.
    friend bool operator==(const Handle& a, const Handle& b) {
        return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
    }

private:
    std::weak_ptr<T> target_;
};

// A handle to `target`, which must be a SceneObject or a Component (they share themselves).
template <class T>
Handle<T> HandleTo(T& target) {
    return Handle<T>(std::shared_ptr<T>(target.shared_from_this(), &target));
}

}  // namespace engine
