#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 60),
# JOBS targets at a time (default 1), then prints the executions and crashes of each.
#   fuzz/run.sh [seconds] [jobs]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_EACH="${1:-60}"
JOBS="${2:-1}"
BUILD="${QV_FUZZ_BUILD:-$ROOT/build-fuzz}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
TARGETS=(savedsim tables rtf strings)
cmake --build "$BUILD" --target "${TARGETS[@]/#/fuzz_}" qv_fuzz_seeds -j"$(nproc)"
CORPUS="$BUILD/fuzz-corpus"
"$BUILD/fuzz/qv_fuzz_seeds" "$CORPUS"

# Each target gets a temporary folder of its own in the build folder, removed after its run: a
# target that crashes, or is stopped by Ctrl-C, cannot remove its scratch files itself.
run_one() {
  local t="$1" rc=0
  rm -f "$BUILD/fuzz-$t-"crash-* "$BUILD/fuzz-$t-"leak-* "$BUILD/fuzz-$t-"timeout-*
  rm -rf "$BUILD/fuzz-$t-tmp"
  mkdir -p "$BUILD/fuzz-$t-tmp"
  TMPDIR="$BUILD/fuzz-$t-tmp" "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=120000 \
    -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-$t-" "$CORPUS/$t" >"$BUILD/fuzz-$t.log" 2>&1 || rc=$?
  rm -rf "$BUILD/fuzz-$t-tmp"
  return "$rc"
}

trap 'rm -rf "$BUILD"/fuzz-*-tmp' EXIT
status=0
running=0
for t in "${TARGETS[@]}"; do
  echo "== fuzz_$t for ${SECONDS_EACH}s (log: $BUILD/fuzz-$t.log)"
  if [ "$JOBS" -le 1 ]; then
    run_one "$t" || status=1
  else
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then wait -n || status=1; running=$((running - 1)); fi
  fi
done
while [ "$running" -gt 0 ]; do wait -n || status=1; running=$((running - 1)); done

for t in "${TARGETS[@]}"; do
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/fuzz-$t.log" | grep -o '[0-9]*$' || echo '?')"
  crashes="$(find "$BUILD" -maxdepth 1 \( -name "fuzz-$t-crash-*" -o -name "fuzz-$t-leak-*" -o -name "fuzz-$t-timeout-*" \) | wc -l)"
  echo "fuzz_$t: ${execs} executions, ${crashes} crashes"
done
exit "$status"
