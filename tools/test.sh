#!/usr/bin/env bash
# Builds everything and runs every test. Usage: tools/test.sh [preset]  (default: "default";
# "sanitize" builds with AddressSanitizer + UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
