#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class World;

// Fills a freshly made root object with the components and children of a layout.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// Layout templates by resource path ("prefabs/msgBox"). Copying a template runs its builder on a
// new object named after the last part of the path.
class TemplateRegistry {
public:
    explicit TemplateRegistry(World& world) : world_(world) {}

    // A second registration of a path replaces the first.
    void Register(std::string path, TemplateBuilder builder);
    bool Has(std::string_view path) const;

    // A new copy of the template as a child of `parent` (with the placement the builder gives
    // it), or as a root of the scene that takes new objects when `parent` is nullptr. nullptr,
    // with an error in the log, for an unknown path.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

private:
    World& world_;
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

}  // namespace engine
