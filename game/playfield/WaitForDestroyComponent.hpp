// An empty marker on a bubble or effect that is about to go; the end-of-shot sweep waits for none.
#pragma once

#include "engine/core/Component.hpp"

namespace bobblimo {

class WaitForDestroyComponent final : public engine::Component {};

}  // namespace bobblimo
