#!/usr/bin/env bash
# Sets up what is missing, builds the program (not the tests and benchmarks) and starts it. It
# builds with ./test.sh's flags, so that one builds only the rest afterwards; a compiler warning
# that stops a new build here is built again with warnings allowed (./test.sh holds the code to
# none). Without a display it says so before anything is built; QV_XVFB=1 starts the program
# under a virtual X server instead, which nobody sees (for checks and screenshots).
set -euo pipefail
source "$(dirname "$0")/tools/hints.sh"

# Whether the program has a screen to start on. QT_QPA_PLATFORM chooses Qt's platform; X
# (xcb, Qt's choice when none is given) needs DISPLAY and Wayland WAYLAND_DISPLAY, and Qt stops
# without them ("could not connect to display"). One that needs neither (offscreen, vnc,
# linuxfb, ...) was chosen on purpose and is started as it is.
qv_has_display() {
  local platform="${QT_QPA_PLATFORM:-}"
  platform="${platform%%[:;]*}"
  case "$platform" in
    "") [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] ;;
    xcb) [ -n "${DISPLAY:-}" ] ;;
    wayland*) [ -n "${WAYLAND_DISPLAY:-}" ] ;;
    *) true ;;
  esac
}

if ! qv_has_display && [ "${QV_XVFB:-0}" != "1" ]; then
  if [ -n "${QT_QPA_PLATFORM:-}" ]; then
    qv_which="QT_QPA_PLATFORM=$QT_QPA_PLATFORM is set, and the display it needs is not"
  else
    qv_which="neither DISPLAY nor WAYLAND_DISPLAY is set"
  fi
  cat >&2 <<MSG
There is no display to show the program on ($qv_which).
Start $(qv_again) from a terminal of the desktop, or log in with X forwarding (ssh -X) and start it there.
$(qv_again QV_XVFB=1) starts it under a virtual X server instead, which nobody sees.
MSG
  exit 1
fi
QV_TARGET=Quorvane
source "$(dirname "$0")/tools/setup.sh"
if ! qv_has_display; then
  echo "QV_XVFB=1: starting under a virtual X server (xvfb-run); nothing shows on a screen. Ctrl-C ends it."
  # The virtual server is an X server: a platform chosen for another display would not use it.
  [ -z "${QT_QPA_PLATFORM:-}" ] || export QT_QPA_PLATFORM=xcb
  # xvfb-run removes the folder it makes for the server's key only when it ends by itself; Ctrl-C
  # ends it at once and leaves the folder in the temporary folder. The key's folder is this
  # script's instead, and goes when the script ends, however it ends.
  qv_xauth="$(mktemp -d -t quorvane-xvfb.XXXXXX)"
  trap 'rm -rf "$qv_xauth"' EXIT
  xvfb-run -a -f "$qv_xauth/Xauthority" "$BUILD_DIR/Quorvane" "$@"
  exit
fi
exec "$BUILD_DIR/Quorvane" "$@"
