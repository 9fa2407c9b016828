#!/usr/bin/env bash
# Fuzzes the level reader with libFuzzer (clang). Usage: tools/fuzz.sh [seconds] (default 60).
# The shipped levels are the seed corpus; new inputs go to build/fuzz/corpus, crashes to build/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBOBBLIMO_FUZZ=ON \
  -DBOBBLIMO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target level_reader_fuzz
mkdir -p "$build/corpus" "$build/crashes"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/fuzz/level_reader_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -dict=fuzz/level_reader.dict -artifact_prefix="$build/crashes/" -print_final_stats=1 \
  "$build/corpus" assets/Levels
