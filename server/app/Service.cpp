/*
 * Answers HTTP requests: Handle times the call, lets Route find the answer, turns exceptions into
 * JSON errors, then records the metrics and writes the log line. Route applies the size check and
 * the rate limits before it offers the path's segments to the social service and then to the
 * back-end, taking an empty result as "not mine". Both are built on the same store, token gate and
 * configuration.
 */
#include "server/app/Service.hpp"

#include <chrono>

#include "server/app/Reply.hpp"
#include "server/protocol/ApiError.hpp"
#include "server/security/Tokens.hpp"

namespace bobblimo::server {

namespace {

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ServiceConfig WithClock(ServiceConfig config) {
  if (!config.clock) config.clock = SystemSeconds;
  return config;
}

// Splits on each slash and keeps empty parts: "/v1/connect" gives "v1" and "connect", "/v1/" gives
// "v1" and "", and a path without a leading slash gives nothing. The views point into the path, so
// the request must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  if (path.empty() || path.front() != '/') return segments;
  path.remove_prefix(1);
  while (true) {
    const auto slash = path.find('/');
    segments.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

HttpResponse ErrorReply(int status, const std::string& code, const std::string& message) {
  HttpResponse response;
  response.status = status;
  response.body = ErrorBody(code, message);
  return response;
}

}  // namespace

// Fields are initialised in the order the class declares them, so config_ has its clock before
// tokens_ copies or reads it. backend_ keeps references to tokens_, *verifier_ and config_, which
// therefore have to come before it.
Service::Service(Store& store, ServiceConfig config)
    : store_(store),
      config_(WithClock(std::move(config))),
      log_(config_.quiet, config_.logSink),
      perAddress_(config_.ratePerAddress, config_.burstPerAddress),
      perToken_(config_.ratePerToken, config_.burstPerToken),
      tokens_(store_, config_.clock),
      social_(store_, tokens_, config_),
      verifier_(config_.socialUrl.empty() ? LocalSocialVerifier(social_) : HttpSocialVerifier(config_.socialUrl)),
      backend_(store_, tokens_, *verifier_, config_) {}

HttpResponse Service::Handle(const HttpRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  HttpResponse response;
  try {
    response = Route(request);
  } catch (const ApiError& error) {
    response = ErrorReply(error.Status(), error.Code(), error.what());
    if (error.Status() == 429) response.headers.emplace_back("Retry-After", "1");
  } catch (const std::exception& error) {
    // The exception's own text goes to the log alone; the client gets a fixed sentence that tells
    // nothing about the inside.
    log_.Message(std::string("internal error: ") + error.what());
    response = ErrorReply(500, "internal", "the server could not answer this request");
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  metrics_.Record(response.status, seconds);
  log_.Write(request.method, request.path, response.status, seconds);
  return response;
}

HttpResponse Service::Route(const HttpRequest& request) {
  if (request.bodyTooLarge) throw ApiError(413, "body_too_large", "request bodies are limited to 64 KiB");
  if (request.method == "GET" && request.path == "/healthz") {
    // The row is ignored: a database failure throws, and Handle turns that into a 500. Both probe
    // paths are answered before the rate limits, so monitoring isn't throttled.
    store_.AccountById(0);  // the database answers
    return JsonReply({{"status", "ok"}});
  }
  if (request.method == "GET" && request.path == "/metrics") {
    HttpResponse response;
    response.contentType = "text/plain; version=0.0.4";
    response.body = metrics_.Prometheus();
    return response;
  }
  if (!request.remoteAddress.empty() && !perAddress_.Allow(request.remoteAddress)) {
    throw ApiError(429, "rate_limited", "too many requests from this address");
  }
  // Counted by selector before the token itself is checked. A request without a token that splits
  // properly skips this limit and is left to the handlers.
  if (const auto parts = SplitToken(BearerToken(request.authorization))) {
    if (!perToken_.Allow(parts->selector)) throw ApiError(429, "rate_limited", "too many requests with this token");
  }
  const auto segments = Segments(request.path);
  if (segments.size() >= 2 && segments[0] == "v1") {
    if (auto response = social_.Handle(request, segments)) return *response;
    if (auto response = backend_.Handle(request, segments)) return *response;
  }
  throw NotFound("no such request: " + request.method + " " + request.path.substr(0, 100));
}

}  // namespace bobblimo::server
