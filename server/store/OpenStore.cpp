/*
 * Picks the store by the URL's scheme. What follows "sqlite:" is the file path, so
 * "sqlite:game.db" opens game.db, while a PostgreSQL URL is passed on whole. The options reach the
 * SQLite store alone.
 */
#include <stdexcept>

#include "server/store/PostgresStore.hpp"
#include "server/store/SqliteStore.hpp"

namespace bobblimo::server {

std::unique_ptr<Store> OpenStore(const std::string& url, const StoreOptions& options) {
  constexpr std::string_view sqlite = "sqlite:";
  if (url.starts_with(sqlite)) {
    const std::string path = url.substr(sqlite.size());
    if (path.empty()) throw std::invalid_argument("--db sqlite:PATH needs a file path");
    return std::make_unique<SqliteStore>(path, options);
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) return std::make_unique<PostgresStore>(url);
  throw std::invalid_argument("--db takes sqlite:PATH or postgresql://...");
}

}  // namespace bobblimo::server
