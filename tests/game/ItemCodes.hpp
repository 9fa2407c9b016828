// The cell codes of the shipped item table that the scene tests lay their levels out with, in one
// place; ShippedItemTable checks each against the table.
#pragma once

namespace bobblimo::testing {

inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kRed = 3;
inline constexpr int kCubBlue = 8;   // a blue creature, its decoration applied over the bubble
inline constexpr int kWheel = 14;    // the centre of a turning field, its decoration replaces the bubble
inline constexpr int kFire = 15;     // power-ups; fire's decoration is drawn behind
inline constexpr int kGrow = 16;
inline constexpr int kWater = 17;
inline constexpr int kTriple = 18;
inline constexpr int kIce = 19;      // opens into a random-colour kind
inline constexpr int kShell = 20;    // opens into red
inline constexpr int kStone = 21;    // opens into the shell
inline constexpr int kWrap = 22;     // breakable with no successor
inline constexpr int kMetal = 23;    // unbreakable
inline constexpr int kLight = 24;
inline constexpr int kCloud = 25;

/// One-letter names for drawing fields row by row.
namespace cells {
inline constexpr int B = kBlue;
inline constexpr int G = kGreen;
inline constexpr int R = kRed;
inline constexpr int W = kWheel;
inline constexpr int L = kLight;
inline constexpr int C = kCloud;
}  // namespace cells

}  // namespace bobblimo::testing
