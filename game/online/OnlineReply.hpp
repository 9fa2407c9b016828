// An HTTP reply of the server read as JSON: success, the body, and the error entries of a failure.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/net/HttpRequest.hpp"

namespace bobblimo {

struct OnlineReply {
    /// A 2xx status with a JSON body.
    bool ok = false;
    nlohmann::json body;
    /// Error code -> message ("bad_credentials" -> "..."); one entry at least when not ok.
    nlohmann::json errors = nlohmann::json::object();

    static OnlineReply Read(const HttpReply& reply);
};

}  // namespace bobblimo
