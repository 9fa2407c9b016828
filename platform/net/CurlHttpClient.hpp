// IHttpClient on libcurl: one worker thread sends the requests one after another, in the order
// they were queued, over one kept-alive connection; the main thread only queues and collects.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/IHttpClient.hpp"

namespace bobblimo {

struct HttpClientOptions {
    /// The whole request, connection included; a request past it is dropped (logged).
    double timeoutSeconds = 4.0;
    /// A reply body above this is dropped (logged) rather than kept.
    std::size_t maxReplyBytes = 4u << 20u;
};

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(HttpClientOptions options = {});
    /// Stops the worker; a request in flight is abandoned without its callback.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using IHttpClient::Send;
    void Send(HttpRequest request, ReplyHandler onReply, FailureHandler onFailure) override;
    std::size_t DeliverReplies() override;
    [[nodiscard]] std::size_t Outstanding() const override { return outstanding_; }

private:
    struct Job {
        HttpRequest request;
        ReplyHandler onReply;
        FailureHandler onFailure;
        HttpReply reply;
        std::string failure;  // empty when a reply came
    };
    void Run();
    void Perform(void* curl, Job& job) const;

    const HttpClientOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queued_;
    std::deque<Job> done_;
    std::size_t outstanding_ = 0;  // main thread only
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace bobblimo
