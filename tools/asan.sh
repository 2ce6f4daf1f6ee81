#!/usr/bin/env bash
# The four test programs, each once as a whole program, on the address and undefined-behaviour
# sanitiser build (build-asan/, warnings as errors). Run whole, a test that leaves freed memory
# or a dangling pointer behind for a later test is caught even when every test passes alone.
# Only the test programs and what they link are built. Called by .ci/run.
set -euo pipefail
QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ASAN_DIR="${ASAN_DIR:-$QV_ROOT/build-asan}"
PROGRAMS=(test_common test_engine test_logic test_gui)

# -O1 with line tables only: a report still names the file and line, and the build takes
# under half the time it takes at the usual -O2 -g (the undefined-behaviour checks' full debug
# information is most of a sanitiser build's cost).
cmake -S "$QV_ROOT" -B "$ASAN_DIR" -G Ninja -DQV_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$ASAN_DIR" -j"$(nproc)" --target "${PROGRAMS[@]}"

# Any report stops its program with a failure. Leaks are looked for in the Qt-free programs,
# where every allocation is the project's own; in test_gui the Qt libraries keep allocations
# for the life of the process (platform plugin, fonts) that the leak checker reports in
# varying numbers, so there it is off and the run's answer depends on the project's code only.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
logs="$ASAN_DIR/asan-logs"
mkdir -p "$logs"
pids=()
for p in "${PROGRAMS[@]}"; do
  leaks=1
  filter="*"
  if [ "$p" = test_gui ]; then
    leaks=0
    filter="-*.Screenshot*"  # they grab the whole screen, as in ctest
  fi
  ASAN_OPTIONS="detect_leaks=$leaks:halt_on_error=1" \
    "$ASAN_DIR/tests/$p" --gtest_filter="$filter" >"$logs/$p.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!PROGRAMS[@]}"; do
  wait "${pids[$i]}" || failed+=("${PROGRAMS[$i]}")
done
for p in "${failed[@]}"; do
  echo "---- $p failed under the sanitisers (whole log: $logs/$p.log):"
  grep -E -A30 "ERROR: (Address|Leak)Sanitizer|runtime error:|\[  FAILED  \]" "$logs/$p.log" | head -80
done
[ "${#failed[@]}" -eq 0 ] && echo "All ${#PROGRAMS[@]} test programs pass whole under the sanitisers."
[ "${#failed[@]}" -eq 0 ]
