#!/usr/bin/env bash
# Load benchmark of bobblimo-server: 10,000 players, 60 % writes and 40 % reads, 200 keep-alive
# connections (wrk with load.lua), on SQLite and on a throwaway PostgreSQL cluster. Each run first
# measures the store alone for the same mix (server_load store), then the server over HTTP.
# Usage: bench/server/load.sh [SECONDS] [SERVER_THREADS]     (release build; loopback only)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-10}"
threads="${2:-8}"
players=10000
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 8 --target bobblimo-server server_load >/dev/null
server=build/release/server/bobblimo-server
load=build/release/bench/server/server_load

work=$(mktemp -d /tmp/bobblimo-load.XXXXXX)
chmod 755 "$work"  # the postgres user must reach the cluster folder inside
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -d "$work/pg" ]; then tools/pg-cluster.sh stop "$work/pg"; fi
  rm -rf "$work"
}
trap cleanup EXIT

run() {
  local name="$1" db="$2"
  echo "== $name: $players players, $threads server threads, 200 connections, ${seconds}s"
  "$load" seed --db "$db" --players "$players" --tokens "$work/tokens" --threads 8
  "$load" store --db "$db" --tokens "$work/tokens" --seconds "$seconds" --threads "$threads"
  "$server" --listen 127.0.0.1:0 --db "$db" --threads "$threads" --quiet \
    --rate-per-address 0 --rate-per-token 0 >"$work/listen" &
  pid=$!
  for _ in $(seq 50); do grep -q listening "$work/listen" && break; sleep 0.1; done
  local url
  url=$(grep -o 'http://[0-9.]*:[0-9]*' "$work/listen")
  wrk -t4 -c200 -d"${seconds}s" -s bench/server/load.lua "$url" -- "$work/tokens" | grep '^http:'
  kill -TERM "$pid"
  wait "$pid"
  pid=""
}

run SQLite "sqlite:$work/load.db"
# synchronous_commit=off matches SQLite's WAL + synchronous=NORMAL: an answered write survives a
# crash of the server, and only an operating-system crash may lose the last moments.
pg=$(tools/pg-cluster.sh start "$work/pg" synchronous_commit=off shared_buffers=256MB)
run PostgreSQL "$pg"
