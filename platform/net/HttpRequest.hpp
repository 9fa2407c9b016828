// One HTTP request of the game's online side and the reply it gets.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bobblimo {

struct HttpRequest {
    std::string method = "GET";
    /// Absolute http:// or https:// address; any other scheme is refused by the client.
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpReply {
    long status = 0;
    std::string body;
    std::string contentType;
};

}  // namespace bobblimo
