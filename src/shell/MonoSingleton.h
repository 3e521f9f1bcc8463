#pragma once

#include <cxxabi.h>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace draughts {

// Base of the singletons that are components of a scene object (T derives from
// MonoSingleton<T>). Instance() finds the component in the loaded scenes or makes one on an object
// of its own that survives scene changes. Once the live singleton's object is destroyed (other
// than as a surplus copy through Purged), the application counts as shutting down and Instance()
// stays empty for the rest of the run.
//
// Instance() holds a lock per T, so two threads asking at once get the same object; the scene
// search and the creation it performs are frame-thread operations of the world.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static constexpr const char* kDuplicateError =
        "There is more than 1 instance of this class in scene view , please check it";

    // The singleton, or nullptr once the application has begun to shut down (or when there is no
    // world to look in).
    static T* Instance();

    // Marks this object as a surplus copy and destroys its scene object.
    void Purged();

    // Runs when the component's scene object is destroyed.
    virtual void CleanUp();

    static bool IsApplicationQuitting() { return _isApplicationQuit().load(); }

    // Forgets the singleton and the shut-down of a previous world, for tests that make a fresh
    // world per case.
    static void ResetForTests();

protected:
    MonoSingleton() = default;

    // A T that makes itself the singleton when it is created (instead of being found): false when
    // a live singleton exists already.
    bool ClaimInstance();

    // Derived classes that override onDestroy call this one too.
    void onDestroy() override { CleanUp(); }

private:
    static std::string TypeName();
    static std::recursive_mutex& _lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static engine::Handle<T>& _instance() {
        static engine::Handle<T> instance;
        return instance;
    }
    static std::atomic<bool>& _isApplicationQuit() {
        static std::atomic<bool> quit{false};
        return quit;
    }

    bool _isPurged = false;
};

template <class T>
T* MonoSingleton<T>::Instance() {
    if (_isApplicationQuit().load()) {
        return nullptr;
    }
    // Recursive: creating the component runs its onCreate, which may claim the slot.
    std::lock_guard lock(_lock());
    engine::Handle<T>& instance = _instance();
    if (T* live = instance.Get()) {
        return live;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    T* found = world->template FindComponent<T>();
    instance = found != nullptr ? engine::HandleTo(*found) : engine::Handle<T>();
    if (world->template FindComponents<T>().size() > 1) {
        engine::Log::Error(kDuplicateError);
        return found;
    }
    if (found == nullptr) {
        engine::SceneObject& object = world->CreateObject("[" + TypeName() + "]");
        T& created = object.AddComponent<T>();
        if (created.IsDestroyed()) {
            // Its creation hook found another live singleton and removed itself.
            return instance.Get();
        }
        instance = engine::HandleTo(created);
        object.KeepAcrossScenes();
    }
    return instance.Get();
}

template <class T>
bool MonoSingleton<T>::ClaimInstance() {
    std::lock_guard lock(_lock());
    engine::Handle<T>& instance = _instance();
    T* live = instance.Get();
    if (live != nullptr && live != this) {
        return false;
    }
    instance = engine::HandleTo(static_cast<T&>(*this));
    return true;
}

template <class T>
void MonoSingleton<T>::Purged() {
    _isPurged = true;
    Object().Destroy();
}

template <class T>
void MonoSingleton<T>::CleanUp() {
    if (!_isPurged) {
        _isApplicationQuit().store(true);
    }
}

template <class T>
void MonoSingleton<T>::ResetForTests() {
    std::lock_guard lock(_lock());
    _instance().Reset();
    _isApplicationQuit().store(false);
}

template <class T>
std::string MonoSingleton<T>::TypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace draughts
