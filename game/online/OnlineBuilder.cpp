#include "game/online/OnlineBuilder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkDelivery.hpp"
#include "game/online/NetworkManager.hpp"

namespace bobblimo {

void OnlineBuilder::Build(const engine::Scene& scene) {
    if (!FacebookManager::OnlineEnabled(scene.engine())) return;
    if (!NetworkDelivery::Instance) scene.CreateObject("NetworkDelivery").AddComponent<NetworkDelivery>();
    // After a sign-out destroyed it, the next map scene brings a new hub.
    if (!NetworkManager::THIS) scene.CreateObject("NetworkManager").AddComponent<NetworkManager>();
    if (!FacebookManager::THIS) scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();
}

}  // namespace bobblimo
