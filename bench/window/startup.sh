#!/usr/bin/env bash
# Wall time from start to the first drawn map frame and the peak resident memory of the game,
# under Xvfb; the first run of a fresh profile and two more that find the renderer answer kept.
# Usage: bench/window/startup.sh [GAME]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/app/bobblimo/bobblimo}"
[[ -x "$game" ]] || { echo "no game at $game" >&2; exit 2; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export BOBBLIMO_STORE="$dir/profile.db" game dir
tools/virtual-display.sh 1200x2000x24 bash -c '
    for run in first kept kept; do
        /usr/bin/time -f "$run start: %e s to the first map frame and out, peak %M kB" \
            "$game" --frames 1 --screenshot "$dir/shot.png" 2>&1 >/dev/null | grep -E " start: "
    done'
