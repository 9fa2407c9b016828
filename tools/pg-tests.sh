#!/usr/bin/env bash
# Runs the server's protocol, process and crash tests on PostgreSQL: a throwaway cluster in a
# temporary folder (initdb and pg_ctl as the postgres user; PostgreSQL refuses to run as root),
# reached over its Unix socket only, stopped and removed at the end whatever happens.
# Usage: tools/pg-tests.sh [BUILD_DIR]   (default build/default; build it first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
tests="$build/tests/server_tests"
if [ ! -x "$tests" ]; then
  echo "pg-tests: $tests is missing; build first (cmake --build --preset default)" >&2
  exit 1
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ]; then
  echo "pg-tests: no PostgreSQL server found; tools/setup.sh installs it" >&2
  exit 1
fi

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

work=$(mktemp -d /tmp/bobblimo-pg.XXXXXX)
chmod 755 "$work"
[ "$(id -u)" -eq 0 ] && chown postgres "$work"
stop_cluster() {
  as_postgres "$bindir/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop_cluster EXIT

as_postgres "$bindir/initdb" -D "$work/data" -U postgres -A trust -E UTF8 --no-sync >"$work/initdb.log"
# No TCP at all: the socket in the temporary folder is the only way in. fsync is off because the
# cluster dies with the run; the crash tests kill the server, not the database.
as_postgres "$bindir/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
  -o "-k $work -c listen_addresses='' -c fsync=off -c max_connections=200" start >/dev/null
as_postgres "$bindir/createdb" -h "$work" -U postgres bobblimo_test

export BOBBLIMO_TEST_PG="postgresql://postgres@/bobblimo_test?host=$work"
"$tests" --gtest_filter='*/postgresql' --gtest_brief=1
