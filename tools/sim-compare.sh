#!/usr/bin/env bash
# Compares what the simulator prints for every shipped level with seeds 1-3 (the built-in player
# to the level's end, JSON) between a base commit and the working tree, byte for byte. Meant for
# changes that must not change behaviour: any difference is listed and the exit status is 1.
# Usage: tools/sim-compare.sh [BASE]        (default: main)
#        tools/sim-compare.sh --record DIR   (writes the working tree's outputs to DIR, nothing else)
#        tools/sim-compare.sh --against DIR  (compares the working tree with a recording)
# The base is built once per commit in build/sim-compare/<commit> (a detached work tree of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seeds=(1 2 3)
jobs_max=$(( $(nproc) > 8 ? 8 : $(nproc) ))

levels() {  # the shipped level numbers of a source tree, in order
  for f in "$1"/assets/Levels/*.txt; do
    n=$(basename "$f" .txt)
    [[ "$n" =~ ^[0-9]+$ ]] && echo "$n"
  done | sort -n
}

build_sim() {  # source-dir build-dir
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBOBBLIMO_BENCH=OFF >/dev/null
  cmake --build "$2" -j "$jobs_max" --target bobblimo-sim >/dev/null
}

record() {  # source-dir sim out-dir
  rm -rf "$3"
  mkdir -p "$3"
  for level in $(levels "$1"); do
    for seed in "${seeds[@]}"; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
      ( rc=0
        "$2" --level "$level" --seed "$seed" --until-end --json >"$3/level$level-seed$seed.json" 2>/dev/null || rc=$?
        echo "exit $rc" >>"$3/level$level-seed$seed.json" ) &
    done
  done
  wait
}

if [ "${1:-}" = "--record" ]; then
  [ $# -eq 2 ] || { echo "usage: tools/sim-compare.sh --record DIR" >&2; exit 2; }
  build_sim "$root" build/sim-compare/tree
  record "$root" build/sim-compare/tree/app/sim/bobblimo-sim "$2"
  echo "recorded $(ls "$2" | wc -l) runs in $2"
  exit 0
fi

if [ "${1:-}" = "--against" ]; then
  [ $# -eq 2 ] && [ -d "$2" ] || { echo "usage: tools/sim-compare.sh --against DIR (a folder made by --record)" >&2; exit 2; }
  build_sim "$root" build/sim-compare/tree
  record "$root" build/sim-compare/tree/app/sim/bobblimo-sim build/sim-compare/tree/out
  if diff -r "$2" build/sim-compare/tree/out >build/sim-compare/diff.txt; then
    echo "same: $(ls build/sim-compare/tree/out | wc -l) runs print the same bytes as the recording in $2"
    exit 0
  fi
  echo "DIFFERENT from the recording in $2:"
  grep -E '^(diff|Only)' build/sim-compare/diff.txt
  exit 1
fi

base=$(git rev-parse --verify "${1:-main}^{commit}")
base_src="build/sim-compare/$base/src"
if [ ! -d "$base_src" ]; then
  git worktree add --detach "$base_src" "$base" >/dev/null 2>&1
fi
build_sim "$base_src" "build/sim-compare/$base/build"
build_sim "$root" build/sim-compare/tree
record "$base_src" "build/sim-compare/$base/build/app/sim/bobblimo-sim" "build/sim-compare/$base/out"
record "$root" build/sim-compare/tree/app/sim/bobblimo-sim build/sim-compare/tree/out

if diff -r "build/sim-compare/$base/out" build/sim-compare/tree/out >build/sim-compare/diff.txt; then
  echo "same: $(ls build/sim-compare/tree/out | wc -l) runs print the same bytes as ${base:0:12}"
else
  echo "DIFFERENT from ${base:0:12}:"
  grep -E '^(diff|Only)' build/sim-compare/diff.txt | sed 's|build/sim-compare/||g'
  exit 1
fi
