// A small blocking HTTP/1.1 client over one keep-alive connection (reconnects when the server
// closed it). The back-end uses it to reach a social service that runs apart; tests use it too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bobblimo::server {

struct ClientReply {
  int status = 0;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string Header(const std::string& name) const;
};

class HttpClient {
 public:
  HttpClient(std::string host, std::uint16_t port);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  ClientReply Send(const std::string& method, const std::string& target, const std::string& body = {},
                   const std::vector<std::pair<std::string, std::string>>& headers = {});
  /// Sends bytes as they are and reads one reply (for malformed requests in tests).
  ClientReply SendRaw(const std::string& bytes);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

/// "http://HOST:PORT" split; throws std::invalid_argument otherwise.
std::pair<std::string, std::uint16_t> SplitHttpUrl(const std::string& url);

}  // namespace bobblimo::server
