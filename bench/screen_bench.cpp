// One simulated minute on screen at speed 10 (six real seconds): the patient monitor with its
// sweeping traces, the face and the anaesthetic record, driven by the engine's own timers on
// the event loop and painted into the offscreen platform's backing store. The time column is
// real time; the counter "cpu_ms_per_sim_s" is what the whole process spent (the model, the
// drawing, the timers, the painting) per simulated second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <ctime>
#include <string>

#include "bench/bench_app.h"
#include "common/string_table.h"
#include "engine/cases.h"
#include "engine/init.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "record/ui/journal_window.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"
#include "views/vy_uppdaterare.h"

namespace {

double ProcessCpuSekunder() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_EnMinutPaSkarmen(benchmark::State& state) {
  qv::bench::App();
  const float hastighet = static_cast<float>(state.range(0));
  qv::Simulation s;
  qv::StringTable texter;
  std::string fel;
  if (!texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", &fel) ||
      !qv::LasFarmakologiData(s, QV_TEST_DATA_DIR, &fel)) {
    state.SkipWithError(fel.c_str());
    return;
  }
  s.texter = &texter;
  s.gPatientNr = 4;
  qv::PatData(s, 4);
  qv::InitSimulering(s, qv::TomtInstallningslager{});
  // The machine in its start state (air, spontaneous breathing) and the advanced monitoring.
  s.gRESPOppen = -1;
  s.gFarskgasO2 = 21.0f;
  s.gFarskgasN2 = 79.0f;
  s.gGrundMonitorering = s.gGasanalysAnslutet = s.gArtKatInlagd = s.gCVKInlagd = -1;

  QMainWindow huvud;
  auto* mdi = new QMdiArea;
  huvud.setCentralWidget(mdi);
  huvud.resize(1600, 1000);
  qv::EngineHost host(s);
  qv::VyUppdaterare uppdaterare(s);
  uppdaterare.Anslut(host);
  auto* monitor = new qv::MaxiMonitor(s);
  monitor->AnslutMotor(host);
  monitor->SattLarmLjud([] {});
  auto* ansikte = new qv::Ansikte(s);
  auto* journal = new qv::JournalWindow(s, QV_TEST_DATA_DIR);
  uppdaterare.Registrera(qv::VySteg::Ansikte, ansikte, [ansikte] { ansikte->Refresh(); });
  uppdaterare.Registrera(qv::VySteg::Journal, journal, [journal] { journal->Refresh(); });
  uppdaterare.Registrera(qv::VySteg::MaxiMonitor, monitor, [monitor] { monitor->Refresh(); });
  QMdiSubWindow* m = mdi->addSubWindow(monitor);
  QMdiSubWindow* a = mdi->addSubWindow(ansikte);
  QMdiSubWindow* j = mdi->addSubWindow(journal);
  huvud.show();
  for (QMdiSubWindow* w : {m, a, j}) w->show();
  m->move(0, 0);
  a->move(m->width() + 4, 0);
  j->move(m->width() + 4, a->height() + 4);
  QObject::connect(&host, &qv::EngineHost::Stepped, [&s] { s.ut = {}; });

  host.SetSpeed(hastighet);
  host.Load();
  monitor->OmskalaNIBPTimer();
  // Settle: the first sweeps and the windows' first paint.
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, &QEventLoop::quit);
  loop.exec();

  const int realMs = static_cast<int>(60000 / hastighet);
  double cpu = 0, sim = 0;
  for (auto _ : state) {
    const double c0 = ProcessCpuSekunder();
    const double s0 = s.gSimTid;
    QTimer::singleShot(realMs, &loop, &QEventLoop::quit);
    loop.exec();
    cpu += ProcessCpuSekunder() - c0;
    sim += s.gSimTid - s0;
  }
  host.Unload();
  monitor->TillatStang();
  state.counters["cpu_ms_per_sim_s"] = sim > 0 ? 1000 * cpu / sim : 0;
  state.counters["sim_s"] = sim;
}
BENCHMARK(BM_EnMinutPaSkarmen)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
