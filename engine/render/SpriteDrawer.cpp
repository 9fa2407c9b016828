/*
 * Keeps no state: each call looks the Renderer up through the engine passed in.
 */
#include "engine/render/SpriteDrawer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void SpriteDrawer::DrawFrame(Engine& engine) { engine.Service<Renderer>().DrawFrame(); }

}  // namespace engine
