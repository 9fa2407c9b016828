/*
 * Saves through the inner store, then starts a background flush whose outcome Save() does not
 * report.
 */
#include "engine/web/WebStore.hpp"

#include "engine/web/WebFileSystem.hpp"

namespace engine {

bool WebStore::Save() {
    const bool saved = inner_->Save();
    if (saved) WebFileSystem::Flush();
    return saved;
}

}  // namespace engine
