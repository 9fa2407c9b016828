#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ (index.html, bobblimo.js, .wasm, .data) with
# Debian's emscripten and the libraries web/deps.sh builds once into its cache.
#   tools/web.sh            build
#   tools/web.sh --serve [PORT]   build, then serve build/web on http://127.0.0.1:PORT (8080)
#   tools/web.sh --test     build, then play it in headless chromium (tests/web/play.mjs)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
test=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --test) test=1 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "tools/web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done

command -v emcc >/dev/null || { echo "tools/web.sh: emcc is missing; run tools/setup-web.sh" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs  # emcc's JS tools need Debian's acorn

mapfile -t prefixes < <(web/deps.sh)
[ ${#prefixes[@]} -gt 0 ] || { echo "tools/web.sh: the libraries did not build" >&2; exit 1; }
joined=$(IFS=';'; echo "${prefixes[*]}")

out="$PWD/build/web"
emcmake cmake -S . -B build/web-objects -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBOBBLIMO_WEB_PREFIXES="$joined" -DBOBBLIMO_WEB_OUT="$out" \
  -DBOBBLIMO_TESTS=OFF -DBOBBLIMO_BENCH=OFF -DBOBBLIMO_SERVER=OFF >/dev/null
cmake --build build/web-objects --target bobblimo -j "${BOBBLIMO_JOBS:-8}"
echo "web build: $out"
ls -l "$out" | sed 1d

if [ "$test" -eq 1 ]; then
  [ -d tests/web/node_modules/puppeteer-core ] || { echo "tools/web.sh: run tools/setup-web.sh first" >&2; exit 1; }
  node tests/web/play.mjs --page "$out"
fi

if [ "$serve" -eq 1 ]; then
  echo "serving $out on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
