/*
 * Keeps one component alive across scenes that calls the network service's Deliver in each of its
 * updates. A later copy destroys itself in Awake, and the Instance checks keep it from delivering
 * or clearing the shared reference.
 */
#include "game/online/NetworkDelivery.hpp"

#include "engine/core/Engine.hpp"
#include "platform/net/NetServices.hpp"

namespace bobblimo {

void NetworkDelivery::Awake() {
    if (Instance && Instance.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void NetworkDelivery::Update() {
    if (Instance.get() == this) engine().Service<NetServices>().Deliver();
}

void NetworkDelivery::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace bobblimo
