#!/bin/sh
# Prints the table of the model answers (docs/teacher.md, "The table") from the course test
# itself: every case's course from its five bases, four cases at a time, the rows in case order.
# Usage: tools/kurstabell.sh [build directory] [cases, e.g. "1 5 12"]
set -e
bygg=${1:-build}
fall=${2:-$(seq 1 20)}
test -x "$bygg/tests/test_engine" || { echo "no $bygg/tests/test_engine: build the target test_engine first" >&2; exit 1; }
echo "| case | course | alive | MAP | SaO2 | score |"
echo "|---|---|---|---|---|---|"
for n in $fall; do printf '%02d\n' "$n"; done |
  xargs -P 4 -I NN sh -c "QV_KURS_TABELL=1 '$bygg/tests/test_engine' --gtest_filter='Modellsvar/Kurser.*/FallNN' | grep '^| '" |
  sort -t '|' -k 2 -n
