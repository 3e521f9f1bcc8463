#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
class World;

// How SetParent treats the object's placement.
enum class ParentMode {
    KeepWorld,  // world position and scale stay; the local ones are recomputed
    KeepLocal,  // local position and scale stay; the object moves with its new parent
};

// A node of a scene: a name, a tag, an active flag, a place in a tree, a transform (position and
// scale; there is no rotation) and components. Objects are owned by their scene (roots) or their
// parent (children); everyone else holds a Handle. Create them with World::CreateObject,
// Scene::CreateObject or CreateChild.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
    class Key {
        friend class SceneObject;
        Key() = default;
    };

public:
    SceneObject(Key, World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Activation. Components hear onEnable/onDisable when ActiveInHierarchy changes; timed steps
    // of components that become inactive end.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Requests destruction of this object and its children at the end of the frame. From the
    // request on, the object counts as destroyed: handles report it gone, finds skip it, and no
    // hook but onDisable/onDestroy, no timed step and no tween of it runs again.
    void Destroy();
    bool IsDestroyed() const;

    // The tree.
    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const;  // throws std::out_of_range
    // Moves this object under `parent` (nullptr: to the root of its scene). Refuses, with false
    // and an error in the log, to make an object its own ancestor or to adopt a destroyed object.
    bool SetParent(SceneObject* parent, ParentMode mode = ParentMode::KeepWorld);
    // Makes `child` a child of this object with local position 0 and local scale 1.
    SceneObject& AddChild(SceneObject& child);
    // A new child with local position 0 and local scale 1.
    SceneObject& CreateChild(std::string name);
    // The place among its siblings (the roots of its scene for a root); later siblings are
    // visited, framed and drawn later. SetSiblingIndex clamps to the last place.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    // A descendant by a path of names ("Panel/Title"), or nullptr.
    SceneObject* FindChild(std::string_view path) const;
    SceneObject& Root();

    // The transform. World values compose the parents' positions and scales.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    Vec3 WorldScale() const;

    // Components. AddComponent runs the component's onCreate at once (and onEnable when the
    // object is active); its onStart runs before the first frame in which it is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T& GetOrAddComponent();
    std::size_t ComponentCount() const { return components_.size(); }

    Handle<SceneObject> GetHandle() { return HandleTo(*this); }
    World& GetWorld() const { return *world_; }
    // The scene this object's tree belongs to; nullptr once it has been destroyed.
    Scene* GetScene() const;
    // Moves this object's whole tree (from its root) out of its scene so that it survives every
    // scene change. It is still found by the finds.
    void KeepAcrossScenes();

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;

    static std::shared_ptr<SceneObject> Make(World& world, std::string name);
    void AttachComponent(std::shared_ptr<Component> component);
    std::shared_ptr<SceneObject> ReleaseFromOwner();
    std::vector<std::shared_ptr<SceneObject>>* Siblings() const;

    World* world_;
    Scene* scene_ = nullptr;  // set on roots only; children reach it through their root
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool finalized_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_ = Vec3::One();
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T& SceneObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) {
        return *existing;
    }
    return AddComponent<T>();
}

template <class T>
T* Component::GetComponent() const {
    return Object().GetComponent<T>();
}

}  // namespace engine
