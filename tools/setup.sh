#!/usr/bin/env bash
# Installs what the build needs when it is missing, then configures and builds.
# Sourced by run.sh and test.sh; BUILD_DIR, BUILD_TYPE (RelWithDebInfo), QV_WERROR and
# QV_TARGET (empty: everything) may be set by the caller. Without QV_WERROR a new build lets
# warnings through and an existing one keeps what it was configured with, so ./run.sh after
# ./test.sh does not rebuild everything.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$QV_ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
QV_WERROR="${QV_WERROR:-}"
QV_TARGET="${QV_TARGET:-}"

QV_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
             libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)

qv_missing_packages() {
  local missing=()
  for p in "${QV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# Installing packages is the only step that needs root. Without root, sudo is tried; where
# there is none, or it refuses, the one line an administrator has to run is printed.
qv_install() {
  local missing
  missing="$(qv_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Missing Debian packages: $missing"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      qv_ask_admin "$missing" "there is no sudo on this machine"
    fi
  fi
  if ! "${sudo[@]}" apt-get update -qq; then
    [ ${#sudo[@]} -gt 0 ] && qv_ask_admin "$missing" "sudo could not run apt-get for you"
    echo "apt-get update failed; see its message above." >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

qv_ask_admin() {
  cat >&2 <<EOF

Installing packages needs root rights, and $2.
Ask an administrator to run this once (as root):

    apt-get install -y $1

then run ./$(basename "$0") again as yourself; nothing else needs root.
EOF
  exit 1
}

qv_build() {
  local werror=() target=()
  [ -n "$QV_WERROR" ] && werror=(-DQV_WERROR="$QV_WERROR")
  [ -n "$QV_TARGET" ] && target=(--target "$QV_TARGET")
  cmake -S "$QV_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${werror[@]}" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" "${target[@]}"
}

qv_install
qv_build
