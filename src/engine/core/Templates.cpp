/*
 * Maps paths to builder functions and instantiates a template by creating an empty object first,
 * then letting the builder fill it in place.
 */
#include "engine/core/Templates.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

void TemplateRegistry::Register(std::string path, TemplateBuilder builder) {
    builders_[std::move(path)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view path) const {
    return builders_.find(path) != builders_.end();
}

SceneObject* TemplateRegistry::Instantiate(std::string_view path, SceneObject* parent) {
    auto found = builders_.find(path);
    if (found == builders_.end()) {
        Log::Error("No layout template \"" + std::string(path) + "\"");
        return nullptr;
    }
    const std::size_t slash = path.rfind('/');
    // For "prefabs/msgBox" the slash is at 6 + 1 = 7, so the name starts at 8; a path without a
    // slash is used whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    SceneObject& root = parent != nullptr ? parent->CreateChild(std::move(name))
                                          : world_.CreateObject(std::move(name));
    // A copy: a builder may register templates.
    const TemplateBuilder build = found->second;
    // A throwing builder is logged and goes no further. The root stays in the tree with whatever
    // was built so far and is still returned, so non-null does not prove a complete layout.
    try {
        build(root);
    } catch (const std::exception& error) {
        Log::Error("Building layout template \"" + std::string(path) +
                   "\" failed: " + error.what());
    } catch (...) {
        Log::Error("Building layout template \"" + std::string(path) + "\" failed");
    }
    return &root;
}

}  // namespace engine
