/*
 * Carries out scene changes, at once or queued for a later frame. Load acts directly when no frame
 * and no other change is under way; otherwise it queues an operation, as Unload and valid
 * background loads do, and RunFrame moves the queue on through Progress. Activate makes a scene
 * and runs its builder; RemoveScene finalizes the objects before the scene leaves the list. A
 * SceneLoad shares its operation with the queue, so it can still be read after the operation has
 * left.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

struct SceneOperation {
    enum class Kind { Load, BackgroundLoad, Unload };

    Kind kind = Kind::Load;
    std::string name;
    LoadMode mode = LoadMode::Replace;
    // Counted by background loads only. The count is just a delay: the builder does its work on
    // activation.
    int framesLoaded = 0;
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
    bool failed = false;
};

}  // namespace detail

using detail::SceneOperation;

// A handle without an operation reads as progress 0, done and failed, so a loop waiting for IsDone
// ends.
float SceneLoad::Progress() const {
    return operation_ ? operation_->progress : 0.0f;
}
bool SceneLoad::IsDone() const {
    return !operation_ || operation_->done;
}
bool SceneLoad::Failed() const {
    return !operation_ || operation_->failed;
}
bool SceneLoad::ActivationAllowed() const {
    return operation_ && operation_->allowActivation;
}
void SceneLoad::AllowActivation(bool allow) {
    if (operation_) {
        // Only background loads look at this flag. It can be withdrawn and given again until the
        // scene is activated.
        operation_->allowActivation = allow;
    }
}

// The kept scene is not in loaded_, so a Replace load leaves its objects alone and FindLoaded does
// not see it. UnloadEverything empties it separately.
SceneManager::SceneManager(World& world)
    : world_(world), kept_(std::make_unique<Scene>(world, "KeptAcrossScenes")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder; scenes already built stay as they are.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool SceneManager::Load(std::string_view name, LoadMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("SceneManager::Load: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Inside a frame, or while a scene is being built or removed (a builder or an onDestroy hook
    // asking), the change waits for the next scene-change phase: it must not pull the scene
    // being worked on from under its builder.
    if (!world_.InFrame() && !changing_) {
        return Activate(std::string(name), mode);
    }
    // From here on true means only that the load is queued.
    auto operation = std::make_shared<SceneOperation>();
    operation->kind = SceneOperation::Kind::Load;
    operation->name = std::string(name);
    operation->mode = mode;
    operations_.push_back(std::move(operation));
    return true;
}

SceneLoad SceneManager::LoadInBackground(std::string_view name, LoadMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    operation->kind = SceneOperation::Kind::BackgroundLoad;
    operation->name = std::string(name);
    operation->mode = mode;
    if (!IsRegistered(name)) {
        Log::Error("SceneManager::LoadInBackground: no scene named \"" + std::string(name) + "\"");
        // Never queued: the caller gets a handle that is already finished.
        operation->done = true;
        operation->failed = true;
        return SceneLoad(operation);
    }
    operations_.push_back(operation);
    return SceneLoad(operation);
}

SceneLoad SceneManager::Unload(std::string_view name) {
    // The name is looked up only when the operation runs, so a scene whose load is queued ahead of
    // this one can be unloaded too.
    auto operation = std::make_shared<SceneOperation>();
    operation->kind = SceneOperation::Kind::Unload;
    operation->name = std::string(name);
    operations_.push_back(operation);
    return SceneLoad(operation);
}

std::string SceneManager::ActiveSceneName() const {
    return active_ != nullptr ? active_->Name() : std::string();
}

Scene* SceneManager::ActiveScene() const {
    return active_;
}

Scene& SceneManager::Loaded(std::size_t index) const {
    if (index >= loaded_.size()) {
        throw std::out_of_range("SceneManager::Loaded: no scene " + std::to_string(index));
    }
    return *loaded_[index];
}

// Additive loads can give two scenes the same name; the one loaded first is found.
Scene* SceneManager::FindLoaded(std::string_view name) const {
    for (const auto& scene : loaded_) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::SetBackgroundLoadFrames(int frames) {
    // With 0 frames a held load would stay at progress 0, and a caller waiting for 0.9 before
    // allowing activation would wait for ever.
    backgroundLoadFrames_ = std::max(frames, 1);
}

Scene& SceneManager::SceneForNewObjects() {
    // The scene whose builder runs comes first: during an additive load another scene may still be
    // the active one.
    if (!building_.empty()) {
        return *building_.back();
    }
    if (active_ == nullptr) {
        loaded_.push_back(std::make_unique<Scene>(world_, "Untitled"));
        active_ = loaded_.back().get();
    }
    return *active_;
}

bool SceneManager::HasPendingWork() const {
    return std::any_of(operations_.begin(), operations_.end(), [this](const auto& operation) {
        // A background load that has counted its frames and waits for permission has nothing to do
        // in a frame, so it is not pending work.
        const bool held = operation->kind == SceneOperation::Kind::BackgroundLoad &&
                          operation->framesLoaded >= backgroundLoadFrames_ &&
                          !operation->allowActivation;
        return !operation->done && !held;
    });
}

void SceneManager::RunFrame() {
    // By index: activating a scene runs builders, which may ask for more scene changes; those
    // wait for the next frame.
    const std::size_t count = operations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<SceneOperation> operation = operations_[i];
        Progress(*operation);
    }
    operations_.erase(
        std::remove_if(operations_.begin(), operations_.end(),
                       [](const std::shared_ptr<SceneOperation>& op) { return op->done; }),
        operations_.end());
}

void SceneManager::Progress(SceneOperation& operation) {
    if (operation.done) {
        return;
    }
    switch (operation.kind) {
        case SceneOperation::Kind::Load:
            Activate(operation.name, operation.mode);
            operation.progress = 1.0f;
            operation.done = true;
            return;
        case SceneOperation::Kind::BackgroundLoad:
            // With backgroundLoadFrames_ at 3, progress reads 0.3, 0.6 and then 0.9.
            if (operation.framesLoaded < backgroundLoadFrames_) {
                ++operation.framesLoaded;
                // Exactly 0.9 once loaded: callers wait for `progress >= 0.9f`.
                operation.progress = operation.framesLoaded == backgroundLoadFrames_
                                         ? 0.9f
                                         : 0.9f * static_cast<float>(operation.framesLoaded) /
                                               static_cast<float>(backgroundLoadFrames_);
            }
            // Tested in the same frame as the last count, so an allowed 3-frame load activates in
            // its third frame. A held one is tested again every frame.
            if (operation.framesLoaded >= backgroundLoadFrames_ && operation.allowActivation) {
                operation.failed = !Activate(operation.name, operation.mode);
                operation.progress = 1.0f;
                operation.done = true;
            }
            return;
        case SceneOperation::Kind::Unload: {
            Scene* scene = FindLoaded(operation.name);
            if (scene == nullptr) {
                Log::Warning("SceneManager::Unload: no loaded scene named \"" + operation.name +
                             "\"");
                operation.failed = true;
            } else {
                RemoveScene(*scene);
            }
            operation.progress = 1.0f;
            operation.done = true;
            return;
        }
    }
}

// Fails only when the name has no builder. A builder that throws is logged, and its scene stays
// loaded with whatever was made before the throw.
bool SceneManager::Activate(const std::string& name, LoadMode mode) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Error("SceneManager: no scene named \"" + name + "\"");
        return false;
    }
    const bool wasChanging = changing_;
    // While this is set, Load queues its request, so hooks and builders that ask for a scene do
    // not re-enter this method.
    changing_ = true;
    if (mode == LoadMode::Replace) {
        // The old scenes go before the new one exists, so their onDestroy hooks run before the
        // builder. RemoveScene shortens the list, hence the loop on its front.
        while (!loaded_.empty()) {
            RemoveScene(*loaded_.front());
        }
    }
    loaded_.push_back(std::make_unique<Scene>(world_, name));
    // The scene has its own allocation, so this reference holds when loaded_ grows during the
    // build.
    Scene& scene = *loaded_.back();
    // An additive load leaves the active scene as it is, unless there is none.
    if (mode == LoadMode::Replace || active_ == nullptr) {
        active_ = &scene;
    }
    // The builder is a copy: a builder may register scenes.
    const SceneBuilder build = builder->second;
    building_.push_back(&scene);
    try {
        build(scene);
    } catch (const std::exception& error) {
        Log::Error("SceneManager: building scene \"" + name + "\" failed: " + error.what());
    } catch (...) {
        Log::Error("SceneManager: building scene \"" + name + "\" failed");
    }
    building_.pop_back();
    changing_ = wasChanging;
    return true;
}

void SceneManager::RemoveScene(Scene& scene) {
    // Hooks of the objects may create objects; they land in the scene being removed while it is
    // still listed, and go with it.
    ReleaseAll(scene);
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&scene](const auto& candidate) { return candidate.get() == &scene; });
    if (it == loaded_.end()) {
        return;
    }
    // Held here until the function returns, so that loaded_, building_ and active_ no longer point
    // at the scene when it is destroyed.
    std::unique_ptr<Scene> removed = std::move(*it);
    loaded_.erase(it);
    std::erase(building_, removed.get());
    if (active_ == removed.get()) {
        // The scene loaded longest ago takes over.
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    }
}

void SceneManager::UnloadEverything() {
    operations_.clear();
    // onDestroy hooks may create objects (a singleton re-made on demand); a few passes end them
    // too, and a hook that keeps making objects cannot hold the world's end up for ever.
    for (int pass = 0; pass < 4 && (!loaded_.empty() || kept_->RootCount() > 0); ++pass) {
        // Newest first, the reverse of the order in a Replace load.
        while (!loaded_.empty()) {
            RemoveScene(*loaded_.back());
        }
        ReleaseAll(*kept_);
    }
    active_ = nullptr;
}

void SceneManager::ReleaseAll(Scene& scene) {
    // Starts from the first root each time, as hooks may add or remove roots during Finalize and
    // an index kept across the call could go stale.
    while (scene.RootCount() > 0) {
        SceneObject& root = scene.Root(0);
        world_.Finalize(root);
        // A root whose destruction was already under way when a hook removed its scene.
        if (scene.RootCount() > 0 && &scene.Root(0) == &root) {
            // Without this the loop would meet the same root again and never end.
            scene.Release(root);
        }
    }
}

}  // namespace engine
