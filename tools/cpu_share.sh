#!/usr/bin/env bash
# The running program's share of one core against its floor, measured from outside over a
# stretch of real time.
#
#   tools/cpu_share.sh [SPEED] [SECONDS] [PAIRS] [BUILD_DIR]     (defaults: 1, 60, 3, build)
#
# Each pair starts two virtual X servers and lets a first client come and go on each (a fresh
# server's first client costs the server several times more than the later ones, so a figure
# taken on a fresh server is the server's start-up, not the program). Then, at the same time,
# build/bench/running_program (the whole program, driven into a running session of case 4
# with the advanced monitoring) runs on one server and build/bench/sweep_floor (a bare Qt
# window sweeping the monitor's trace columns 25 times a second, at the same speed) on the
# other. After 5 s of settling the user and system time of both processes and both servers is
# read from /proc/<pid>/stat at the start and the end of SECONDS. One line per pair:
#
#   pair 1  program 1.02 %  floor 0.71 %  ratio 1.44  server 0.31 % / 0.22 %  open 281 ms
#
# ("open" is the CPU the program spent until its four working windows were open and painted),
# and at the end the median and range over the pairs of each figure. The machine's load moves
# every absolute share; the two run side by side, so their ratio is the measure.
#
# The program runs with the environment given (QT_XCB_NO_MITSHM included, docs/admin.md); the floor
# always with Qt's own default, so the floor stays the same whatever the program is given.
# QV_FLOOR_WINDOW=WxH gives the floor a window of that size (its default is just around its
# picture; the program's main window fills the 1600x1000 screen, and a frame's columns cost
# more in a wider window).
# Needs Xvfb (Debian: xvfb).
set -euo pipefail

speed=${1:-1}
seconds=${2:-60}
pairs=${3:-3}
build=${4:-build}
settle=5
here=$(cd "$(dirname "$0")/.." && pwd)
[[ "$build" = /* ]] || build="$here/$build"
prog="$build/bench/running_program"
floor="$build/bench/sweep_floor"
for p in "$prog" "$floor"; do
  if [[ ! -x "$p" ]]; then
    echo "cpu_share: $p not built (cmake --build $build --target running_program sweep_floor)" >&2
    exit 2
  fi
done
if ! command -v Xvfb >/dev/null; then
  echo "cpu_share: Xvfb is missing (Debian: apt-get install xvfb)" >&2
  exit 2
fi

work=$(mktemp -d)
servers=()
runs=()
cleanup() {
  for p in "${runs[@]}" "${servers[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts a virtual X server; prints "<pid> <display number>".
server() {
  local fifo="$work/display.$RANDOM"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  local pid=$!
  local n
  read -r n <"$fifo"
  rm -f "$fifo"
  echo "$pid $n"
}

ticksof() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, after the name
hz=$(getconf CLK_TCK)

results="$work/results"
: >"$results"
for pair in $(seq 1 "$pairs"); do
  read -r xa da < <(server)
  read -r xb db < <(server)
  servers+=("$xa" "$xb")
  # The first client of each server, a short one.
  for d in "$da" "$db"; do
    env -u QT_XCB_NO_MITSHM DISPLAY=":$d" QT_QPA_PLATFORM=xcb "$floor" --seconds 1 >/dev/null 2>&1 || true
  done
  log="$work/program.$pair"
  run=$((settle + seconds + 3))
  DISPLAY=":$da" QT_QPA_PLATFORM=xcb "$prog" --speed "$speed" --seconds "$run" >"$log" 2>/dev/null &
  ppid=$!
  env -u QT_XCB_NO_MITSHM DISPLAY=":$db" QT_QPA_PLATFORM=xcb "$floor" --speed "$speed" --seconds "$run" \
    ${QV_FLOOR_WINDOW:+--window "$QV_FLOOR_WINDOW"} >/dev/null 2>&1 &
  fpid=$!
  runs=("$ppid" "$fpid")
  sleep "$settle"
  p0=$(ticksof "$ppid"); f0=$(ticksof "$fpid"); a0=$(ticksof "$xa"); b0=$(ticksof "$xb"); w0=$(date +%s.%N)
  sleep "$seconds"
  p1=$(ticksof "$ppid"); f1=$(ticksof "$fpid"); a1=$(ticksof "$xa"); b1=$(ticksof "$xb"); w1=$(date +%s.%N)
  wait "$ppid" "$fpid" || true
  kill "$xa" "$xb" 2>/dev/null || true
  wait "$xa" "$xb" 2>/dev/null || true
  open=$(awk '$1 == "open" { print $2; exit }' "$log")
  awk -v n="$pair" -v hz="$hz" -v p0="$p0" -v p1="$p1" -v f0="$f0" -v f1="$f1" -v a0="$a0" -v a1="$a1" \
      -v b0="$b0" -v b1="$b1" -v w0="$w0" -v w1="$w1" -v open="${open:-0}" 'BEGIN {
    real = w1 - w0;
    p = 100 * (p1 - p0) / hz / real; f = 100 * (f1 - f0) / hz / real;
    sa = 100 * (a1 - a0) / hz / real; sb = 100 * (b1 - b0) / hz / real;
    r = f > 0 ? p / f : 0;
    printf "pair %d  program %.2f %%  floor %.2f %%  ratio %.2f  server %.2f %% / %.2f %%  open %d ms\n",
           n, p, f, r, sa, sb, open;
    printf "%f %f %f %f %f %f\n", p, f, r, sa, sb, open > "/dev/stderr";
  }' 2>>"$results"
done

awk -v sp="$speed" -v s="$seconds" '
  { for (i = 1; i <= 6; i++) v[i, NR] = $i }
  END {
    split("program floor ratio server-program server-floor open", name, " ");
    printf "speed %s, %d pairs of %d s, median (range):", sp, NR, s;
    for (i = 1; i <= 6; i++) {
      for (j = 1; j <= NR; j++) a[j] = v[i, j];
      for (j = 2; j <= NR; j++) for (k = j; k > 1 && a[k - 1] > a[k]; k--) { t = a[k]; a[k] = a[k - 1]; a[k - 1] = t }
      m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2;
      f = i == 3 ? "%.2f (%.2f-%.2f)" : i == 6 ? "%.0f (%.0f-%.0f)" : "%.2f (%.2f-%.2f)";
      printf "  %s " f, name[i], m, a[1], a[NR];
    }
    printf "\n";
  }' "$results"
