// The online hub's parameterless notifications (signed in, signed out, friends placed, picture loaded).
#pragma once

#include "engine/core/Event.hpp"

namespace bobblimo {

using NetworkEvents = engine::Event<>;

}  // namespace bobblimo
