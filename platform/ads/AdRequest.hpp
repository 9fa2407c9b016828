// What a rewarded-video load asks for: the game sends no targeting, so a request carries nothing yet.
#pragma once

namespace bobblimo {

struct AdRequest {};

}  // namespace bobblimo
