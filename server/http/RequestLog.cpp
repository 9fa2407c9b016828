/*
 * Builds a timestamped line from cleaned text outside the lock, then Emit hands it to the sink or
 * stderr under the lock, so lines from several threads don't mix.
 */
#include "server/http/RequestLog.hpp"

#include <chrono>
#include <ctime>

namespace bobblimo::server {

namespace {

// Control characters become '?', so a line break in a path can't start a second log line; text is
// cut at 200 bytes. The cast matters where char is signed: bytes from 0x80 up would be negative
// and be replaced too.
std::string Clean(const std::string& text) {
  std::string out;
  out.reserve(std::min<std::size_t>(text.size(), 200));
  for (const char c : text) {
    if (out.size() >= 200) break;
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  return out;
}

std::string Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // The _r form fills a local buffer, which matters because threads get here without holding the
  // mutex.
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

RequestLog::RequestLog(bool muted, Sink sink) : muted_(muted), sink_(std::move(sink)) {}

void RequestLog::Write(const std::string& method, const std::string& path, int status, double seconds) {
  if (muted_) return;
  char tail[64];
  std::snprintf(tail, sizeof tail, " %d %.3fms", status, seconds * 1000.0);
  Emit(Now() + " " + Clean(method) + " " + Clean(path) + tail);
}

void RequestLog::Message(const std::string& text) {
  if (muted_) return;
  Emit(Now() + " " + Clean(text));
}

void RequestLog::Emit(const std::string& line) {
  // The sink runs with the mutex held, so it must not write to this log itself.
  const std::lock_guard lock(mutex_);
  if (sink_) {
    sink_(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace bobblimo::server
