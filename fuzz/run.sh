#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 60).
#   fuzz/run.sh [seconds]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_EACH="${1:-60}"
BUILD="${QV_FUZZ_BUILD:-$ROOT/build-fuzz}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target fuzz_savedsim fuzz_tables qv_fuzz_seeds -j"$(nproc)"
CORPUS="$BUILD/fuzz-corpus"
"$BUILD/fuzz/qv_fuzz_seeds" "$CORPUS"
for t in savedsim tables; do
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=120000 -print_final_stats=1 \
    -artifact_prefix="$BUILD/fuzz-$t-" "$CORPUS/$t"
done
