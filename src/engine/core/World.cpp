/*
 * Drives one world through its frames: advances the clocks, runs the phases in a fixed order and
 * delivers the lifecycle hooks of components. Work is queued as it is asked for and taken up by a
 * later phase: new components wait in pendingStart_, doomed objects in pendingDestroy_, and
 * SecondsUntilNextFrame reads the same queues to tell whether another frame is needed. Lifecycle
 * and backend hooks run through Guarded, so one that throws does not end the frame. Since hooks
 * may change the tree or the lists being walked, loops work on owning copies or by index.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Live worlds, oldest first; the newest is the current one.
std::vector<World*>& LiveWorlds() {
    // Made on first call, so a world constructed during static initialization still finds the list
    // ready.
    static std::vector<World*> worlds;
    return worlds;
}

// Runs one hook of game code; a throw is logged and the frame goes on.
template <class F>
void Guarded(const char* what, const std::string& objectName, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " of " + objectName + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + objectName + " failed");
    }
}

// A frame asked for at a time runs in the frame that reaches it, give or take rounding.
constexpr double kRequestTolerance = 1e-5;

// NaN and infinities fail isfinite and become 0 like negatives, so the double clocks cannot run
// backwards or get stuck at a non-finite value.
float FiniteNonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// The object and its descendants, parents first, as owning pointers so that hooks changing the
// tree cannot pull objects from under the walk.
void CollectTree(SceneObject& object, std::vector<std::shared_ptr<SceneObject>>& out) {
    out.push_back(object.shared_from_this());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectTree(object.Child(i), out);
    }
}

}  // namespace

World::World()
    : requestedAt_(std::numeric_limits<double>::infinity()),
      templates_(*this),
      steps_(*this),
      tweens_(*this),
      scenes_(*this) {
    LiveWorlds().push_back(this);
}

World::~World() {
    inFrame_ = true;  // scene loads asked for by onDestroy hooks wait for a frame that never comes
    // Order matters here: unloading comes first, then the queued objects get their last hooks
    // while steps and tweens still work, and only then are those stopped. The world leaves the
    // list last, so Current() can still return it inside onDestroy.
    scenes_.UnloadEverything();
    RunDestruction();
    tweens_.KillAll();
    steps_.StopAll();
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void World::SetTimeScale(float scale) {
    // An infinite scale also becomes 0. At 0 game time stands still while real time goes on.
    time_.scale_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

void World::SetMaxGameDelta(float seconds) {
    maxGameDelta_ = FiniteNonNegative(seconds);
}

void World::SetFixedStep(float seconds) {
    // A step of 0 falls back to 1/60 s, because RunFor loops until real time has grown and would
    // not end with frames of no length.
    const float step = FiniteNonNegative(seconds);
    fixedStep_ = step > 0.0f ? step : 1.0f / 60.0f;
}

void World::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        StepFrame();
    }
}

void World::RunFor(float seconds) {
    // The small slack absorbs rounding. With a fixed step of 0.01f, a hundred steps add up to
    // about 0.99999998, so RunFor(1) from time 0 stops after 100 frames instead of running a
    // 101st.
    const double until = time_.realTime_ + FiniteNonNegative(seconds) - 1e-6;
    while (time_.realTime_ < until) {
        StepFrame();
    }
}

void World::AdvanceFrame(float seconds) {
    if (inFrame_) {
        Log::Error("World::AdvanceFrame: called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    const double real = FiniteNonNegative(seconds);
    // The cap applies after scaling: a 0.5 s frame at scale 2 gives 1.0 s of game time, which a
    // cap of 0.1 cuts to 0.1 s, while real time still advances by 0.5 s.
    double game = real * time_.scale_;
    if (maxGameDelta_ > 0.0f && game > maxGameDelta_) {
        game = maxGameDelta_;
    }
    ++time_.frameCount_;
    time_.unscaledDelta_ = real;
    time_.delta_ = game;
    time_.realTime_ += real;
    time_.gameTime_ += game;
    // Requests are cleared before the phases run, so one made by a hook of this frame survives and
    // brings the next frame.
    frameRequested_ = false;
    // With a request for 1.0 s, a frame at 0.999995 s already fulfils it; otherwise the tiny
    // remainder would cost one more frame.
    if (time_.realTime_ + kRequestTolerance >= requestedAt_) {
        requestedAt_ = std::numeric_limits<double>::infinity();
    }

    RunHooks(FramePhase::Input);
    RunStarts();
    RunFrameHooks();
    steps_.RunFrame();
    tweens_.RunFrame();
    RunDestruction();
    scenes_.RunFrame();
    RunDestruction();  // objects destroyed by the hooks of scene changes
    RunHooks(FramePhase::Draw);
    inFrame_ = false;
}

void World::RequestFrameIn(float seconds) {
    // Only the earliest request is kept. After requests for 5 s and 2 s, the frame at 2 s clears
    // both, so code still waiting for the later time asks again.
    requestedAt_ = std::min(requestedAt_, time_.realTime_ + FiniteNonNegative(seconds));
}

// Inactive components do not count: they may wait indefinitely, and counting them would keep a
// loop that sleeps between frames awake.
bool World::HasComponentToStart() const {
    return std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const auto& weak) {
        const std::shared_ptr<Component> component = weak.lock();
        return component && !component->IsDestroyed() && !component->started_ &&
               component->IsActive();
    });
}

double World::SecondsUntilNextFrame() const {
    if (frameRequested_ || !pendingDestroy_.empty() || HasComponentToStart() ||
        scenes_.HasPendingWork()) {
        return 0.0;
    }
    // With no request this stays infinity, so it never wins the minimum below. An overdue time
    // comes out negative and is raised to 0 on return.
    const double requested = requestedAt_ - time_.realTime_;
    const double due = std::min({steps_.SecondsUntilDue(), tweens_.SecondsUntilDue(), requested});
    return std::max(0.0, due);
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Ids count up from 1, which leaves 0 free for callers to mean that no hook is held.
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const FrameHook& hook) { return hook.id == id; });
}

void World::RunHooks(FramePhase phase) {
    // Over a snapshot of ids: a hook may add or remove hooks; removed ones do not run, added
    // ones run from the next frame.
    std::vector<int> ids;
    for (const FrameHook& hook : hooks_) {
        if (hook.phase == phase) {
            ids.push_back(hook.id);
        }
    }
    for (const int id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(),
                               [id](const FrameHook& hook) { return hook.id == id; });
        if (it == hooks_.end()) {
            continue;
        }
        // Called through a copy, because a hook that removes itself or adds another changes hooks_
        // and could destroy the function while it runs.
        const std::function<void()> hook = it->hook;
        Guarded(phase == FramePhase::Input ? "input hook" : "draw hook", "the world", hook);
    }
}

void World::RunStarts() {
    std::vector<std::weak_ptr<Component>> waiting;
    // By index: onStart may add components, which start in this same phase.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // The lock keeps the component alive through its own onStart, even if the hook drops the
        // other owners.
        std::shared_ptr<Component> component = pendingStart_[i].lock();
        if (!component || component->IsDestroyed() || component->started_) {
            continue;
        }
        if (!component->IsActive()) {
            waiting.push_back(component);
            continue;
        }
        // Set before the call, so an onStart that throws is not tried again in the next frame.
        component->started_ = true;
        Guarded("onStart", component->Object().Name(), [&] { component->onStart(); });
    }
    // Keeps just the inactive ones for later frames. Components added during the loop are not
    // lost, since the loop reads the size afresh and has reached them too.
    pendingStart_ = std::move(waiting);
}

// Gathers the started components first and calls them afterwards, so what onFrame adds is not
// picked up in the same frame. The owning pointers in `due` keep each component valid until its
// turn.
void World::RunFrameHooks() {
    std::vector<std::shared_ptr<Component>> due;
    VisitObjects(
        [&](SceneObject& object) {
            for (const auto& component : object.components_) {
                if (component->started_) {
                    due.push_back(component);
                }
            }
            return true;
        },
        Search::ActiveOnly);
    for (const auto& component : due) {
        // An earlier hook of this frame may have deactivated or destroyed it.
        if (component->IsActive()) {
            Guarded("onFrame", component->Object().Name(), [&] { component->onFrame(); });
        }
    }
}

SceneObject& World::CreateObject(std::string name) {
    return scenes_.SceneForNewObjects().CreateObject(std::move(name));
}

void World::VisitObjects(const std::function<bool(SceneObject&)>& visit, Search search) const {
    // Walks by index over owning copies of each level, so a visitor may change the tree.
    std::function<bool(SceneObject&)> walk = [&](SceneObject& object) {
        // Answering true without visiting skips this object and everything below it, and the walk
        // goes on with its siblings. False, by contrast, ends the walk across all scenes.
        if (object.IsDestroyed()) {
            return true;
        }
        if (search == Search::ActiveOnly && !object.ActiveInHierarchy()) {
            return true;
        }
        std::shared_ptr<SceneObject> keep = object.shared_from_this();
        if (!visit(object)) {
            return false;
        }
        // Copied after the visit, so children that the visitor has just added are walked as well.
        const std::vector<std::shared_ptr<SceneObject>> children = object.children_;
        for (const auto& child : children) {
            if (!walk(*child)) {
                return false;
            }
        }
        return true;
    };
    auto walkScene = [&](const Scene& scene) {
        const std::vector<std::shared_ptr<SceneObject>> roots = scene.roots_;
        for (const auto& root : roots) {
            if (!walk(*root)) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < scenes_.LoadedCount(); ++i) {
        if (!walkScene(scenes_.Loaded(i))) {
            return;
        }
    }
    walkScene(scenes_.KeptScene());
}

SceneObject* World::FindObject(std::string_view name, Search search) const {
    SceneObject* found = nullptr;
    VisitObjects(
        [&](SceneObject& object) {
            if (object.Name() == name) {
                found = &object;
            }
            return found == nullptr;
        },
        search);
    return found;
}

std::vector<SceneObject*> World::FindObjects(std::string_view name, Search search) const {
    std::vector<SceneObject*> found;
    VisitObjects(
        [&](SceneObject& object) {
            if (object.Name() == name) {
                found.push_back(&object);
            }
            return true;
        },
        search);
    return found;
}

SceneObject* World::FindObjectWithTag(std::string_view tag, Search search) const {
    SceneObject* found = nullptr;
    VisitObjects(
        [&](SceneObject& object) {
            if (object.Tag() == tag) {
                found = &object;
            }
            return found == nullptr;
        },
        search);
    return found;
}

// Splits at the first slash: "Canvas/MainPage/EASY" looks for objects named "Canvas" and asks each
// for "MainPage/EASY". FindObjects walks whole trees, so the first name can match at any depth. If
// the rest is missing or inactive under one match, the next match is tried.
SceneObject* World::FindActiveByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (SceneObject* root : FindObjects(path.substr(0, slash))) {
        if (slash == std::string_view::npos) {
            return root;
        }
        SceneObject* found = root->FindChild(path.substr(slash + 1));
        if (found != nullptr && found->ActiveInHierarchy()) {
            return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag, Search search) const {
    std::vector<SceneObject*> found;
    VisitObjects(
        [&](SceneObject& object) {
            if (object.Tag() == tag) {
                found.push_back(&object);
            }
            return true;
        },
        search);
    return found;
}

// onCreate and, for an active component, onEnable run at once, inside the call that adds it;
// onStart waits for a start phase. enabled_ is checked after onCreate because that hook may itself
// have caused a RefreshEnabled that already delivered onEnable.
void World::ComponentAdded(Component& component) {
    SceneObject& object = component.Object();
    std::shared_ptr<Component> keep = component.shared_from_this();
    Guarded("onCreate", object.Name(), [&] { component.onCreate(); });
    pendingStart_.push_back(keep);
    if (component.IsActive() && !component.enabled_) {
        component.enabled_ = true;
        Guarded("onEnable", object.Name(), [&] { component.onEnable(); });
    }
}

void World::RequestDestroy(SceneObject& object) {
    // The same object may be queued twice; Finalize returns early the second time.
    pendingDestroy_.push_back(object.shared_from_this());
}

// enabled_ records the state last told to the component, so a hook is sent only on a real change
// and repeated calls do nothing. It is set before the hook runs, so a nested refresh from inside
// the hook does not deliver it twice.
void World::RefreshEnabled(SceneObject& object) {
    std::vector<std::shared_ptr<SceneObject>> tree;
    CollectTree(object, tree);
    for (const auto& member : tree) {
        const std::vector<std::shared_ptr<Component>> components = member->components_;
        for (const auto& component : components) {
            const bool shouldBeEnabled = component->IsActive();
            if (shouldBeEnabled && !component->enabled_) {
                component->enabled_ = true;
                Guarded("onEnable", member->Name(), [&] { component->onEnable(); });
            } else if (!shouldBeEnabled && component->enabled_) {
                component->enabled_ = false;
                steps_.StopOwnedBy(*component);
                Guarded("onDisable", member->Name(), [&] { component->onDisable(); });
            }
        }
    }
}

// Works in passes over the tree: all objects are marked, then every enabled component gets
// onDisable, and only then does the first onDestroy run. If a parent and its child are both
// queued, parent first, the parent's pass finalizes the child and the child's own entry returns
// here.
void World::Finalize(SceneObject& object) {
    if (object.finalized_) {
        return;
    }
    std::vector<std::shared_ptr<SceneObject>> tree;
    CollectTree(object, tree);
    for (const auto& member : tree) {
        member->destroyRequested_ = true;
    }
    for (const auto& member : tree) {
        const std::vector<std::shared_ptr<Component>> components = member->components_;
        for (const auto& component : components) {
            if (component->enabled_) {
                component->enabled_ = false;
                steps_.StopOwnedBy(*component);
                Guarded("onDisable", member->Name(), [&] { component->onDisable(); });
            }
        }
    }
    for (const auto& member : tree) {
        const std::vector<std::shared_ptr<Component>> components = member->components_;
        for (const auto& component : components) {
            if (!component->destroyed_) {
                component->destroyed_ = true;
                // Stops steps begun since the first stop, such as from an onDisable hook.
                steps_.StopOwnedBy(*component);
                Guarded("onDestroy", member->Name(), [&] { component->onDestroy(); });
            }
        }
        member->finalized_ = true;
    }
    std::shared_ptr<SceneObject> released = object.ReleaseFromOwner();
    // `tree` and `released` drop the last owners here, unless a Handle::Lock still holds one.
}

void World::RunDestruction() {
    // By index: onDestroy hooks may destroy more objects, which go in this same phase.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A copy rather than a reference, because a hook that requests another destruction can
        // make the vector reallocate.
        std::shared_ptr<SceneObject> object = pendingDestroy_[i];
        Finalize(*object);
    }
    pendingDestroy_.clear();
}

}  // namespace engine
