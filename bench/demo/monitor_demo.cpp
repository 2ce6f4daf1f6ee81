// Runs a patient on screen with the patient monitor, the face and the mini monitor, driven by
// the engine's own timers, for looking at the views and for measuring what they cost.
//
//   monitor_demo [--case N] [--speed S] [--tab T] [--seconds N] [--shots DIR] [--every N]
//                [--rhythm SR|FF|VT|VF|Asystoli] [--pa CM] [--wedge] [--ventilate]
//
// --seconds ends the run after N real seconds; --shots saves a picture of the whole screen
// area every N (default 5) real seconds into DIR.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/string_table.h"
#include "engine/breathing.h"
#include "engine/cases.h"
#include "engine/driver.h"
#include "engine/init.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "equipment/anaesthetic_machine.h"
#include "session/program.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"
#include "views/mini_monitor.h"
#include "views/trace_view.h"
#include "views/vy_uppdaterare.h"

int main(int argc, char** argv) {
  qv::PrepareDisplay();
  QApplication app(argc, argv);
  int fall = 1, flik = 1, sekunder = 0, varje = 5;
  float hastighet = 1, paPosition = -1;
  bool kil = false, ventilera = false, utanSvep = false;
  QString bilder, rytm;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--wedge") { kil = true; continue; }
    if (a == "--ventilate") { ventilera = true; continue; }
    if (a == "--no-sweep") { utanSvep = true; continue; }
    if (i + 1 >= argc) break;
    const char* v = argv[++i];
    if (a == "--case") fall = std::atoi(v);
    else if (a == "--speed") hastighet = static_cast<float>(std::atof(v));
    else if (a == "--tab") flik = std::atoi(v);
    else if (a == "--seconds") sekunder = std::atoi(v);
    else if (a == "--shots") bilder = v;
    else if (a == "--every") varje = std::atoi(v);
    else if (a == "--rhythm") rytm = v;
    else if (a == "--pa") paPosition = static_cast<float>(std::atof(v));
  }

  qv::Simulation s;
  qv::StringTable texter;
  std::string fel;
  if (!texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", &fel) ||
      !qv::LasFarmakologiData(s, QV_TEST_DATA_DIR, &fel)) {
    std::fprintf(stderr, "%s\n", fel.c_str());
    return 1;
  }
  s.texter = &texter;
  s.gPatientNr = static_cast<int16_t>(fall);
  qv::PatData(s, fall);
  qv::InitSimulering(s, qv::TomtInstallningslager{});
  qv::LaddaAnestesiapparat(s);
  // Every monitoring line in, as a cardiac case would have them.
  s.gGrundMonitorering = s.gGasanalysAnslutet = s.gKADInlagd = -1;
  s.gArtKatInlagd = s.gCVKInlagd = -1;
  if (paPosition >= 0) {
    s.gPAKatInlagd = -1;
    s.gPAKatPosition = paPosition;
    s.gPABallong = kil ? -1 : 0;
  }
  s.gRESPOppen = -1;
  if (ventilera) {
    // Intubated on the ventilator: volume control, 12 breaths of 0.5 l, PEEP 5, oxygen 50 %.
    s.gIntuberad = -1;
    s.gKontrolleradVentilation = -1;
    s.gTryckkontroll = 0;
    s.gInstFrekvens = 12;
    s.gInstTidalvolym = 0.5f;
    s.gPEEP = 5;
    s.gInspFraktion = 0.33f;
    s.RESPFlik = 2;
    s.RESPGasVal = qv::kGasValO2Luft;
    s.FlodeO2 = 1;
    s.FlodeBlandgas = 1;
    s.gVaporSevofluran = 2;
  }

  QMainWindow huvud;
  auto* mdi = new QMdiArea;
  mdi->setBackground(QColor(96, 110, 124));
  huvud.setCentralWidget(mdi);
  huvud.resize(1280, 800);

  qv::EngineHost host(s);
  qv::VyUppdaterare uppdaterare(s);
  uppdaterare.Anslut(host);
  auto* monitor = new qv::MaxiMonitor(s);
  monitor->AnslutMotor(host);
  monitor->SattLarmLjud([] {});
  auto* ansikte = new qv::Ansikte(s);
  auto* mini = new qv::MiniMonitor(s);
  uppdaterare.Registrera(qv::VySteg::Ansikte, ansikte, [ansikte] { ansikte->Refresh(); });
  uppdaterare.Registrera(qv::VySteg::MaxiMonitor, monitor, [monitor] { monitor->Refresh(); });
  uppdaterare.Registrera(qv::VySteg::MiniMonitor, mini, [mini] { mini->Refresh(); });
  QMdiSubWindow* m = mdi->addSubWindow(monitor, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
  QMdiSubWindow* a = mdi->addSubWindow(ansikte);
  QMdiSubWindow* mm = mdi->addSubWindow(mini);
  huvud.show();
  m->move(0, 0);
  a->move(m->width() + 4, 0);
  mm->move(m->width() + 4, a->height() + 4);
  for (QMdiSubWindow* w : {m, a, mm}) w->show();
  monitor->ValjFlik(flik);
  if (utanSvep)
    for (qv::TraceView* v : {&monitor->Picture1(), &monitor->Picture2(), &monitor->Picture4()}) v->SattSvep(false);

  host.SetSpeed(hastighet);
  host.Load();
  if (!rytm.isEmpty()) {
    // Hold the heart in the asked rhythm whatever the model decides each second.
    const std::string r = rytm.toStdString();
    QObject::connect(&host, &qv::EngineHost::Stepped, [&s, r] {
      s.Rytm = r;
      if (r == "VF") s.gPuls = 200;
      if (r == "Asystoli") s.gPuls = 0;
    });
  }
  QObject::connect(&host, &qv::EngineHost::Stepped, [&s, ventilera] {
    s.ut = {};
    // Where a sub-model is still a stub and leaves its values at 0, plausible ones stand in
    // so that every curve and number has something to show.
    if (s.gTidalvolym == 0) {
      s.gAndningsfrekvens = ventilera ? 12.0f : 14.0f;
      s.gTidalvolym = 0.5f;
      s.gToppTryck = ventilera ? 19.0f : 0.0f;
      s.gMinutvolym = s.gAndningsfrekvens * s.gTidalvolym;
    }
    if (s.gEtCO2 == 0) s.gEtCO2 = 5.1f + 0.2f * static_cast<float>(std::sin(s.gSimTid / 30.0));
    if (s.gSvO2 == 0) s.gSvO2 = 74;
    if (s.gTimdiures == 0) s.gTimdiures = 55;
  });

  if (std::getenv("QV_DEMO_TRACE")) {
    QObject::connect(&host, &qv::EngineHost::Heartbeat, [&s, monitor] {
      std::fprintf(stderr, "beat HR %.1f pen %.1f svep %.1f+%.1f ms %d\n", s.gPuls, monitor->Picture2().Canvas().X(),
                   monitor->Picture2().Canvas().SvepStart(), monitor->Picture2().Canvas().SvepLangd(), static_cast<int>(s.TimerHjartslagIntervall));
    });
  }
  int bildNr = 0;
  QTimer fotograf;
  if (!bilder.isEmpty()) {
    QDir().mkpath(bilder);
    fotograf.setInterval(varje * 1000);
    QObject::connect(&fotograf, &QTimer::timeout, [&] {
      const QString fil = QString("%1/shot_%2.png").arg(bilder).arg(++bildNr, 2, 10, QChar('0'));
      huvud.grab().save(fil);
      if (std::getenv("QV_DEMO_CANVAS")) monitor->Picture2().Canvas().Bild().save(fil + ".canvas.png");
      std::printf("%s  t=%.0f s  HR %.0f  %s  phases %d\n", fil.toStdString().c_str(), s.gSimTid, s.gPuls, s.Rytm.c_str(), static_cast<int>(s.AndningsKurvorRitade));
      std::fflush(stdout);
    });
    fotograf.start();
  }
  if (sekunder > 0) QTimer::singleShot(sekunder * 1000, &app, &QApplication::quit);
  const int rc = app.exec();
  monitor->TillatStang();
  return rc;
}
