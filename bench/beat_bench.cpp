// One heartbeat drawn on every trace picture of the monitor and the defibrillator strip:
// the curve procedures alone (into recorders), and the whole drawing into the screen's
// images. At speed 10 and a rate of 200 the monitor draws 33 beats a real second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_app.h"
#include "engine/simulation.h"
#include "views/logic/hjartslag.h"
#include "views/logic/recording_canvas.h"
#include "views/trace_view.h"
#include "tests/gui/beat_patient.h"

namespace {

void Patient(qv::Simulation& s, float puls, const char* rytm) { qv::testing::SlagPatient(s, puls, rytm); }

void BM_SlagKurvor(benchmark::State& state) {
  qv::Simulation s;
  Patient(s, static_cast<float>(state.range(0)), "SR");
  qv::RecordingCanvas p2, p4, def(qv::Skala{0, 400, 0, 100});
  qv::MonitorBilder b{&p2, &p4, &def};
  qv::KurvPaneler p;
  for (auto _ : state) {
    for (qv::RecordingCanvas* c : {&p2, &p4, &def}) c->Glom();
    qv::MaxiKurvUtmatning(s, b, p);
    benchmark::DoNotOptimize(p2.poster.data());
  }
  state.counters["segments"] = static_cast<double>(p2.poster.size() + p4.poster.size() + def.poster.size());
}
BENCHMARK(BM_SlagKurvor)->Arg(60)->Arg(200);

void BM_SlagPaBild(benchmark::State& state) {
  qv::bench::App();
  qv::Simulation s;
  Patient(s, static_cast<float>(state.range(0)), state.range(1) ? "VF" : "SR");
  const qreal dpr = 2;  // a high-density screen: four times the pixels
  qv::ImageCanvas p2(qv::Skala{}, qv::farg::Svart, QSize(600, 290), dpr);
  qv::ImageCanvas p4(qv::Skala{}, qv::farg::Svart, QSize(560, 430), dpr);
  qv::ImageCanvas def(qv::Skala{0, 400, 0, 100}, qv::farg::Svart, QSize(400, 100), dpr);
  qv::MonitorBilder b{&p2, &p4, &def};
  qv::KurvPaneler p;
  for (auto _ : state) {
    for (qv::TraceCanvas* c : {b.picture2, b.picture4, b.bild1}) c->Borja();
    qv::MaxiKurvUtmatning(s, b, p);
    for (qv::TraceCanvas* c : {b.picture2, b.picture4, b.bild1}) c->Avsluta(300);
  }
}
BENCHMARK(BM_SlagPaBild)->Args({60, 0})->Args({200, 0})->Args({200, 1});

// The stroke alone: a trace across the whole circulation picture in one-unit steps (as the
// curves are drawn), on a screen of the given pixel density.
void BM_SparStreck(benchmark::State& state) {
  qv::bench::App();
  const qreal dpr = static_cast<qreal>(state.range(0));
  qv::ImageCanvas c(qv::Skala{}, qv::farg::Svart, QSize(560, 430), dpr);
  for (auto _ : state) {
    c.Borja();
    c.Flytta(0, 200);
    for (int x = 1; x <= 600; ++x) c.LinjeTill(x, 200 + 80 * std::sin(x / 15.0), qv::farg::Rod);
    c.Avsluta(0);
  }
}
BENCHMARK(BM_SparStreck)->Arg(1)->Arg(2);

}  // namespace
