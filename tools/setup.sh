#!/usr/bin/env bash
# Shared set-up of ./play and ./test: install the Debian packages the game needs (only the
# missing ones, quietly), then configure and build in release mode into build/release.
set -euo pipefail

TOLVARO_PACKAGES=(
  build-essential clang-14 cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libstb-dev libboost-dev
  libpq-dev postgresql libjemalloc-dev
  fonts-dejavu-core
)

tolvaro_missing_packages() {
  local missing=() p
  for p in "${TOLVARO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

tolvaro_install_packages() {
  local missing
  missing=$(tolvaro_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "Packages missing and no sudo available: $missing" >&2; return 1; fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine has no package lists yet.
  "${sudo[@]}" apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

tolvaro_build() {
  local dir="${TOLVARO_BUILD_DIR:-build/release}"
  if [ ! -f "$dir/build.ninja" ]; then
    # Clang: g++ 12 destroys a lambda written inside a co_await expression twice, and the
    # game's routines are written that way.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  fi
  cmake --build "$dir" -j "${TOLVARO_JOBS:-$(nproc)}" ${TOLVARO_BUILD_TARGET:+--target "$TOLVARO_BUILD_TARGET"}
}
