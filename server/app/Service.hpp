// One server process's request handling: routing, rate limits, errors as JSON, metrics and the
// request log, around the social service and the game back-end.
#pragma once

#include <memory>

#include "server/app/ServiceConfig.hpp"
#include "server/backend/BackendApi.hpp"
#include "server/http/HttpMessage.hpp"
#include "server/http/Metrics.hpp"
#include "server/http/RateLimiter.hpp"
#include "server/http/RequestLog.hpp"
#include "server/security/TokenGate.hpp"
#include "server/social/SocialApi.hpp"
#include "server/store/Store.hpp"

namespace bobblimo::server {

class Service {
 public:
  Service(Store& store, ServiceConfig config);

  HttpResponse Handle(const HttpRequest& request);
  /// Set before the listener starts, once the port it got is known.
  void SetPublicUrl(const std::string& url) { config_.publicUrl = url; }

  const Metrics& metrics() const { return metrics_; }
  RequestLog& log() { return log_; }
  BackendApi& backend() { return backend_; }
  TokenGate& tokens() { return tokens_; }

 private:
  HttpResponse Route(const HttpRequest& request);

  Store& store_;
  ServiceConfig config_;
  RequestLog log_;
  Metrics metrics_;
  RateLimiter perAddress_;
  RateLimiter perToken_;
  TokenGate tokens_;
  SocialApi social_;
  std::unique_ptr<SocialVerifier> verifier_;
  BackendApi backend_;
};

}  // namespace bobblimo::server
