// The game's HTTP client: requests go out at once and never wait; replies come back on the main
// thread, only inside DeliverReplies, which the frame loop calls at one point of every frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/net/HttpRequest.hpp"

namespace bobblimo {

class IHttpClient {
public:
    using ReplyHandler = std::function<void(const HttpReply&)>;
    /// Told why a request got no reply; only the sign-in dialog, which must always answer, uses it.
    using FailureHandler = std::function<void(const std::string&)>;

    virtual ~IHttpClient() = default;

    /// Queues the request and returns at once. Any HTTP reply (an error status too) reaches
    /// `onReply` from a later DeliverReplies; a request that gets no reply (refused, timed out,
    /// reply too large) never calls back: DeliverReplies writes a log line for it instead.
    virtual void Send(HttpRequest request, ReplyHandler onReply, FailureHandler onFailure) = 0;
    void Send(HttpRequest request, ReplyHandler onReply) { Send(std::move(request), std::move(onReply), {}); }
    /// Main thread only: runs the handlers of the replies that have arrived, in the order the
    /// requests were sent, and logs the failures. Returns how many requests it finished.
    virtual std::size_t DeliverReplies() = 0;
    /// Requests sent and not yet finished by DeliverReplies.
    [[nodiscard]] virtual std::size_t Outstanding() const = 0;
};

}  // namespace bobblimo
