/*
 * Record adds each answered request to a set of atomic counters, and Prometheus turns their
 * current values into text. No lock is taken, so a scrape that runs beside Record may see one
 * counter updated and another not yet.
 */
#include "server/http/Metrics.hpp"

#include <cstdio>

namespace bobblimo::server {

void Metrics::Record(int status, double seconds) {
  // A status outside 0 to 599 gets no line of its own but still counts in the totals below.
  if (status >= 0 && status < static_cast<int>(byStatus_.size())) {
    byStatus_[static_cast<std::size_t>(status)].fetch_add(1, std::memory_order_relaxed);
  }
  if (status >= 400) errors_.fetch_add(1, std::memory_order_relaxed);
  count_.fetch_add(1, std::memory_order_relaxed);
  // Kept as whole microseconds so that an integer counter will do: 0.25 s adds 250000.
  microsTotal_.fetch_add(static_cast<std::uint64_t>(seconds * 1e6), std::memory_order_relaxed);
  // Only the first bucket that fits is raised: 0.003 s goes to the 0.005 one. A request over 2.5 s
  // fits none and shows up in count_ alone.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) {
      buckets_[i].fetch_add(1, std::memory_order_relaxed);
      break;
    }
  }
}

std::string Metrics::Prometheus() const {
  std::string out;
  char line[160];
  out += "# HELP bobblimo_requests_total Requests answered, by status.\n# TYPE bobblimo_requests_total counter\n";
  for (std::size_t status = 0; status < byStatus_.size(); ++status) {
    const auto n = byStatus_[status].load(std::memory_order_relaxed);
    if (n == 0) continue;
    std::snprintf(line, sizeof line, "bobblimo_requests_total{status=\"%zu\"} %llu\n", status,
                  static_cast<unsigned long long>(n));
    out += line;
  }
  out += "# HELP bobblimo_request_errors_total Requests answered with a 4xx or 5xx status.\n"
         "# TYPE bobblimo_request_errors_total counter\n";
  std::snprintf(line, sizeof line, "bobblimo_request_errors_total %llu\n",
                static_cast<unsigned long long>(errors_.load(std::memory_order_relaxed)));
  out += line;
  out += "# HELP bobblimo_request_duration_seconds Time from a whole request to its reply.\n"
         "# TYPE bobblimo_request_duration_seconds histogram\n";
  // Prometheus expects each bucket to include the smaller ones, so they are summed here: after
  // 0.0004 s and 0.003 s, le="0.0005" shows 1 and le="0.005" shows 2.
  std::uint64_t cumulative = 0;
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    cumulative += buckets_[i].load(std::memory_order_relaxed);
    std::snprintf(line, sizeof line, "bobblimo_request_duration_seconds_bucket{le=\"%g\"} %llu\n", kBuckets[i],
                  static_cast<unsigned long long>(cumulative));
    out += line;
  }
  // Loaded once so that the +Inf bucket and the _count line agree, as the format requires.
  const auto count = count_.load(std::memory_order_relaxed);
  std::snprintf(line, sizeof line, "bobblimo_request_duration_seconds_bucket{le=\"+Inf\"} %llu\n",
                static_cast<unsigned long long>(count));
  out += line;
  std::snprintf(line, sizeof line, "bobblimo_request_duration_seconds_sum %.6f\n",
                static_cast<double>(microsTotal_.load(std::memory_order_relaxed)) / 1e6);
  out += line;
  std::snprintf(line, sizeof line, "bobblimo_request_duration_seconds_count %llu\n",
                static_cast<unsigned long long>(count));
  out += line;
  return out;
}

}  // namespace bobblimo::server
