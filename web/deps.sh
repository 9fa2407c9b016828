#!/usr/bin/env bash
# Builds the libraries the game needs for the browser with Debian's emscripten, from Debian's own
# source packages, once each: every library lands in a folder of the cache named after a hash of
# its recipe, its source version, the compiler and the libraries it is built on, and is reused
# while those stay the same. Prints the install folders (one a line) on stdout.
#   web/deps.sh            build what is missing, print the folders
# BOBBLIMO_WEB_CACHE moves the cache (default ${XDG_CACHE_HOME:-~/.cache}/bobblimo-web).
set -euo pipefail

cache="${BOBBLIMO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bobblimo-web}"
jobs="${BOBBLIMO_WEB_JOBS:-$(nproc)}"
mkdir -p "$cache"/{src,lib,logs}
export NODE_PATH=/usr/share/nodejs     # emcc's JS tools need acorn from Debian's node-acorn
export EM_CACHE="${EM_CACHE:-}"        # Debian's cache is frozen and complete: leave it alone

# Debian source package, exact version: a new version in the archive means a new recipe here.
declare -A version=(
  [libsdl2]=2.26.5+dfsg-1
  [freetype]=2.12.1+dfsg-5+deb12u4
  [libsdl2-ttf]=2.20.1+dfsg-2
  [libsdl2-mixer]=2.6.2+dfsg-2
  [box2d]=2.4.1-3
  [sqlite3]=3.40.1-2+deb12u2
  [tinyxml2]=9.0.0+dfsg-3.1
  [nlohmann-json3]=3.11.2-2
)
declare -A deps=([libsdl2-ttf]="libsdl2 freetype" [libsdl2-mixer]="libsdl2")
common_flags="-O2"

log() { echo "web/deps: $*" >&2; }
. "$(dirname "$0")/../tools/lib/debian-source.sh"

fetch_source() {  # $1 package: unpacks into $cache/src/<package>-<version> once
  if ! debian_source "$cache" "$1" "${version[$1]}"; then
    log "update the version of $1 in web/deps.sh"
    exit 1
  fi
}

emcmake_build() {  # $1 source dir, $2 install dir, $3... cmake options
  local src=$1 out=$2; shift 2
  local bld="$out.build"
  rm -rf "$bld"
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$common_flags" -DCMAKE_CXX_FLAGS_RELEASE="$common_flags" \
    -DCMAKE_INSTALL_PREFIX="$out" -DCMAKE_PREFIX_PATH="$prefixes" -DCMAKE_FIND_ROOT_PATH="$prefixes" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$bld" -j "$jobs"
  cmake --install "$bld"
  rm -rf "$bld"
}

# SDL2 comes with its own configuration for Emscripten (include/SDL_config_emscripten.h), so its
# sources are compiled straight from the folders that configuration selects; SDL's CMake run would
# spend minutes on some 300 configure checks, each a full emcc link.
sdl2_dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual libm
  loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
  render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix
  video video/dummy video/emscripten video/offscreen video/yuv2rgb)
build_libsdl2() {
  local src=$1 out=$2 bld="$2.build"
  rm -rf "$bld" && mkdir -p "$bld" "$out/lib/cmake/SDL2" "$out/include/SDL2"
  local d f sources=()
  for d in "${sdl2_dirs[@]}"; do sources+=("$src/src/$d"/*.c); done
  for i in "${!sources[@]}"; do printf '%s\0%s\0' "${sources[$i]}" "$bld/sdl-$i.o"; done |
    xargs -0 -n 2 -P "$jobs" sh -c 'emcc '"$common_flags"' -I"$0/include" -c "$1" -o "$2"' "$src"
  [ "$(find "$bld" -name '*.o' | wc -l)" -eq "${#sources[@]}" ] || { echo "some SDL2 sources did not compile" >&2; return 1; }
  emar rcs "$out/lib/libSDL2.a" "$bld"/*.o
  cp "$src"/include/*.h "$out/include/SDL2/"
  cat > "$out/lib/cmake/SDL2/SDL2Config.cmake" <<'CMAKE'
# SDL2 for the browser (web/deps.sh): one static library and its headers.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)
set(SDL2_INCLUDE_DIR "${_sdl2_prefix}/include/SDL2")
set(SDL2_INCLUDE_DIRS "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
set(SDL2_LIBRARIES SDL2::SDL2)
CMAKE
  cat > "$out/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<CMAKE
set(PACKAGE_VERSION ${version[libsdl2]%%+*})
CMAKE
  cat >> "$out/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<'CMAKE'
set(PACKAGE_VERSION_COMPATIBLE TRUE)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL 2)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
elseif(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_EXACT TRUE)
endif()
CMAKE
  rm -rf "$bld"
}
build_freetype() {
  emcmake_build "$1" "$2" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}
build_libsdl2-ttf() {
  emcmake_build "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2-mixer() {  # the game hands the mixer raw samples: no decoders
  emcmake_build "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}
build_box2d() {
  emcmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_tinyxml2() {
  emcmake_build "$1" "$2" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
}
build_nlohmann-json3() {
  emcmake_build "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
build_sqlite3() {  # the amalgamation is made by the host's tools, then compiled for the browser
  local bld="$2.build"
  rm -rf "$bld" && mkdir -p "$bld" "$2/include" "$2/lib/cmake/SQLite3"
  (cd "$bld" && "$1/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  emcc $common_flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$bld/sqlite3.c" -o "$bld/sqlite3.o"
  emar rcs "$2/lib/libsqlite3.a" "$bld/sqlite3.o"
  cp "$bld/sqlite3.h" "$bld/sqlite3ext.h" "$2/include/"
  rm -rf "$bld"
}

emcc_id=$(emcc --version | sed -n 1p)  # sed reads to the end: no broken pipe under pipefail
declare -A key prefix_of
order=(libsdl2 freetype box2d sqlite3 tinyxml2 nlohmann-json3 libsdl2-ttf libsdl2-mixer)
for pkg in "${order[@]}"; do
  input="$pkg ${version[$pkg]} $common_flags $emcc_id $(declare -f "build_$pkg" emcmake_build)"
  [ "$pkg" = libsdl2 ] && input+=" ${sdl2_dirs[*]}"
  for d in ${deps[$pkg]:-}; do input+=" ${key[$d]}"; done
  key[$pkg]=$(printf '%s' "$input" | sha256sum | cut -c1-16)
  prefix_of[$pkg]="$cache/lib/$pkg-${version[$pkg]}-${key[$pkg]}"
done

build_one() {  # $1 package
  local pkg=$1 out=${prefix_of[$1]}
  [ -f "$out/.done" ] && return 0
  local src; src=$(fetch_source "$pkg")
  prefixes=""
  for d in ${deps[$pkg]:-}; do prefixes+="${prefixes:+;}${prefix_of[$d]}"; done
  log "building $pkg ${version[$pkg]} (log: $cache/logs/$pkg.log)"
  local start=$SECONDS
  rm -rf "$out"
  # Run apart, so errexit holds inside the build: under an "if" a failed step would go on and the
  # library be marked built.
  "build_$pkg" "$src" "$out" > "$cache/logs/$pkg.log" 2>&1 &
  if ! wait $!; then
    log "$pkg failed; the end of its log:"; tail -n 30 "$cache/logs/$pkg.log" >&2
    return 1
  fi
  touch "$out/.done"
  log "$pkg built in $((SECONDS - start)) s"
}

# Sources first (one apt at a time), then the libraries in order (each builds in parallel).
for pkg in "${order[@]}"; do [ -f "${prefix_of[$pkg]}/.done" ] || fetch_source "$pkg" >/dev/null; done
for pkg in "${order[@]}"; do build_one "$pkg"; done  # not under "||": errexit must hold inside
for pkg in "${order[@]}"; do echo "${prefix_of[$pkg]}"; done
