// One model second of the whole step (clock, every sub-model, score) with all 42 drugs in
// the body and an agent in the lungs. The counter "sim_s_per_cpu_s" is how many simulated
// seconds one CPU second runs; a 3-hour case fast-forwards in about 0.1 s at 100,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/string_table.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/driver.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "equipment/anaesthetic_machine.h"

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

// Every case as a session runs it: the anaesthetic machine loaded at the start, the driver's
// timers (clock, model step, score, heartbeat, breathing), no drug. One iteration is one
// simulated second of each of the 20 cases; each case starts again after an hour. Under
// callgrind (instructions of Driver::RunSeconds over the seconds run) it gives the engine's
// cost per simulated second, which is repeatable where a time is not.
void BM_AllaFallEnSekund(benchmark::State& state) {
  qv::StringTable texter;
  std::string err;
  qv::Simulation mall;
  if (!texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", &err) ||
      !qv::LasFarmakologiData(mall, QV_TEST_DATA_DIR, &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  mall.texter = &texter;
  struct Fall {
    std::unique_ptr<qv::Simulation> s;
    std::unique_ptr<qv::Driver> d;
    int sekunder = 0;
  };
  auto starta = [&](Fall& f, int nr) {
    f.d.reset();
    f.s = std::make_unique<qv::Simulation>(mall);
    f.s->gPatientNr = static_cast<int16_t>(nr);
    qv::PatData(*f.s, nr);
    qv::InitSimulering(*f.s, qv::TomtInstallningslager{});
    f.d = std::make_unique<qv::Driver>(
        *f.s, qv::DriverVal{.apparat = qv::ApparatVal::LaddasVidStart(qv::LaddaAnestesiapparat)});
    f.d->Start();
    f.sekunder = 0;
  };
  std::vector<Fall> fall(20);
  for (int nr = 1; nr <= 20; ++nr) starta(fall[static_cast<std::size_t>(nr - 1)], nr);
  for (auto _ : state) {
    for (std::size_t i = 0; i < fall.size(); ++i) {
      Fall& f = fall[i];
      if (f.d->RunSeconds(1) == 0 || ++f.sekunder == 3600) {
        state.PauseTiming();
        starta(f, static_cast<int>(i) + 1);
        state.ResumeTiming();
      }
      f.s->ut = {};  // the host drains the outbox after every step
    }
    benchmark::DoNotOptimize(fall[0].s->gAnestesiDjup);
  }
  state.counters["sim_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 20.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllaFallEnSekund);

}  // namespace
