// The settings of one server process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/http/RequestLog.hpp"
#include "server/security/Passwords.hpp"

namespace bobblimo::server {

struct ServiceConfig {
  /// Where clients reach this server; picture addresses are built on it.
  std::string publicUrl = "http://127.0.0.1:8080";
  std::int64_t accessTokenTtl = 24 * 3600;
  std::int64_t sessionTokenTtl = 24 * 3600;
  PasswordCost passwordCost = PasswordCost::Interactive();
  double ratePerAddress = 500;  // requests per second; 0 turns the limit off
  double burstPerAddress = 1000;
  double ratePerToken = 20;
  double burstPerToken = 40;
  /// Unix seconds; the system clock when empty.
  std::function<std::int64_t()> clock;
  /// When set, connect checks access tokens with a social service over HTTP at this address
  /// ("http://HOST:PORT") instead of in this process.
  std::string socialUrl;
  bool quiet = false;
  RequestLog::Sink logSink;
};

}  // namespace bobblimo::server
