/*
 * Turns an HTTP reply into a parsed body, a success flag and a map of error codes to messages.
 * Success needs both a 2xx status and valid JSON; a failed reply ends up with at least one error
 * entry.
 */
#include "game/online/OnlineReply.hpp"

#include <string>

namespace bobblimo {

OnlineReply OnlineReply::Read(const HttpReply& reply) {
    OnlineReply out;
    // With exceptions turned off, bad JSON gives a discarded value, which is replaced by null
    // below.
    out.body = nlohmann::json::parse(reply.body, nullptr, false);
    const bool json = !out.body.is_discarded();
    if (!json) out.body = nlohmann::json();
    out.ok = reply.status >= 200 && reply.status < 300 && json;
    if (out.ok) return out;
    if (json && out.body.is_object()) {
        const auto error = out.body.find("error");
        if (error != out.body.end() && error->is_object()) {
            const std::string code = error->value("code", std::string("error"));
            out.errors[code.empty() ? "error" : code] = error->value("message", std::string());
        }
    }
    // A 502 with an HTML page gives "HTTP 502, not JSON".
    if (out.errors.empty()) out.errors["error"] = "HTTP " + std::to_string(reply.status) + (json ? "" : ", not JSON");
    return out;
}

}  // namespace bobblimo
