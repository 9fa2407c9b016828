// Request counters and a latency histogram, written out in Prometheus text form.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace bobblimo::server {

class Metrics {
 public:
  void Record(int status, double seconds);
  std::string Prometheus() const;

  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02,
                                                      0.05,   0.1,   0.25,  0.5,   1.0,  2.5};

 private:
  std::array<std::atomic<std::uint64_t>, 600> byStatus_{};
  std::array<std::atomic<std::uint64_t>, kBuckets.size()> buckets_{};
  std::atomic<std::uint64_t> count_{0};
  std::atomic<std::uint64_t> errors_{0};
  std::atomic<std::uint64_t> microsTotal_{0};
};

}  // namespace bobblimo::server
