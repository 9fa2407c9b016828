#!/usr/bin/env bash
# Runs one benchmark briefly for the tests: bench/smoke.sh [--display] PROGRAM [ARGS...].
# --display runs it inside a virtual display. Exits 77 (skipped) when Xvfb is needed and missing.
set -euo pipefail
display=0
if [[ "${1:-}" == --display ]]; then
    display=1
    shift
fi
export BOBBLIMO_BENCH_QUICK=1
if [[ $display -eq 1 || "$1" == */window/* ]]; then
    for tool in Xvfb xauth xdpyinfo xdotool; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
fi
if [[ $display -eq 1 ]]; then
    exec "$(dirname "$0")/../tools/virtual-display.sh" 1200x2000x24 "$@"
fi
exec "$@"
