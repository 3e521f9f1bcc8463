/*
 * Keeps a tree in which parents own their children through shared pointers and children point back
 * with raw ones. Effective activity, destruction, scene and world placement are not cached:
 * queries climb parent_ and derive them, so moving a node changes the answers for its whole
 * subtree at once. A move first takes the owning pointer out of the old list with
 * ReleaseFromOwner, then hands it to the new parent or scene. Activity changes, destruction
 * requests and added components are passed on to the World.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Inverse of one axis of a parent's scale; a flat parent (scale 0) keeps the child's local value.
float Unscale(float world, float parentWorld, float parentScale, float keep) {
    // Under scale 0 every local value lands on the parent's position, so none can be solved for.
    if (parentScale == 0.0f) {
        return keep;
    }
    // World 16 under a parent at 10 with scale 2 gives local (16 - 10) / 2 = 3.
    return (world - parentWorld) / parentScale;
}

}  // namespace

SceneObject::SceneObject(Key, World& world, std::string name)
    : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children or components kept alive by someone's shared pointer must not reach back here.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    for (const auto& component : components_) {
        component->object_ = nullptr;
    }
}

// The constructor is public because make_shared calls it from outside the class; the private Key
// still limits creation to this function. Shared ownership from the start is what lets
// shared_from_this work in SetParent.
std::shared_ptr<SceneObject> SceneObject::Make(World& world, std::string name) {
    return std::make_shared<SceneObject>(Key{}, world, std::move(name));
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // The flag changes before the refresh, so ActiveInHierarchy already gives the new answer while
    // the World works.
    activeSelf_ = active;
    world_->RefreshEnabled(*this);
}

// Marks this object only; descendants count as destroyed because IsDestroyed climbs to the flag.
// Repeated calls send no second request.
void SceneObject::Destroy() {
    if (destroyRequested_ || finalized_) {
        return;
    }
    destroyRequested_ = true;
    world_->RequestDestroy(*this);
}

bool SceneObject::IsDestroyed() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (object->destroyRequested_ || object->finalized_) {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::Child(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("SceneObject::Child: no child " + std::to_string(index) + " in " +
                                name_);
    }
    return *children_[index];
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    return *object;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* object = this;
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    return object->scene_;
}

// Hands the owning pointer to the caller, who must store it: once it leaves the old list it may be
// the last one, and dropping it would delete this object. The result is null when neither a parent
// nor a scene owns the object.
std::shared_ptr<SceneObject> SceneObject::ReleaseFromOwner() {
    std::shared_ptr<SceneObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
        if (it != siblings.end()) {
            self = std::move(*it);
            siblings.erase(it);
        }
        parent_ = nullptr;
    } else if (scene_ != nullptr) {
        self = scene_->Release(*this);
        scene_ = nullptr;
    }
    return self;
}

bool SceneObject::SetParent(SceneObject* parent, ParentMode mode) {
    // Nothing to move, except for a root without a scene: there both pointers are null, yet it
    // still has to be adopted.
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) {
        return true;
    }
    // Climbing from the new parent also catches parent == this. A cycle would make every upward
    // walk endless.
    for (const SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            Log::Error("SceneObject::SetParent: " + name_ + " cannot become a child of itself");
            return false;
        }
    }
    if (finalized_ || (parent != nullptr && parent->finalized_)) {
        Log::Error("SceneObject::SetParent: " + name_ + " or its new parent is destroyed");
        return false;
    }
    // Read before the release, which clears parent_ and scene_; afterwards the old world values
    // and the home scene could no longer be derived.
    const Vec3 worldPosition = Position();
    const Vec3 worldScale = WorldScale();
    Scene* home = GetScene();

    std::shared_ptr<SceneObject> self = ReleaseFromOwner();
    // An object without an owner has no list entry to take over, so a new shared pointer is made
    // from the object itself.
    if (!self) {
        self = shared_from_this();
    }
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        Scene& scene = home != nullptr ? *home : world_->Scenes().SceneForNewObjects();
        scene.Adopt(std::move(self));
    }
    if (mode == ParentMode::KeepWorld) {
        SetPosition(worldPosition);
        const Vec3 parentScale = parent_ != nullptr ? parent_->WorldScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 becomes local 3; an axis with parent scale 0
        // keeps its local value.
        localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : localScale_.x,
                       parentScale.y != 0.0f ? worldScale.y / parentScale.y : localScale_.y,
                       parentScale.z != 0.0f ? worldScale.z / parentScale.z : localScale_.z};
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    world_->RefreshEnabled(*this);
    return true;
}

// KeepLocal skips a world placement that the reset would overwrite anyway. The reset also applies
// to an object that is already a child here; after a refusal, the child keeps its placement.
SceneObject& SceneObject::AddChild(SceneObject& child) {
    if (child.SetParent(this, ParentMode::KeepLocal)) {
        child.localPosition_ = {};
        child.localScale_ = Vec3::One();
    }
    return child;
}

// Links the child directly instead of through SetParent: it has no old owner to leave and no
// components to enable or disable.
SceneObject& SceneObject::CreateChild(std::string name) {
    std::shared_ptr<SceneObject> child = Make(*world_, std::move(name));
    child->parent_ = this;
    SceneObject& result = *child;
    children_.push_back(std::move(child));
    return result;
}

// The list that owns this object, or nullptr when it has neither parent nor scene.
std::vector<std::shared_ptr<SceneObject>>* SceneObject::Siblings() const {
    if (parent_ != nullptr) {
        return &parent_->children_;
    }
    return scene_ != nullptr ? &scene_->roots_ : nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    if (siblings == nullptr) {
        return 0;
    }
    auto it = std::find_if(siblings->begin(), siblings->end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(it - siblings->begin());
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto* siblings = Siblings();
    if (siblings == nullptr) {
        return;
    }
    auto it = std::find_if(siblings->begin(), siblings->end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    if (it == siblings->end()) {
        return;
    }
    std::shared_ptr<SceneObject> self = std::move(*it);
    siblings->erase(it);
    // Clamped after the erase, so the remaining count is the last place: with 3 siblings, index 9
    // becomes 2.
    const std::size_t place = std::min(index, siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(place), std::move(self));
}

// Takes one name per round: "Panel/Title" finds Panel, then searches its children for Title. The
// first live match is final, with no return to a later sibling of the same name. An empty path
// gives nullptr, and a trailing slash is ignored.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* object = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = std::find_if(
            object->children_.begin(), object->children_.end(),
            [name](const auto& child) { return child->name_ == name && !child->IsDestroyed(); });
        if (it == object->children_.end()) {
            return nullptr;
        }
        object = it->get();
    }
    return object == this ? nullptr : const_cast<SceneObject*>(object);
}

// A parent at 10 with scale 2 puts local 3 at 10 + 2 * 3 = 16.
Vec3 SceneObject::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return parent_->Position() + parent_->WorldScale() * localPosition_;
}

void SceneObject::SetPosition(Vec3 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    const Vec3 origin = parent_->Position();
    const Vec3 scale = parent_->WorldScale();
    localPosition_ = {Unscale(position.x, origin.x, scale.x, localPosition_.x),
                      Unscale(position.y, origin.y, scale.y, localPosition_.y),
                      Unscale(position.z, origin.z, scale.z, localPosition_.z)};
}

Vec3 SceneObject::WorldScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    return parent_->WorldScale() * localScale_;
}

void SceneObject::AttachComponent(std::shared_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move empties the pointer; the list then keeps the component alive.
    Component& added = *component;
    components_.push_back(std::move(component));
    world_->ComponentAdded(added);
}

void SceneObject::KeepAcrossScenes() {
    SceneObject& root = Root();
    if (root.finalized_) {
        return;
    }
    Scene& kept = world_->Scenes().KeptScene();
    if (root.scene_ == &kept) {
        return;
    }
    // The release must come before Adopt, since it goes through the root's current scene_ and then
    // clears it.
    std::shared_ptr<SceneObject> owned = root.ReleaseFromOwner();
    if (!owned) {
        return;
    }
    kept.Adopt(std::move(owned));
}

}  // namespace engine
