// The HTTP/1.1 listener (Boost.Beast on Asio): keep-alive connections served by a fixed pool of
// worker threads, request bodies capped, and a stop that lets the requests in flight finish.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "server/http/HttpMessage.hpp"

namespace bobblimo::server {

struct HttpServerOptions {
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  int threads = 4;
  std::size_t bodyLimit = 64 * 1024;
  std::chrono::seconds idleTimeout{30};
};

class HttpServer {
 public:
  HttpServer(const HttpServerOptions& options, HttpHandler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Starts the workers; the socket is bound and listening from construction on.
  void Start();
  /// The bound port (the chosen one when the options asked for 0).
  std::uint16_t Port() const;
  const std::string& Address() const;
  /// Stops accepting, closes idle connections, lets replies in flight go out; returns at once.
  void Stop();
  /// Blocks until every worker has finished (after Stop).
  void Wait();

  class Impl;  // public in name only, so the connection class beside it can reach it

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace bobblimo::server
