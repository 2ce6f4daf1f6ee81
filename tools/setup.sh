#!/usr/bin/env bash
# Installs what the build needs when it is missing, then configures and builds.
# Sourced by run.sh and test.sh; BUILD_DIR, BUILD_TYPE (RelWithDebInfo), QV_WERROR,
# QV_TARGET (empty: everything) and QV_TESTS (1: the tests are built and run, so the packages
# they use are needed too) may be set by the caller. Both commands configure the same
# flags, so the one after the other builds only what it lacks: without QV_WERROR (run.sh) a
# new build treats warnings as errors as test.sh does, and when a warning stops it (a newer
# compiler's) it is built again with warnings allowed; an existing one keeps what it was
# configured with.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# run.sh and test.sh source it first, before they set anything of their own.
declare -F qv_again >/dev/null || source "$QV_ROOT/tools/hints.sh"
BUILD_DIR="${BUILD_DIR:-$QV_ROOT/build}"
QV_BUILD_TYPE_GIVEN="${BUILD_TYPE:-}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
QV_WERROR="${QV_WERROR:-}"
QV_TARGET="${QV_TARGET:-}"

QV_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
             libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# The printed record's test reads the PDF back with pdftotext.
[ "${QV_TESTS:-}" = "1" ] && QV_PACKAGES+=(poppler-utils)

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

    apt-get update && apt-get install -y $1

then run $(qv_again) again as yourself; nothing else needs root.
EOF
  exit 1
}

# A build folder made earlier with another generator cannot be configured again (CMake stops
# with its mismatch error); one of another build type would be switched over and rebuilt whole.
# Both are said before anything happens: the first stops, the second keeps the folder's type
# unless BUILD_TYPE was given.
qv_existing_build() {
  local cache="$BUILD_DIR/CMakeCache.txt" gen type
  [ -f "$cache" ] || return 0
  gen="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")"
  if [ -n "$gen" ] && [ "$gen" != "Ninja" ]; then
    cat >&2 <<EOF
$BUILD_DIR was made with the generator "$gen"; these scripts build with Ninja.
Remove it (rm -rf $(qv_quote "$BUILD_DIR")) and run $(qv_again) again, or give another folder:
$(qv_again BUILD_DIR=/path/to/build)
EOF
    exit 1
  fi
  type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")"
  if [ -n "$type" ] && [ "$type" != "$BUILD_TYPE" ]; then
    if [ -z "$QV_BUILD_TYPE_GIVEN" ]; then
      echo "$BUILD_DIR is a $type build; it stays one ($(qv_again "BUILD_TYPE=$BUILD_TYPE") switches it and builds everything again)."
      BUILD_TYPE="$type"
    else
      echo "$BUILD_DIR was a $type build; it becomes a $BUILD_TYPE build, so everything is built again."
    fi
  fi
}

qv_build() {
  local werror=() target=()
  qv_existing_build
  local lenient=""
  if [ -n "$QV_WERROR" ]; then
    werror=(-DQV_WERROR="$QV_WERROR")
  elif [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    werror=(-DQV_WERROR=ON)
    lenient=1
  fi
  [ -n "$QV_TARGET" ] && target=(--target "$QV_TARGET")
  cmake -S "$QV_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${werror[@]}" >/dev/null
  if ! cmake --build "$BUILD_DIR" -j"$(nproc)" "${target[@]}"; then
    [ -n "$lenient" ] || exit 1
    echo "The build stopped (see above); building again with warnings allowed." >&2
    cmake -S "$QV_ROOT" -B "$BUILD_DIR" -DQV_WERROR=OFF >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)" "${target[@]}"
  fi
}

qv_install
qv_build
