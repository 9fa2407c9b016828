// Pictures of the rewards: the reward popup's ribbons and rays, the video, calendar and gift
// icons, the calendar's day cards and the timed prize's gift box.
#pragma once

#include <array>
#include <string_view>

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

namespace art {
inline constexpr std::array<std::string_view, 11> kMonetisationPictures{
    "reward_ribbon_gems", "reward_ribbon_life", "reward_rays_gems",     "reward_rays_life",
    "icon_video",         "icon_calendar",      "icon_gift",            "calendar_day",
    "calendar_day_today", "calendar_day_done",  "gift_box"};
}  // namespace art

void MakeMonetisationArt(ArtSheet& sheet);

}  // namespace bobblimo
