/*
 * Picks a shard by the key's hash and, under that shard's lock, refills the key's bucket for the
 * time passed, then takes one token or refuses. Keys in different shards don't wait for each
 * other.
 */
#include "server/http/RateLimiter.hpp"

#include <algorithm>

namespace bobblimo::server {

// A burst below 1 could never hold the whole token that a request costs.
RateLimiter::RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(1.0, burst)) {}

bool RateLimiter::Allow(const std::string& key) { return Allow(key, std::chrono::steady_clock::now()); }

bool RateLimiter::Allow(const std::string& key, std::chrono::steady_clock::time_point now) {
  if (perSecond_ <= 0) return true;
  Shard& shard = shards_[std::hash<std::string>{}(key) % shards_.size()];
  const std::lock_guard lock(shard.mutex);
  // Full buckets carry no information: drop them when the table grows, so memory stays bounded.
  if (shard.buckets.size() > 50000) {
    std::erase_if(shard.buckets, [&](const auto& entry) {
      const double idle = std::chrono::duration<double>(now - entry.second.last).count();
      return entry.second.tokens + idle * perSecond_ >= burst_;
    });
  }
  auto [it, fresh] = shard.buckets.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    // At 2 per second and burst 5, a bucket with 0.5 tokens has 2.5 after one second, and 1.5 once
    // this request is let through.
    bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
    bucket.last = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace bobblimo::server
