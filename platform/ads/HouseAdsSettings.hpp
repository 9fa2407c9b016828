// The tunable behaviour of the house-ads provider: how often and how fast a video loads, how it
// fails, how long it plays, what it reports, and the pictures and lines of its promotion.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace bobblimo {

/// Picture names come from the game's sprite library; an empty name draws a plain box.
struct HouseAdCreative {
    std::string backdrop;
    /// Float up the screen, wobbling.
    std::vector<std::string> bubbles;
    /// The hero's frames, shown in turn.
    std::vector<std::string> heroFrames;
    /// Bounces in the middle.
    std::string prize;
    /// One line per stretch of the video, in turn.
    std::vector<std::string> captions;
    std::string title = "Bobblimo";
    std::string closeButton;
    std::string closeIcon;
    std::string timerBadge;
    std::string barBack;
    std::string barFill;
};

struct HouseAdsSettings {
    /// Share of loads that find a video, 0 to 1.
    float fillRate = 1.0F;
    float loadSeconds = 1.5F;
    /// When set, every load fails with this message.
    std::string loadError;
    /// The message of a load that found no video.
    std::string noFillMessage = "No fill";
    float videoSeconds = 10.0F;
    /// What the provider reports with a watched video (the game decides what it pays).
    std::string rewardType = "coins";
    double rewardAmount = 10.0;
    HouseAdCreative creative;

    /// Fields the object does not set keep the values above. A field of the wrong type or out of
    /// range is skipped with one line in `problems`; unknown fields are reported the same way.
    static HouseAdsSettings FromJson(const nlohmann::json& doc, std::vector<std::string>& problems);
};

}  // namespace bobblimo
