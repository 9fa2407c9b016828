#!/usr/bin/env bash
# Runs the server's protocol, process and crash tests on PostgreSQL: a throwaway cluster in a
# temporary folder (tools/pg-cluster.sh: initdb and pg_ctl as the postgres user), reached over its
# Unix socket only, stopped and removed at the end whatever happens.
# Usage: tools/pg-tests.sh [BUILD_DIR]   (default build/default; build it first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
tests="$build/tests/server_tests"
if [ ! -x "$tests" ]; then
  echo "pg-tests: $tests is missing; build first (cmake --build --preset default)" >&2
  exit 1
fi

work=$(mktemp -d /tmp/bobblimo-pg.XXXXXX)
trap 'tools/pg-cluster.sh stop "$work"' EXIT
# fsync is off: the cluster dies with the run, and the crash tests kill the server, not the database.
url=$(tools/pg-cluster.sh start "$work" fsync=off)

BOBBLIMO_TEST_PG="$url" "$tests" --gtest_filter='*/postgresql' --gtest_brief=1
