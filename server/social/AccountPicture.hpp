// Each account's picture: a 128 x 128 PNG drawn from its id (a mirrored 5 x 5 pattern in one
// colour), the same every time, so no picture is ever stored.
#pragma once

#include <cstdint>
#include <string>

namespace bobblimo::server {

inline constexpr int kPictureSize = 128;

std::string AccountPicturePng(std::int64_t accountId);

}  // namespace bobblimo::server
