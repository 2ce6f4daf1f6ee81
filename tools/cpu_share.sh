#!/usr/bin/env bash
# The running program's share of one core, measured from outside over a stretch of real time.
#
#   tools/cpu_share.sh [SPEED] [SECONDS] [BUILD_DIR]     (defaults: 1, 60, build)
#
# Starts build/bench/running_program (the whole program, driven into a running session of
# case 4 with the advanced monitoring) under a virtual X server at the given speed, lets it
# settle for 5 s, then reads the process's user and system time from /proc/<pid>/stat at the
# start and the end of SECONDS. Prints the share of a core, the simulated seconds that passed
# and the CPU milliseconds per simulated second, on one line, and the virtual X server's own
# share of a core over the same stretch (what the program's frames cost the server):
#
#   speed 10  real 60 s  cpu 4.12 s  share 6.9 %  simulated 600 s  cpu/sim-s 6.87 ms  server 0.85 %
#
# Needs xvfb-run (Debian: xvfb) unless DISPLAY is set and QV_CPU_NO_XVFB=1.
set -euo pipefail

speed=${1:-1}
seconds=${2:-60}
build=${3:-build}
settle=5
here=$(cd "$(dirname "$0")/.." && pwd)
prog="$build/bench/running_program"
[[ "$prog" = /* ]] || prog="$here/$prog"
if [[ ! -x "$prog" ]]; then
  echo "cpu_share: $prog not built (cmake --build $build --target running_program)" >&2
  exit 2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The tag tells this run's program from another one measured at the same time.
tag="cpu$$"
run=(env QT_QPA_PLATFORM=xcb "$prog" --speed "$speed" --seconds $((settle + seconds + 3)) --tag "$tag")
if [[ -z "${QV_CPU_NO_XVFB:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1600x1000x24" "${run[@]}")
fi
"${run[@]}" >"$log" 2>/dev/null &
launcher=$!

# The program itself, not xvfb-run or env.
pid=""
for _ in $(seq 1 100); do
  pid=$(pgrep -n -f "^$prog .*--tag $tag\$" || true)
  [[ -n "$pid" ]] && break
  sleep 0.1
done
if [[ -z "$pid" ]]; then
  echo "cpu_share: the program did not start" >&2
  exit 1
fi

# The virtual X server xvfb-run started for this run (none with QV_CPU_NO_XVFB).
xpid=""
if [[ -z "${QV_CPU_NO_XVFB:-}" ]]; then
  xpid=$(pgrep -P "$launcher" -x Xvfb || true)
fi

ticksof() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, after the name
ticks() { ticksof "$pid"; }
xticks() { if [[ -n "$xpid" ]]; then ticksof "$xpid"; else echo 0; fi; }
simnow() { awk '$1 == "sim" { v = $2 } END { print v + 0 }' "$log"; }

sleep "$settle"
t0=$(ticks); x0=$(xticks); s0=$(simnow); w0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); x1=$(xticks); s1=$(simnow); w1=$(date +%s.%N)
wait "$launcher" || true

hz=$(getconf CLK_TCK)
awk -v sp="$speed" -v t0="$t0" -v t1="$t1" -v x0="$x0" -v x1="$x1" -v xs="${xpid:+1}" -v s0="$s0" -v s1="$s1" -v w0="$w0" -v w1="$w1" -v hz="$hz" 'BEGIN {
  cpu = (t1 - t0) / hz; real = w1 - w0; sim = s1 - s0;
  per = 0; if (sim > 0) per = 1000 * cpu / sim;
  printf "speed %s  real %.0f s  cpu %.2f s  share %.2f %%  simulated %d s  cpu/sim-s %.3f ms",
         sp, real, cpu, 100 * cpu / real, sim, per;
  if (xs != "") printf "  server %.2f %%", 100 * (x1 - x0) / hz / real;
  printf "\n"
}'
