// The names under which the game's generated pictures sit in the sprite library.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/common/ItemColor.hpp"
#include "game/common/Powerups.hpp"

namespace bobblimo::art {

/// A bubble picture is 128 px at 192 px per unit: 0.67 units, the width of one cell.
inline constexpr int kBubblePixels = 128;
inline constexpr float kBubblePixelsPerUnit = 192.0F;

/// The six playable colours in ItemColor order, and their name parts ("blue" ...).
inline constexpr std::array<ItemColor, 6> kColors{ItemColor::BLUE,   ItemColor::GREEN,  ItemColor::RED,
                                                  ItemColor::VIOLET, ItemColor::YELLOW, ItemColor::ORANGE};
inline constexpr std::array<std::string_view, 6> kColorNames{"blue", "green", "red", "violet", "yellow", "orange"};
inline constexpr std::array<Powerups, 4> kPowerups{Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE};
inline constexpr std::array<std::string_view, 4> kPowerupNames{"fire", "grow", "water", "triple"};

/// "blue" for BLUE ...; "" for colours without a plain bubble.
constexpr std::string_view ColorPart(ItemColor c) {
    for (std::size_t i = 0; i < kColors.size(); ++i)
        if (kColors[i] == c) return kColorNames[i];
    return "";
}
constexpr std::string_view PowerupPart(Powerups p) {
    for (std::size_t i = 0; i < kPowerups.size(); ++i)
        if (kPowerups[i] == p) return kPowerupNames[i];
    return "";
}

/// "ball_red"; "ball_random" for random, "ball_unbreakable" for Unbreakable, "" for None.
inline std::string BallName(ItemColor c) {
    if (c == ItemColor::random) return "ball_random";
    if (c == ItemColor::Unbreakable) return "ball_unbreakable";
    const std::string_view part = ColorPart(c);
    return part.empty() ? std::string{} : "ball_" + std::string(part);
}
/// "ball_cub_red": the creature inside a bubble of that colour.
inline std::string CubBallName(ItemColor c) {
    const std::string_view part = ColorPart(c);
    return part.empty() ? std::string{} : "ball_cub_" + std::string(part);
}
/// "ball_fire" ...: the bubble carrying the power-up.
inline std::string PowerupBallName(Powerups p) {
    const std::string_view part = PowerupPart(p);
    return part.empty() ? std::string{} : "ball_" + std::string(part);
}
/// "powerup_fire" ...: the bare symbol.
inline std::string PowerupSymbolName(Powerups p) {
    const std::string_view part = PowerupPart(p);
    return part.empty() ? std::string{} : "powerup_" + std::string(part);
}
/// "lamp_fire" ... and the fill disc "lamp_fill_fire" ... for an image with fill amount.
inline std::string LampName(Powerups p) {
    const std::string_view part = PowerupPart(p);
    return part.empty() ? std::string{} : "lamp_" + std::string(part);
}
inline std::string LampFillName(Powerups p) {
    const std::string_view part = PowerupPart(p);
    return part.empty() ? std::string{} : "lamp_fill_" + std::string(part);
}
/// The launcher character holding a bubble of colour `c` ("char_hold_red").
inline std::string CharacterHoldName(ItemColor c) {
    const std::string_view part = ColorPart(c);
    return part.empty() ? std::string{} : "char_hold_" + std::string(part);
}

/// Boost icons, indexed by BoostType (ExtraSwitchBallsBoost, ColorBallBoost, AimBoost).
inline constexpr std::array<std::string_view, 3> kBoostIcons{"boost_extra_switch", "boost_color_ball", "boost_aim"};
/// Backgrounds of the game scene in level order (one every 20 levels), and the map's own.
inline constexpr std::array<std::string_view, 6> kBackgrounds{"bg_1", "bg_2", "bg_3", "bg_4", "bg_5", "bg_6"};
inline constexpr std::string_view kMapBackground = "bg_map";
/// The map's six painted worlds, one stretch of twenty levels each, from the bottom up.
inline constexpr std::array<std::string_view, 6> kMapWorlds{"map_world_1", "map_world_2", "map_world_3",
                                                            "map_world_4", "map_world_5", "map_world_6"};
/// The character's frames beside "char_hold_<colour>": empty hands, throwing, won, lost.
inline constexpr std::array<std::string_view, 4> kCharacterPoses{"char_idle", "char_throw", "char_win", "char_lose"};

/// Every other picture, by group. Together with the names built above this is the whole set.
inline constexpr std::array<std::string_view, 27> kFieldPictures{
    "ball_random",   "ball_rainbow",    "ball_rotation", "ball_ice",        "ball_stone",   "stone_cracked",
    "ball_bubble_wrap", "ball_unbreakable", "ball_light", "ball_cloud",     "cub_in_bubble", "rotation_wheel",
    "ice_shell",     "shell_red",       "wrap",          "metal_rim",       "light_glow",   "cloud_puff",
    "fire_glow",     "leaf_sprout",     "water_ripple",  "triple_spark",    "dot",          "dot_glow",
    "aim_glow",      "target_star",     "top_border"};
inline constexpr std::array<std::string_view, 19> kEffectPictures{
    "BubbleExplosion", "fire_blast",    "triple_blast",  "leaf_burst",      "water_splash", "ice_break",
    "shell_break",     "stone_crack",   "wrap_pop",      "light_flash",     "cloud_clear",  "cub_free",
    "particle_soft",   "particle_star", "particle_leaf", "particle_drop",   "particle_spark", "particle_shard",
    "particle_confetti"};
inline constexpr std::array<std::string_view, 12> kItemPictures{
    "pot", "pot_glow", "gem", "heart", "heart_empty", "star", "star_empty", "coin", "lock", "check", "launcher",
    "launcher_arrow"};
inline constexpr std::array<std::string_view, 30> kInterfacePictures{
    "panel",         "panel_dark",       "panel_header",     "button_green",      "button_blue",
    "button_orange", "button_red",       "button_grey",      "button_round_green", "button_round_blue",
    "bar_back",      "bar_fill",         "slider_knob",      "icon_close",         "icon_plus",
    "icon_play",     "icon_pause",       "icon_settings",    "icon_sound",         "icon_sound_off",
    "icon_music",    "icon_music_off",   "icon_back",        "icon_home",          "icon_retry",
    "map_path_dot",  "level_node_open",  "level_node_locked", "level_node_current", "level_node_done"};
/// The level's top bar, the score bar's star markers, the goal icons, the round close button and the
/// moves badge.
inline constexpr std::array<std::string_view, 7> kHudPictures{"hud_bar",      "star_marker", "target_top",
                                                              "target_round", "target_pets", "button_round_red",
                                                              "button_round_white"};

}  // namespace bobblimo::art
