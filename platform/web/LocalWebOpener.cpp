/*
 * Records each address in opened_ and logs it, without starting any program.
 */
#include "platform/web/LocalWebOpener.hpp"

#include "engine/core/Log.hpp"

namespace bobblimo {

void LocalWebOpener::OpenChecked(std::string_view address) {
    opened_.emplace_back(address);
    engine::Log::Current().Info("Open web address: " + std::string(address));
}

}  // namespace bobblimo
