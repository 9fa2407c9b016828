// The engine-wide slot of the advertising service, so every scene's components reach the same one.
#pragma once

#include <memory>

#include "platform/ads/IAdService.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class AdServices {
public:
    explicit AdServices(engine::Engine& /*engine*/) {}

    [[nodiscard]] bool installed() const { return service_ != nullptr; }
    /// The installed service, or nullptr.
    [[nodiscard]] IAdService* service() const { return service_.get(); }
    /// Replaces any earlier service.
    void Install(std::unique_ptr<IAdService> service) { service_ = std::move(service); }

private:
    std::unique_ptr<IAdService> service_;
};

}  // namespace bobblimo
