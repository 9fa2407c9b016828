/*
 * Makes the HTTP client on first demand and keeps it until the settings change. Deliver never
 * creates one, so it costs nothing while offline.
 */
#include "platform/net/NetServices.hpp"

#include <utility>

#if BOBBLIMO_HAVE_CURL
#include "platform/net/CurlHttpClient.hpp"
#endif

namespace bobblimo {

NetServices::NetServices(engine::Engine& /*engine*/) : settings_(NetSettings::FromEnvironment()) {}

bool NetServices::enabled() const {
#if BOBBLIMO_HAVE_CURL
    // An installed client counts even without a server address.
    return settings_.enabled() || client_ != nullptr;
#else
    return client_ != nullptr;
#endif
}

void NetServices::Configure(NetSettings settings) {
    settings_ = std::move(settings);
    // Destroys the current client, installed ones included, so pointers obtained from client()
    // become invalid.
    client_.reset();
}

IHttpClient* NetServices::client() {
    if (client_ == nullptr && settings_.enabled()) {
#if BOBBLIMO_HAVE_CURL
        HttpClientOptions options;
        options.timeoutSeconds = settings_.timeoutSeconds;
        client_ = std::make_unique<CurlHttpClient>(options);
#endif
    }
    return client_.get();
}

std::size_t NetServices::Deliver() { return client_ != nullptr ? client_->DeliverReplies() : 0; }

}  // namespace bobblimo
