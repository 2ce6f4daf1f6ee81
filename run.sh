#!/usr/bin/env bash
# Sets up what is missing, builds the program (not the tests and benchmarks) and starts it. It
# builds with ./test.sh's flags, so that one builds only the rest afterwards; a compiler warning
# that stops a new build here is built again with warnings allowed (./test.sh holds the code to
# none). Without a display it says so before anything is built; QV_XVFB=1 starts the program
# under a virtual X server instead, which nobody sees (for checks and screenshots).
set -euo pipefail
source "$(dirname "$0")/tools/hints.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
   [ "${QV_XVFB:-0}" != "1" ]; then
  cat >&2 <<MSG
There is no display to show the program on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start $(qv_again) from a terminal of the desktop, or log in with X forwarding (ssh -X) and start it there.
$(qv_again QV_XVFB=1) starts it under a virtual X server instead, which nobody sees.
MSG
  exit 1
fi
QV_TARGET=Quorvane
source "$(dirname "$0")/tools/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "QV_XVFB=1: starting under a virtual X server (xvfb-run); nothing shows on a screen. Ctrl-C ends it."
  exec xvfb-run -a "$BUILD_DIR/Quorvane" "$@"
fi
exec "$BUILD_DIR/Quorvane" "$@"
