/*
 * Starts out with a LocalWebOpener, which only records and logs.
 */
#include "platform/web/WebOpeners.hpp"

#include "platform/web/LocalWebOpener.hpp"

namespace bobblimo {

WebOpeners::WebOpeners(engine::Engine& /*engine*/) : opener(std::make_shared<LocalWebOpener>()) {}

}  // namespace bobblimo
