#!/usr/bin/env bash
# Builds the static libraries that Debian ships only as shared ones and that a self-contained
# simulator needs (Box2D, tinyxml2), from Debian's source packages of the very versions installed,
# with the host's compiler, ready for link-time optimisation. Each lands in a folder of the cache
# named after a hash of its recipe, version and compiler, and is reused while those stay the same.
# Prints the install folders on one line, joined by ';' (a CMAKE_PREFIX_PATH).
# BOBBLIMO_STATIC_CACHE moves the cache (default ${XDG_CACHE_HOME:-~/.cache}/bobblimo-static).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib/debian-source.sh

cache="${BOBBLIMO_STATIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bobblimo-static}"
jobs="${BOBBLIMO_STATIC_JOBS:-$(nproc)}"
mkdir -p "$cache"/{lib,logs}
log() { echo "static-deps: $*" >&2; }
recipes="$(pwd)/tools/static-deps"   # build settings of our own, read by the libraries' builds

# Debian's own optimisation level: the simulator's results must match the shared library's to
# the bit, and they do at -O2 (x86-64 has no fused multiply-add here to change a rounding).
flags="-O2 -flto=auto -ffat-lto-objects"

declare -A dev_package=([box2d]=libbox2d-dev [tinyxml2]=libtinyxml2-dev)
build_box2d() {
  cmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DCMAKE_PROJECT_box2d_INCLUDE="$recipes/box2d-no-clock.cmake"
}
build_tinyxml2() {
  cmake_build "$1" "$2" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
}
cmake_build() {  # $1 source dir, $2 install dir, $3... cmake options
  local src=$1 out=$2; shift 2
  local bld="$out.build"
  rm -rf "$bld"
  # Each step checked: this runs inside an "if", where a failed command would not stop the script.
  cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_AR="$(command -v gcc-ar)" -DCMAKE_RANLIB="$(command -v gcc-ranlib)" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$out" "$@" || return 1
  cmake --build "$bld" -j "$jobs" || return 1
  cmake --install "$bld" || return 1
  rm -rf "$bld"
}

compiler=$(c++ --version | sed -n 1p)
prefixes=()
for pkg in box2d tinyxml2; do
  ver=$(dpkg-query -W -f='${Version}' "${dev_package[$pkg]}" 2>/dev/null || true)
  [ -n "$ver" ] || { log "${dev_package[$pkg]} is not installed (tools/setup.sh installs it)"; exit 1; }
  key=$(printf '%s' "$pkg $ver $flags $compiler $(declare -f "build_$pkg" cmake_build) $(cat "$recipes"/*)" |
        sha256sum | cut -c1-16)
  out="$cache/lib/$pkg-$ver-$key"
  if [ ! -f "$out/.done" ]; then
    src=$(debian_source "$cache" "$pkg" "$ver") || { log "no source for $pkg $ver"; exit 1; }
    log "building $pkg $ver (log: $cache/logs/$pkg.log)"
    rm -rf "$out"
    if ! "build_$pkg" "$src" "$out" > "$cache/logs/$pkg.log" 2>&1; then
      log "$pkg failed; the end of its log:"; tail -n 30 "$cache/logs/$pkg.log" >&2
      exit 1
    fi
    touch "$out/.done"
  fi
  prefixes+=("$out")
done
(IFS=';'; echo "${prefixes[*]}")
