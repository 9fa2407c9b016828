// Makes the interface pictures: panels and buttons (9-slice friendly), bars, icons, map path and nodes.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

/// Panels and buttons keep their rounded corners within 40 px of each edge, so they can be
/// stretched by slicing 40 px borders.
inline constexpr int kSliceBorder = 40;
/// Interface pictures (the menus', the shops' and the popups') are drawn at twice the reference
/// pixels they usually cover.
inline constexpr float kUiPpu = 200.0F;

void MakeInterfaceArt(ArtSheet& sheet);

}  // namespace bobblimo
