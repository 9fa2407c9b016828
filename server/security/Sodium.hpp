// libsodium is made ready once, before any use.
#pragma once

namespace bobblimo::server {

void EnsureSodium();

}  // namespace bobblimo::server
