#!/usr/bin/env bash
# Runs a command inside a virtual X display of its own and stops the display afterwards:
#   tools/virtual-display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
# Exits with the command's status; 77 (skipped) without Xvfb or xauth.
#
# Xvfb picks a free display number itself (-displayfd) and reports it only once it listens;
# xvfb-run guesses a number from lock files, and tests started together now and then got a display
# no client could open. The display is checked with a real client before the command runs, and
# the server's own messages are shown when it cannot be started.
set -uo pipefail

screen="${1:?usage: virtual-display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]}"
shift
[[ $# -gt 0 ]] || { echo "usage: virtual-display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]" >&2; exit 2; }
for tool in Xvfb xauth xdpyinfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (apt-get install xvfb xauth x11-utils)"
        exit 77
    fi
done

dir="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-display.XXXXXX")"
server=""
stop_server() {
    if [[ -n "$server" ]]; then
        kill -TERM "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=""
    fi
}
trap 'stop_server; rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT HUP  # so the EXIT trap stops the server

# One cookie for whatever number the server picks: an entry with no display number matches any.
export XAUTHORITY="$dir/Xauthority"
: >"$XAUTHORITY"
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
protocol="$(printf 'MIT-MAGIC-COOKIE-1' | od -An -tx1 | tr -d ' \n')"
echo "ffff 0000  0000  0012 $protocol 0010 $cookie" | xauth -f "$XAUTHORITY" nmerge - ||
    { echo "FAIL: could not write the display's cookie" >&2; exit 1; }

# Starts a server and sets DISPLAY; returns 1 when it did not come up within 10 s or no client
# can open it. -noreset: by default the server resets each time its last client leaves (the check
# below, a game's own short first connection, a closed game), and an open while it resets fails
# (1 to 2 in 100 opens right after a close), so a game now and then found "no display".
start_server() {
    local number=""
    : >"$dir/number"
    Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp -auth "$XAUTHORITY" \
        3>"$dir/number" >>"$dir/server.log" 2>&1 &
    server=$!
    for _ in $(seq 1 100); do
        number="$(head -n 1 "$dir/number")"
        [[ "$number" =~ ^[0-9]+$ ]] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    [[ "$number" =~ ^[0-9]+$ ]] || return 1
    export DISPLAY=":$number"
    xdpyinfo >/dev/null 2>>"$dir/server.log"
}

for attempt in 1 2 3; do
    start_server && break
    echo "virtual display: start $attempt failed" >&2
    stop_server
    if [[ $attempt -eq 3 ]]; then
        echo "FAIL: no virtual display could be started; the server said:" >&2
        tail -n 20 "$dir/server.log" >&2
        exit 1
    fi
done

"$@"
rc=$?
exit $rc
