#!/usr/bin/env bash
# Installs the Debian packages the game, the tools and the tests need, if any are missing.
# As root it runs apt-get; otherwise it prints the exact apt-get line and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3 libtinyxml2-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core xvfb xauth x11-utils xdotool ccache
  python3 gnuplot-nox
  libboost-dev libsodium-dev libpqxx-dev postgresql libpng-dev wrk
  libcurl4-openssl-dev
)

"$(dirname "$0")/apt-install.sh" "${packages[@]}"
