# shellcheck shell=bash
# Fetches and unpacks Debian source packages of an exact version into a cache, through a deb-src
# list of the cache's own (the same archive and release the machine installs from), so the
# system's apt sources stay untouched. Sourced by web/deps.sh and tools/static-deps.sh:
#   debian_source CACHE PACKAGE VERSION   prints the unpacked folder, CACHE/src/PACKAGE-VERSION
# Needs dpkg-dev (dpkg-source) and apt-get.

_debian_source_archive() {
  local uri
  uri=$(grep -hE '^(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
        grep -v security | grep -oE 'https?://[^ ]+' | head -n1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

_debian_source_apt() {  # CACHE apt-get-arguments...
  local cache=$1; shift
  # As root, apt would hand the downloads to its _apt user, who cannot write into the cache.
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
  apt-get -o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
          -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt" "${sandbox[@]}" "$@"
}

debian_source() {
  local cache=$1 pkg=$2 ver=$3
  local dir="$cache/src/$pkg-$ver"
  [ -f "$dir/.unpacked" ] && { echo "$dir"; return 0; }
  mkdir -p "$cache"/{src,apt/lists/partial}
  if [ ! -f "$cache/apt/sources.list" ] || [ ! -f "$cache/apt/.updated" ]; then
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(_debian_source_archive) $codename main" \
      > "$cache/apt/sources.list"
    _debian_source_apt "$cache" update -qq >&2
    touch "$cache/apt/.updated"
  fi
  local work="$cache/src/.fetch-$pkg"
  rm -rf "$work" "$dir" && mkdir -p "$work"
  if ! (cd "$work" && _debian_source_apt "$cache" source --download-only -qq "$pkg=$ver" >&2); then
    echo "cannot fetch the source of $pkg $ver from Debian's archive" >&2
    return 1
  fi
  (cd "$work" && dpkg-source -x --no-check ./*.dsc src >/dev/null)
  mv "$work/src" "$dir" && rm -rf "$work"
  touch "$dir/.unpacked"
  echo "$dir"
}
