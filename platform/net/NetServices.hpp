// The engine-wide slot of the online side's HTTP client and its settings, so every scene reaches
// the same one. Without a server address there is no client and the game is offline.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/net/IHttpClient.hpp"
#include "platform/net/NetSettings.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class NetServices {
public:
    /// Reads the settings from the environment (NetSettings::FromEnvironment); the browser build
    /// has no HTTP client and stays offline.
    explicit NetServices(engine::Engine& engine);

    [[nodiscard]] const NetSettings& settings() const { return settings_; }
    /// Whether a server address is set and a client can run: the sign-in buttons show only then.
    [[nodiscard]] bool enabled() const;
    /// Replaces the settings (tests, the simulator's --server); the next client() uses them.
    void Configure(NetSettings settings);
    /// Installs a client of the caller's (tests); replaces any made before.
    void Install(std::unique_ptr<IHttpClient> client) { client_ = std::move(client); }
    /// The client, made on first use; nullptr while offline.
    IHttpClient* client();
    /// The one delivery point of the frame: hands the replies that have arrived to their callbacks.
    std::size_t Deliver();

private:
    NetSettings settings_;
    std::unique_ptr<IHttpClient> client_;
};

}  // namespace bobblimo
