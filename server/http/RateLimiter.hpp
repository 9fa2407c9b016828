// Token buckets per key (a client address, a token's selector): a key over its rate gets 429.
// The buckets live in memory only; with several instances each one limits its own share.
#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace bobblimo::server {

class RateLimiter {
 public:
  /// perSecond <= 0 turns the limit off; burst is how many requests may come at once.
  RateLimiter(double perSecond, double burst);

  bool Allow(const std::string& key);
  bool Allow(const std::string& key, std::chrono::steady_clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
  };

  double perSecond_;
  double burst_;
  std::array<Shard, 16> shards_;
};

}  // namespace bobblimo::server
