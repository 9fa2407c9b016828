// An error reply: HTTP status, a short machine code and a one-line message for people.
#pragma once

#include <stdexcept>
#include <string>

namespace bobblimo::server {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(std::move(code)) {}

  int Status() const { return status_; }
  const std::string& Code() const { return code_; }

 private:
  int status_;
  std::string code_;
};

inline ApiError BadRequest(const std::string& message) { return {400, "bad_request", message}; }
inline ApiError Unauthorized(const std::string& code, const std::string& message) { return {401, code, message}; }
inline ApiError NotFound(const std::string& message) { return {404, "not_found", message}; }

/// The error body every failing reply carries: {"error": {"code": ..., "message": ...}}.
std::string ErrorBody(const std::string& code, const std::string& message);

}  // namespace bobblimo::server
