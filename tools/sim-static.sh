#!/usr/bin/env bash
# Builds the fast simulator: bobblimo-sim as one static executable with link-time optimisation
# (cmake/StaticSim.cmake), in build/sim-static, and prints its path. Its output must be the same,
# byte for byte, as any other build's: it only starts and runs faster, which is what the
# simulator's benchmark (bench/sim_levels.sh) measures.
# Usage: tools/sim-static.sh [--check]
#   --check  then plays every shipped level, seeds 1-3, with it and with build/default's simulator
#            (built if needed) and fails on any difference (Box2D is compiled here, not Debian's).
set -euo pipefail
cd "$(dirname "$0")/.."
check=""
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: tools/sim-static.sh [--check]" >&2; exit 2 ;;
esac
tools/setup.sh >&2
tools/apt-install.sh dpkg-dev >&2
BOBBLIMO_STATIC_PREFIX=$(tools/static-deps.sh)
export BOBBLIMO_STATIC_PREFIX
cmake --preset sim-static --fresh >/dev/null  # the libraries' folders change with their recipes
cmake --build --preset sim-static -j "$(nproc)" >&2
if [ -n "$check" ]; then
  recording=$(mktemp -d)
  trap 'rm -rf "$recording"' EXIT
  SIM_COMPARE_BUILD=build/default tools/sim-compare.sh --record "$recording" >&2
  SIM_COMPARE_BUILD=build/sim-static tools/sim-compare.sh --against "$recording" >&2
fi
echo "build/sim-static/app/sim/bobblimo-sim"
