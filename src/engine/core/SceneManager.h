#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class World;

enum class LoadMode {
    Replace,   // every loaded scene is removed first; the new one becomes the active scene
    Additive,  // the new scene joins the loaded ones; the active scene stays
};

// Builds a scene's objects when it is loaded.
using SceneBuilder = std::function<void(Scene&)>;

namespace detail {
struct SceneOperation;
}

// The progress of a background load or of a removal. Empty handles report done and failed.
class SceneLoad {
public:
    SceneLoad() = default;

    // 0 to 1. A background load climbs to 0.9 while its scene loads, stays at 0.9 while its
    // activation is held, and is 1 once the scene is in place.
    float Progress() const;
    bool IsDone() const;
    // Done without effect: an unknown scene name.
    bool Failed() const;
    // Whether the load may put its scene in place once loaded (true unless held back).
    void AllowActivation(bool allow);
    bool ActivationAllowed() const;

private:
    friend class SceneManager;
    explicit SceneLoad(std::shared_ptr<detail::SceneOperation> operation)
        : operation_(std::move(operation)) {}

    std::shared_ptr<detail::SceneOperation> operation_;
};

// Scenes registered by name and the scenes loaded now, reached through World::Scenes().
//
// Loading and removing change the set of loaded scenes only between frames or in the
// scene-change phase at the end of a frame, so they are safe from any hook: Load from outside a
// frame takes effect at once, from inside a frame (or from a builder) at the end of that frame (or
// of the next); background loads and removals always complete in scene-change phases. A replaced or
// removed scene's objects hear onDisable and onDestroy before the new scene's objects are built.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    // False, with an error in the log, for a name that is not registered.
    bool Load(std::string_view name, LoadMode mode = LoadMode::Replace);
    // Loads over a few frames (SetBackgroundLoadFrames); hold the activation with
    // AllowActivation(false) on the result.
    SceneLoad LoadInBackground(std::string_view name, LoadMode mode = LoadMode::Replace);
    // Removes the first loaded scene of that name in the next scene-change phase.
    SceneLoad Unload(std::string_view name);

    // The active scene: the last one loaded with Replace (or the first loaded at all). "" when
    // no scene is loaded.
    std::string ActiveSceneName() const;
    Scene* ActiveScene() const;
    std::size_t LoadedCount() const { return loaded_.size(); }
    Scene& Loaded(std::size_t index) const;  // throws std::out_of_range
    Scene* FindLoaded(std::string_view name) const;
    // The scene that holds the objects kept across scene changes; never unloaded.
    Scene& KeptScene() const { return *kept_; }

    // Frames a background load takes to reach 0.9 (at least 1; 3 unless set).
    void SetBackgroundLoadFrames(int frames);

    // Whether a load or removal will move in the next scene-change phase (a background load held
    // at 0.9 waits for AllowActivation and does not count).
    bool HasPendingWork() const;

    // The scene-change phase of the frame.
    void RunFrame();
    // Removes every scene, kept objects included (the world's end).
    void UnloadEverything();
    // The scene World::CreateObject puts new objects in: the scene being built while its builder
    // runs, otherwise the active scene; an empty scene "Untitled" is made when none is loaded.
    Scene& SceneForNewObjects();

private:
    bool Activate(const std::string& name, LoadMode mode);
    void RemoveScene(Scene& scene);
    void ReleaseAll(Scene& scene);
    void Progress(detail::SceneOperation& operation);

    World& world_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Scene*> building_;
    std::vector<std::shared_ptr<detail::SceneOperation>> operations_;
    int backgroundLoadFrames_ = 3;
    bool changing_ = false;  // a scene is being built or removed
};

}  // namespace engine
