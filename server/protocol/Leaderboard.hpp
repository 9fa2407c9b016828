// Leaderboard short codes: "Level" (reached levels) and "LB.Level.N" (best score of level N).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bobblimo::server {

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 10000;

struct Leaderboard {
  int level = 0;  // 0: the reached-level board; otherwise the level whose scores it ranks
  bool IsReachedLevel() const { return level == 0; }
  /// The name of the number each row carries: "Level" or "Score".
  const char* ValueName() const { return IsReachedLevel() ? "Level" : "Score"; }
};

std::optional<Leaderboard> ParseLeaderboard(std::string_view shortCode);
std::string ScoreBoardCode(int level);

}  // namespace bobblimo::server
