// Small helpers for JSON replies.
#pragma once

#include "server/http/HttpMessage.hpp"
#include "server/protocol/JsonFields.hpp"

namespace bobblimo::server {

// no-store keeps browsers and proxies from holding on to replies, which may carry a session token
// or a changing balance.
inline HttpResponse JsonReply(const Json& body, int status = 200) {
  HttpResponse response;
  response.status = status;
  response.body = Dump(body);
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

}  // namespace bobblimo::server
