// Start-up reads the three tables once; this keeps an eye on what that costs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/simulation.h"
#include "engine/tables.h"

static void BM_LasFarmakologiData(benchmark::State& state) {
  std::string err;
  for (auto _ : state) {
    qv::Simulation s;
    bool ok = qv::LasFarmakologiData(s, QV_TEST_DATA_DIR, &err);
    if (!ok) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(s.gLMV1[1]);
  }
}
BENCHMARK(BM_LasFarmakologiData);
