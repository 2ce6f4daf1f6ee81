#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test through ctest.
# Warnings are errors here. QV_BENCH=1 also runs the benchmarks briefly afterwards.
set -euo pipefail
source "$(dirname "$0")/tools/hints.sh"
QV_WERROR=ON
QV_TESTS=1
source "$(dirname "$0")/tools/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" --timeout 600
if [ "${QV_BENCH:-0}" = "1" ] && [ -x "$BUILD_DIR/bench/qv_bench" ]; then
  "$BUILD_DIR/bench/qv_bench" --benchmark_min_time=0.05
fi
