#!/usr/bin/env bash
# Installs what the web build and its browser test need, if missing: Debian's emscripten and
# chromium, the tools that unpack and prepare Debian's source packages, and puppeteer-core from
# npm (it drives the installed chromium and downloads no browser). As root it runs apt-get;
# otherwise it prints the apt-get line and stops. The library sources come later, from Debian's
# archive, through web/deps.sh (a deb-src list of its own in the web cache).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn chromium fonts-dejavu-core dpkg-dev tcl cmake ninja-build python3 ca-certificates)
command -v npm >/dev/null 2>&1 || packages+=(npm)

tools/apt-install.sh "${packages[@]}"

# The browser test's driver, at the versions its lock file names (reinstalled when that changes).
lock_sum=$(sha256sum tests/web/package-lock.json | cut -d' ' -f1)
stamp=tests/web/node_modules/.bobblimo-lock
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  echo "$lock_sum" > "$stamp"
fi
