/*
 * Forwards object creation to the scene's engine, moving the name along.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

GameObject& Scene::CreateObject(std::string name, Transform* parent) const { return engine_->CreateObject(std::move(name), parent); }

}  // namespace engine
