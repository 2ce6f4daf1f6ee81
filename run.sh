#!/usr/bin/env bash
# Sets up what is missing, builds the program (not the tests and benchmarks) and starts it. It
# builds with ./test.sh's flags, so that one builds only the rest afterwards; a compiler warning
# that stops a new build here is built again with warnings allowed (./test.sh holds the code to
# none).
set -euo pipefail
QV_TARGET=Quorvane
source "$(dirname "$0")/tools/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found; starting under a virtual X server (xvfb-run)."
  exec xvfb-run -a "$BUILD_DIR/Quorvane" "$@"
fi
exec "$BUILD_DIR/Quorvane" "$@"
