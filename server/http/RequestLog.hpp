// One line per request: time, method, path (never the query), status and duration. Never a body,
// never a header, so no token or password can reach it.
#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace bobblimo::server {

class RequestLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  /// Lines go to stderr, unless a sink takes them (tests), or nowhere when muted.
  explicit RequestLog(bool muted = false, Sink sink = {});

  void Write(const std::string& method, const std::string& path, int status, double seconds);
  void Message(const std::string& text);

 private:
  void Emit(const std::string& line);

  bool muted_;
  Sink sink_;
  std::mutex mutex_;
};

}  // namespace bobblimo::server
