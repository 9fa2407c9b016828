#!/usr/bin/env bash
# Builds bobblimo-server (optimised) and starts it on SQLite, listening on 127.0.0.1:8080 unless
# --listen says otherwise. Any other option of bobblimo-server may follow, e.g.
#   tools/server.sh --listen 127.0.0.1:9000
# The database file is $BOBBLIMO_SERVER_DB, or bobblimo/server.db under $XDG_DATA_HOME
# (~/.local/share). Accounts for testing: build/release/server/bobblimo-server --db sqlite:FILE account add ...
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target bobblimo-server >/dev/null
data="${XDG_DATA_HOME:-$HOME/.local/share}/bobblimo"
mkdir -p "$data"
exec build/release/server/bobblimo-server --db "sqlite:${BOBBLIMO_SERVER_DB:-$data/server.db}" "$@"
