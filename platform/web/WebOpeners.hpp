// The engine's web opener (reach it with engine.Service<WebOpeners>()): the local one that only logs,
// unless the application puts the system's browser in its place.
#pragma once

#include <memory>

#include "platform/web/IWebOpener.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class WebOpeners {
public:
    explicit WebOpeners(engine::Engine& engine);

    std::shared_ptr<IWebOpener> opener;
};

}  // namespace bobblimo
