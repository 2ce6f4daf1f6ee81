#!/usr/bin/env bash
# Installs what the build needs when it is missing, then configures and builds.
# Sourced by run.sh and test.sh; BUILD_DIR, BUILD_TYPE (RelWithDebInfo) and QV_WERROR may be
# set by the caller. Without QV_WERROR a new build lets warnings through and an existing one
# keeps what it was configured with, so ./run.sh after ./test.sh does not rebuild everything.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$QV_ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
QV_WERROR="${QV_WERROR:-}"

QV_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
             libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)

qv_missing_packages() {
  local missing=()
  for p in "${QV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

qv_install() {
  local missing
  missing="$(qv_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

qv_build() {
  local werror=()
  [ -n "$QV_WERROR" ] && werror=(-DQV_WERROR="$QV_WERROR")
  cmake -S "$QV_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${werror[@]}" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}

qv_install
qv_build
