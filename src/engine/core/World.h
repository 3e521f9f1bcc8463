#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Timing.h"
#include "engine/core/Tween.h"

namespace engine {

// Whether finds look at inactive objects too.
enum class Search { ActiveOnly, IncludeInactive };

// Where a backend plugs into the frame.
enum class FramePhase { Input, Draw };

// One engine instance: scenes and their objects, the clocks, timed steps, tweens and layout
// templates. A program makes one; each test makes a fresh one. World::Current() is the most
// recently made world still alive, for code that has no object at hand (singletons).
//
// The frame. A backend (or a test) calls AdvanceFrame with the real duration of the frame; its
// phases run in this order:
//   1. time       the clocks advance (game time by duration x time scale);
//   2. input      the Input hooks (the backend's events become this frame's input);
//   3. start      onStart of every component that has not started and is active, including
//                 components added by other onStarts of this phase;
//   4. frame      onFrame of every started, active component, in tree order (scenes in load
//                 order, then kept objects; parents before children); components added in this
//                 phase wait for the next frame;
//   5. steps      timed steps (Routine);
//   6. tweens     game-time and real-time tweens (manual clocks advance when their owner says);
//   7. destroy    onDisable/onDestroy of the objects destroyed during the frame, which are then
//                 released;
//   8. scenes     scene loads, background loads and removals;
//   9. draw       the Draw hooks.
// Everything runs on the calling thread. Objects may be created, activated and destroyed from any
// hook; destruction always waits for phase 7.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Clocks.
    const Timing& Time() const { return time_; }
    // Negative or NaN scales count as 0.
    void SetTimeScale(float scale);
    // Caps the game-time duration of one frame (0, the default: no cap); real time is never
    // capped. Keeps animations from jumping after a stall of the program.
    void SetMaxGameDelta(float seconds);

    // The frame loop. A negative, infinite or NaN duration counts as 0. Calling it from inside a
    // frame is refused with an error in the log.
    void AdvanceFrame(float seconds);
    // Fixed steps for tests: every StepFrame advances by the fixed step (1/60 s unless set).
    void SetFixedStep(float seconds);
    float FixedStep() const { return fixedStep_; }
    void StepFrame() { AdvanceFrame(fixedStep_); }
    void StepFrames(int count);
    // Runs fixed steps until at least `seconds` of real time have passed.
    void RunFor(float seconds);
    bool InFrame() const { return inFrame_; }

    // When the next frame is wanted, in real seconds after the last one: 0 as soon as the frame
    // rate allows, infinity when only input or a window event can change anything. A frame is
    // wanted while a component waits to start or an object to be destroyed, a routine has a step
    // to run (or when its wait ends), a tween moves (a paced one at its pace), a scene load or
    // removal is under way, or a frame was requested. A loop that runs frames only when they are
    // wanted shows everything that changes and sleeps otherwise.
    double SecondsUntilNextFrame() const;
    // Asks for the next frame, for code that polls each frame for something that arrives without
    // an event (a result from another thread): ask again in every frame that still waits.
    void RequestFrame() { frameRequested_ = true; }
    // Asks for a frame once `seconds` of real time have passed (a clock that shows whole seconds).
    void RequestFrameIn(float seconds);
    // Hooks of a backend; the id removes them.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Objects, created in the scene being built or the active scene.
    SceneObject& CreateObject(std::string name);
    TemplateRegistry& Templates() { return templates_; }
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr) {
        return templates_.Instantiate(path, parent);
    }

    // Finds across the loaded scenes and the kept objects, in tree order (see the frame). Objects
    // whose destruction was requested are never found.
    SceneObject* FindObject(std::string_view name, Search search = Search::ActiveOnly) const;
    std::vector<SceneObject*> FindObjects(std::string_view name,
                                          Search search = Search::ActiveOnly) const;
    SceneObject* FindObjectWithTag(std::string_view tag, Search search = Search::ActiveOnly) const;
    // An active object by its path from a root of that name ("Canvas/MainPage/EASY"): the first
    // root whose descendant at that path is active in the hierarchy.
    SceneObject* FindActiveByPath(std::string_view path) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag,
                                                 Search search = Search::ActiveOnly) const;
    template <class T>
    T* FindComponent(Search search = Search::ActiveOnly) const;
    template <class T>
    std::vector<T*> FindComponents(Search search = Search::ActiveOnly) const;
    // Calls `visit` for every object in tree order until it answers false.
    void VisitObjects(const std::function<bool(SceneObject&)>& visit,
                      Search search = Search::ActiveOnly) const;

    SceneManager& Scenes() { return scenes_; }
    const SceneManager& Scenes() const { return scenes_; }
    StepScheduler& Steps() { return steps_; }
    TweenSystem& Tweens() { return tweens_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Scene;

    struct FrameHook {
        int id;
        FramePhase phase;
        std::function<void()> hook;
    };

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFrameHooks();
    void RunDestruction();
    bool HasComponentToStart() const;

    // Lifecycle plumbing used by SceneObject and SceneManager.
    void ComponentAdded(Component& component);
    void RequestDestroy(SceneObject& object);
    // Delivers onEnable/onDisable to every component of the tree whose state changed.
    void RefreshEnabled(SceneObject& object);
    // onDisable and onDestroy for a tree, then releases it from its owner.
    void Finalize(SceneObject& object);

    Timing time_;
    float fixedStep_ = 1.0f / 60.0f;
    float maxGameDelta_ = 0.0f;
    bool inFrame_ = false;
    bool frameRequested_ = false;
    double requestedAt_;  // real time of a frame asked for by RequestFrameIn; infinity when none
    int nextHookId_ = 1;
    std::vector<FrameHook> hooks_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::shared_ptr<SceneObject>> pendingDestroy_;

    // Declared last: destroyed first, while the members above still exist for their hooks.
    TemplateRegistry templates_;
    StepScheduler steps_;
    TweenSystem tweens_;
    SceneManager scenes_;
};

template <class T>
T* World::FindComponent(Search search) const {
    T* found = nullptr;
    VisitObjects(
        [&](SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        },
        search);
    return found;
}

template <class T>
std::vector<T*> World::FindComponents(Search search) const {
    std::vector<T*> found;
    VisitObjects(
        [&](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
            return true;
        },
        search);
    return found;
}

}  // namespace engine
