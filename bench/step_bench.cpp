// One model second of the whole step (clock, every sub-model, score) with all 42 drugs in
// the body and an agent in the lungs. The counter "sim_s_per_cpu_s" is how many simulated
// seconds one CPU second runs; a 3-hour case fast-forwards in about 0.1 s at 100,000.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"

namespace {

void ForberedPatient(qv::Simulation& s) {
  qv::PatData(s, 1);
  qv::InitSimulering(s, qv::TomtInstallningslager{});
  for (std::size_t n = 1; n <= static_cast<std::size_t>(qv::kAntalLM); ++n) {
    s.gLMCentral[n] = s.gLMV1[n] * s.gLMEC50[n];  // each drug at about its half-effect level
    s.gLMPlasmaKonc[n] = s.gLMEC50[n];
  }
  s.gGasAlveolar[2] = s.gGasMAC[2];
  s.gPumpStartad[1] = 1;
  s.gPumpLM[1] = 2;
  s.gPumpTakt[1] = 20.0f;
  s.gPumpKonc[1] = 10.0f;
}

void BM_SimuleraSekund(benchmark::State& state) {
  qv::Simulation s;
  std::string err;
  if (!qv::LasFarmakologiData(s, QV_TEST_DATA_DIR, &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  ForberedPatient(s);
  const qv::Simulation start = s;
  int sekunder = 0;
  for (auto _ : state) {
    qv::KlockTimerSteg(s);
    s.ut = {};  // the host drains the outbox after every step
    if (++sekunder == 3 * 3600) {  // a long case: start again so the clock stays in range
      state.PauseTiming();
      s = start;
      sekunder = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(s.gAnestesiDjup);
  }
  state.counters["sim_s_per_cpu_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimuleraSekund);

}  // namespace
