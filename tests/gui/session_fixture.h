#pragma once
// A whole program started offscreen with scripted message boxes and a settings file of its own.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/cases.h"
#include "engine/init.h"
#include "engine/qt/engine_host.h"
#include "session/boxes.h"
#include "session/main_window.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "session/sound.h"

namespace qv::test {

// Answers the boxes from a script (the box's default button once the script is empty) and
// keeps every box shown.
struct Rutlogg : Rutor {
  struct Ruta {
    QString titel, text;
    Knappar knappar;
    Ikon ikon;
    Svar standard;
  };
  std::deque<Svar> svar;
  std::vector<Ruta> visade;
  std::function<void(const Ruta&)> vidVisning;  // runs while the box is up, before its answer

  Svar Visa(const QString& titel, const QString& text, Knappar k, Ikon i, Svar standard) override {
    visade.push_back({titel, text, k, i, standard});
    if (vidVisning) vidVisning(visade.back());
    if (svar.empty()) return standard;
    const Svar a = svar.front();
    svar.pop_front();
    return a;
  }
  QStringList Texter() const {
    QStringList out;
    for (const auto& r : visade) out << r.text;
    return out;
  }
};

inline void Pumpa() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

class SessionTest : public ::testing::Test {
 protected:
  // Starts the program; `hooks` may fill the session's hooks before the case choice.
  // Start-up choices of every test: the build's data, our settings file and boxes, no splash,
  // the steps and the program's end recorded.
  StartVal Val() {
    StartVal val;
    val.dataDir = QV_TEST_DATA_DIR;
    val.installningsFil = tmp.filePath("settings.ini");
    val.rutor = &rutor;
    val.visaIntro = false;
    val.steg = [this](const QString& st) { steg << st; };
    val.avsluta = [this] { avslutad = true; };
    return val;
  }
  void Starta(std::function<void(Program&)> hooks = {}) {
    StartVal val = Val();
    val.installera = std::move(hooks);
    StartResultat r = Main(val);
    ASSERT_TRUE(r.program) << r.fel.toStdString();
    p = std::move(r.program);
  }
  // The trainee's road as a later window would drive it: case 4 chosen, no premedication
  // or equipment window, so the engine runs at once.
  void StartaMedFall() {
    Starta([](Program& pr) {
      pr.flode->krokar.visaFallval = [&pr] {
        pr.sim.gPatientNr = 4;  // as the case choice sets it
        PatData(pr.sim, 4);
        InitSimulering(pr.sim, TomtInstallningslager{});
        pr.flode->FallStartat();
      };
    });
  }
  MDIOpSal& W() { return *p->fonster; }
  SessionFlode& F() { return *p->flode; }
  EngineHost& M() { return *p->motor; }
  Simulation& S() { return p->sim; }
  QString T(int n) { return p->T(n); }

  bool AllaTimrar() {
    return M().ClockTimer().isActive() && M().RefreshTimer().isActive() && M().HeartbeatTimer().isActive() &&
           M().BreathingTimer().isActive();
  }
  bool IngaTimrar() {
    return !M().ClockTimer().isActive() && !M().RefreshTimer().isActive() && !M().HeartbeatTimer().isActive() &&
           !M().BreathingTimer().isActive();
  }
  void TearDown() override {
    p.reset();
    Pumpa();
  }

  QTemporaryDir tmp;
  Rutlogg rutor;
  QStringList steg;
  bool avslutad = false;
  std::unique_ptr<Program> p;
};

}  // namespace qv::test
