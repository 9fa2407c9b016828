#!/usr/bin/env bash
# A throwaway PostgreSQL cluster in a folder, reached only over its Unix socket there.
#   tools/pg-cluster.sh start DIR [SETTING=VALUE ...]   prints the database URL
#   tools/pg-cluster.sh stop DIR                        stops it and removes DIR
# As root, initdb and pg_ctl run as the postgres user (PostgreSQL refuses to run as root).
set -euo pipefail
command="${1:?start or stop}"
dir="${2:?folder}"
shift 2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ]; then
  echo "pg-cluster: no PostgreSQL server found; tools/setup.sh installs it" >&2
  exit 1
fi
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$command" in
  start)
    mkdir -p "$dir"
    chmod 755 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
    as_postgres "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-sync >"$dir/initdb.log"
    settings="-k $dir -c listen_addresses='' -c max_connections=300"
    for setting in "$@"; do settings="$settings -c $setting"; done
    as_postgres "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "$settings" start >/dev/null
    as_postgres "$bindir/createdb" -h "$dir" -U postgres bobblimo
    echo "postgresql://postgres@/bobblimo?host=$dir"
    ;;
  stop)
    as_postgres "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *)
    echo "pg-cluster: start or stop" >&2
    exit 2
    ;;
esac
