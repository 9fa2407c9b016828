#include "platform/ads/HouseAdService.hpp"

namespace bobblimo {

void HouseAdService::Initialize(std::string_view /*appId*/) {
    // House videos need no account: the id is only what a network provider would take.
    initialized_ = true;
}

}  // namespace bobblimo
