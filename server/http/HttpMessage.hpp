// A request as the service sees it and the reply it gives, free of any HTTP library's types.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bobblimo::server {

struct HttpRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after '?', still percent-encoded
  std::string authorization;
  std::string body;
  std::string remoteAddress;
  bool bodyTooLarge = false;  // the connection read more than the body cap; the body is empty
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

}  // namespace bobblimo::server
