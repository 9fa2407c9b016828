/*
 * Sends HTTP requests from a single worker thread and hands the outcomes back to the thread that
 * collects them. A job moves from Send into queued_, through Run and Perform on the worker, into
 * done_, and out through DeliverReplies, which runs its handlers. The mutex guards both queues but
 * is not held during a transfer, so queueing and collecting do not wait for the network. A job
 * ends with either a filled reply or a non-empty failure text, and that text alone decides which
 * handler runs.
 */
#include "platform/net/CurlHttpClient.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "platform/net/CurlLibrary.hpp"

namespace bobblimo {

namespace {

// What OnBody needs for one transfer: it appends to the job's own reply body, so the job must
// outlive the transfer.
struct Received {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* received = static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly the limit is still kept: with a limit of 10 and 8 bytes stored, a chunk of
    // 2 passes and a chunk of 3 ends the transfer.
    if (received->body->size() + bytes > received->limit) {
        received->overflow = true;
        return 0;  // ends the transfer with an error
    }
    received->body->append(data, bytes);
    return bytes;
}

// The user pointer is the client's stop_ flag; a non-zero result makes libcurl abort, so the
// destructor's join need not wait for the full timeout.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { CurlLibrary::Get().easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { CurlLibrary::Get().slist_free_all(list); }
};

bool HttpScheme(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpClientOptions options) : options_(options) {
    (void)CurlLibrary::Get();  // opened (and initialised) before the worker runs
    worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        // Although stop_ is atomic, it is set under the mutex: otherwise the worker could test the
        // condition, miss the notification and sleep on, and join would hang.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CurlHttpClient::Send(HttpRequest request, ReplyHandler onReply, FailureHandler onFailure) {
    ++outstanding_;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(Job{std::move(request), std::move(onReply), std::move(onFailure), {}, {}});
    }
    wake_.notify_one();
}

std::size_t CurlHttpClient::DeliverReplies() {
    std::deque<Job> finished;
    {
        const std::lock_guard lock(mutex_);
        // Swapping the queue out lets the handlers run unlocked, so a handler may call Send
        // without deadlocking on mutex_.
        finished.swap(done_);
    }
    for (Job& job : finished) {
        // Counted down before the handler runs, so Outstanding no longer includes this request
        // when the handler asks.
        --outstanding_;
        // Bodies and headers (passwords, tokens) are never written out: method and address only.
        if (!job.failure.empty()) {
            engine::Log::Current().Info("request failed: " + job.request.method + " " + job.request.url + ": " +
                                        job.failure);
            if (job.onFailure) job.onFailure(job.failure);
        } else if (job.onReply)
            job.onReply(job.reply);
    }
    return finished.size();
}

void CurlHttpClient::Run() {
    const CurlLibrary& lib = CurlLibrary::Get();
    const std::unique_ptr<CURL, CurlDeleter> curl(lib.loaded() ? lib.easy_init() : nullptr);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
            // Stopping wins over queued work: jobs still waiting are discarded without a callback.
            if (stop_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        if (!curl) job.failure = "no HTTP library";
        else if (!HttpScheme(job.request.url)) job.failure = "only http and https addresses are fetched";
        else Perform(curl.get(), job);
        const std::lock_guard lock(mutex_);
        if (stop_) return;
        done_.push_back(std::move(job));
    }
}

void CurlHttpClient::Perform(void* handle, Job& job) const {
    const CurlLibrary& lib = CurlLibrary::Get();
    CURL* curl = static_cast<CURL*>(handle);
    // Clears the previous job's options but keeps the live connection for reuse.
    lib.easy_reset(curl);
    Received received{&job.reply.body, options_.maxReplyBytes};
    std::unique_ptr<curl_slist, ListDeleter> headers;
    auto add = [&headers, &lib](const std::string& line) {
        curl_slist* grown = lib.slist_append(headers.get(), line.c_str());
        // On failure the old list stays owned and the line is left out. On success the grown list
        // contains the old one, so ownership is released first; reset alone would free the nodes
        // just extended.
        if (grown != nullptr) {
            (void)headers.release();
            headers.reset(grown);
        }
    };
    for (const auto& [name, value] : job.request.headers) add(name + ": " + value);
    if (!job.request.body.empty()) add("Content-Type: application/json");
    // An empty value removes the Expect header libcurl may add to larger uploads, which would make
    // it wait for a go-ahead before sending the body.
    add("Expect:");

    const auto timeoutMs = static_cast<long>(options_.timeoutSeconds * 1000.0);
    lib.easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx status reaches onReply like any other reply.
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    lib.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
    if (job.request.method == "POST" || !job.request.body.empty()) {
        lib.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.request.body.size()));
        // libcurl keeps this pointer without copying, so the body must stay untouched until
        // easy_perform returns.
        lib.easy_setopt(curl, CURLOPT_POSTFIELDS, job.request.body.c_str());
    }
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    // Progress calls are off by default; without this OnProgress would never run.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &stop_);

    const CURLcode code = lib.easy_perform(curl);
    // Tested before the result code, because the aborted write also yields an error code whose
    // text would hide the real reason.
    if (received.overflow) {
        job.failure = "reply larger than " + std::to_string(options_.maxReplyBytes) + " bytes";
        return;
    }
    if (code != CURLE_OK) {
        job.failure = lib.easy_strerror(code);
        return;
    }
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.reply.status);
    char* type = nullptr;
    if (lib.easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        job.reply.contentType = type;
}

}  // namespace bobblimo
