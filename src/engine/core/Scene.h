#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// A loaded scene: a name and the root objects it owns. Scenes are made and removed by the
// SceneManager; a scene's builder fills it with CreateObject.
class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    World& GetWorld() const { return world_; }

    SceneObject& CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const;  // throws std::out_of_range

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class World;

    void Adopt(std::shared_ptr<SceneObject> root);
    std::shared_ptr<SceneObject> Release(const SceneObject& root);

    World& world_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

}  // namespace engine
