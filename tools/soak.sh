#!/usr/bin/env bash
# Soak test: the built-in player plays every shipped level to its end (see the seeds below) under
# AddressSanitizer + UndefinedBehaviorSanitizer (and LeakSanitizer). A run fails on a crash, a
# leak or a sanitizer report, a field out of step after a shot (exit 3), a shot that never
# resolves or a level that neither wins nor loses within its frame limit (exit 4).
# Usage: tools/soak.sh [seeds...]   (given seeds: every level with each of them; by default each
# level with one of 1 2 3 in turn, which keeps a pack of a hundred levels and more within CI's time);
# SOAK_BUILD=dir builds and runs there.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=("$@")
rotate=0
if [ ${#seeds[@]} -eq 0 ]; then
  seeds=(1 2 3)
  rotate=1
fi

# The sanitizer build of tools/test.sh sanitize; SOAK_BUILD picks another folder.
build="${SOAK_BUILD:-build/sanitize}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBOBBLIMO_SANITIZE=ON -DBOBBLIMO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target bobblimo-sim
sim="$build/app/sim/bobblimo-sim"
out="$build/soak"
rm -rf "$out"
mkdir -p "$out"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

levels=()
for f in assets/Levels/*.txt; do
  n=$(basename "$f" .txt)
  [[ "$n" =~ ^[0-9]+$ ]] && levels+=("$n")
done
IFS=$'\n' levels=($(sort -n <<<"${levels[*]}")); unset IFS

play() {  # level seed
  local log="$out/level$1-seed$2"
  local rc=0
  "$sim" --level "$1" --seed "$2" --until-end --json >"$log.json" 2>"$log.err" || rc=$?
  echo "$rc" >"$log.rc"
}

jobs_max=$(nproc)
seeds_of() {  # level
  if [ "$rotate" = 1 ]; then echo "${seeds[$(( $1 % ${#seeds[@]} ))]}"; else echo "${seeds[@]}"; fi
}

for level in "${levels[@]}"; do
  for seed in $(seeds_of "$level"); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
    play "$level" "$seed" &
  done
done
wait

failed=0
total=0
for level in "${levels[@]}"; do
  for seed in $(seeds_of "$level"); do
    total=$((total + 1))
    log="$out/level$level-seed$seed"
    rc=$(cat "$log.rc")
    state=$(grep -o '"state":"[A-Za-z]*"' "$log.json" | head -1 | cut -d'"' -f4 || true)
    shots=$(grep -o '"aim":' "$log.json" | wc -l || true)
    case "$state" in
      WinProccess|WinBanner|WinMenu) verdict="won" ;;
      OutOfMoves|PreFailed|GameOver) verdict="lost" ;;
      *) verdict="did not end" ;;
    esac
    if [ "$rc" = 0 ] && [ "$verdict" != "did not end" ]; then
      echo "ok   level $level seed $seed: $verdict after $shots shots"
    else
      echo "FAIL level $level seed $seed: exit $rc, $verdict ($state): $(head -c 400 "$log.err" | head -3)"
      failed=$((failed + 1))
    fi
  done
done
echo "$((total - failed)) of $total soak runs ok"
[ "$failed" -eq 0 ]
