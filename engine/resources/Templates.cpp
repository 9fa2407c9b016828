/*
 * Maps names to factory functions and runs one on demand to build an object in the scene given.
 */
#include "engine/resources/Templates.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void Templates::Register(std::string_view name, Factory factory) {
    // An empty std::function would throw when Instantiate calls it, so it is kept out of the map.
    if (!factory) {
        Log::Current().Error("Templates: empty factory for \"" + std::string(name) + "\" ignored");
        return;
    }
    factories_.insert_or_assign(std::string(name), std::move(factory));
}

GameObject* Templates::Instantiate(std::string_view name, Scene& scene) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) {
        Log::Current().Error("Templates: no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return &it->second(scene);
}

}  // namespace engine
