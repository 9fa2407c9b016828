/*
 * Starts libsodium on the first call; later calls repeat only the result check.
 */
#include "server/security/Sodium.hpp"

#include <stdexcept>

#include <sodium.h>

namespace bobblimo::server {

void EnsureSodium() {
  static const int ready = sodium_init();
  if (ready < 0) throw std::runtime_error("libsodium could not start");
}

}  // namespace bobblimo::server
