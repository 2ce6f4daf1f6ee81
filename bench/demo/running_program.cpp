// The whole program, started into a running session without anyone at the keyboard: the real
// main window, the real road (case choice, premedication, equipment choice, each answered
// through its own window's Continue), then the engine at the given speed with the windows the
// road opens. For measuring what the running program costs (tools/cpu_share.sh).
//
//   running_program [--case N] [--speed S] [--seconds N] [--tag T]
//
// Message boxes take their default answer. Half a second after the engine starts (the four
// working windows open and painted) it prints "open <CPU ms>", what the process has spent so
// far; then once a real second "sim <simulated seconds>" on its standard output; --seconds
// ends it after N real seconds.
// --tag is not read: it marks the command line, so that a measuring script finds its own run.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "session/boxes.h"
#include "session/case_choice.h"
#include "session/install.h"
#include "session/monitor_choice.h"
#include "session/premed.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "session/window_registry.h"
#include "views/maxi_monitor.h"

namespace {

// Every box answered by its default button, as a trainee pressing Enter would.
struct StandardSvar : qv::Rutor {
  qv::Svar Visa(const QString&, const QString&, qv::Knappar, qv::Ikon, qv::Svar standard) override { return standard; }
};

}  // namespace

int main(int argc, char** argv) {
  qv::PrepareDisplay();
  QApplication app(argc, argv);
  int fall = 4, sekunder = 0;
  float hastighet = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const char* v = argv[i + 1];
    if (a == "--case") fall = std::atoi(v);
    else if (a == "--speed") hastighet = static_cast<float>(std::atof(v));
    else if (a == "--seconds") sekunder = std::atoi(v);
  }

  QTemporaryDir tmp;
  StandardSvar rutor;
  qv::StartVal val;
  val.dataDir = QV_TEST_DATA_DIR;
  val.anvandarDir = tmp.path();
  val.installningsFil = tmp.filePath("settings.ini");
  val.rutor = &rutor;
  val.visaIntro = false;
  val.avsluta = [] { QCoreApplication::exit(0); };
  // The road's own windows, each answered from the event loop once it is shown.
  val.installera = [fall](qv::Program& p) {
    qv::InstalleraFonster(p);
    qv::SessionKrokar& k = p.flode->krokar;
    qv::Fonsterregister& r = p.fonsterregister;
    auto senare = [](std::function<void()> f) { QTimer::singleShot(0, std::move(f)); };
    k.visaFallval = [visa = k.visaFallval, &r, fall, senare] {
      visa();
      senare([&r, fall] {
        if (!r.fallval) return;
        r.fallval->ValjRad(fall);
        r.fallval->ValjPatient();
      });
    };
    k.visaPremedicinering = [visa = k.visaPremedicinering, &r, senare] {
      visa();
      senare([&r] {
        if (r.premed) r.premed->BekraftaPremed();
      });
    };
    k.visaUtrustningsval = [visa = k.visaUtrustningsval, &r, senare] {
      visa();
      senare([&r] {
        if (!r.utrustning) return;
        r.utrustning->ValjAlternativ(qv::UtrustningsVal::Avancerad);
        r.utrustning->StartaSimulering();
      });
    };
  };
  qv::StartResultat res = qv::Main(val);
  if (!res.program) {
    std::fprintf(stderr, "%s\n", res.fel.toStdString().c_str());
    return 1;
  }
  qv::Program& p = *res.program;

  // The speed as the settings window sets it, once the engine runs.
  QTimer vantan;
  vantan.setInterval(20);
  QObject::connect(&vantan, &QTimer::timeout, [&] {
    if (!p.motor->IsLoaded()) return;
    vantan.stop();
    p.sim.InstallningarHastighet = static_cast<int16_t>(hastighet * 10 + 0.5f);
    p.motor->SetSpeed(hastighet);
    if (p.fonsterregister.maxi) p.fonsterregister.maxi->OmskalaNIBPTimer();
  });
  vantan.start();
  QObject::connect(&vantan, &QTimer::timeout, [&] {
    if (vantan.isActive()) return;
    QTimer::singleShot(500, [] {
      timespec t{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
      std::printf("open %.0f\n", 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec));
      std::fflush(stdout);
    });
  });

  QTimer rapport;
  rapport.setInterval(1000);
  QObject::connect(&rapport, &QTimer::timeout, [&p] {
    std::printf("sim %.0f\n", static_cast<double>(p.sim.gSimTid));
    std::fflush(stdout);
  });
  rapport.start();
  if (sekunder > 0) QTimer::singleShot(sekunder * 1000, &app, &QApplication::quit);
  const int rc = app.exec();
  res.program.reset();
  return rc;
}
