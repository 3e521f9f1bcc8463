/*
 * Owns the root objects of one scene. Adopt takes a root in and sets its back pointers; Release
 * hands the owning pointer back and leaves those pointers as they are.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() {
    for (const auto& root : roots_) {
        // A root shared elsewhere can outlive the scene, and its back pointer would dangle.
        root->scene_ = nullptr;
    }
}

SceneObject& Scene::CreateObject(std::string name) {
    std::shared_ptr<SceneObject> object = SceneObject::Make(world_, std::move(name));
    // Taken before the move empties the pointer; the object then lives on through roots_.
    SceneObject& result = *object;
    Adopt(std::move(object));
    return result;
}

SceneObject& Scene::Root(std::size_t index) const {
    if (index >= roots_.size()) {
        throw std::out_of_range("Scene::Root: no root " + std::to_string(index) + " in " + name_);
    }
    return *roots_[index];
}

void Scene::Adopt(std::shared_ptr<SceneObject> root) {
    root->scene_ = this;
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

std::shared_ptr<SceneObject> Scene::Release(const SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&root](const auto& candidate) { return candidate.get() == &root; });
    if (it == roots_.end()) {
        // Null tells the caller that the object is not a root of this scene.
        return nullptr;
    }
    std::shared_ptr<SceneObject> released = std::move(*it);
    roots_.erase(it);
    return released;
}

}  // namespace engine
