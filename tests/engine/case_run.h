#pragma once
// A patient ready for a session, and a plain clock loop that notes every scripted event.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "common/string_table.h"
#include "common/text.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/driver.h"
#include "engine/init.h"
#include "engine/journal.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "equipment/anaesthetic_machine.h"

namespace qv::testing {

inline const StringTable& Texter() {
  static const StringTable table = [] {
    StringTable t;
    std::string error;
    EXPECT_TRUE(t.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", &error)) << error;
    return t;
  }();
  return table;
}

// Case `nr` chosen and the session initialised, as the case choice leaves it (the drug and
// gas tables read as at start-up).
inline void ValjFall(Simulation& s, int nr) {
  s.texter = &Texter();
  std::string error;
  EXPECT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &error)) << error;
  s.gPatientNr = static_cast<int16_t>(nr);
  PatData(s, nr);
  InitSimulering(s, TomtInstallningslager{});
}

// The driver as a session runs it: the anaesthetic machine's own load at the start, and the
// base of the model's reseed when one is given.
inline DriverVal MedApparat(std::optional<uint32_t> slumpBas = {}) {
  return {.apparat = ApparatVal::LaddasVidStart(LaddaAnestesiapparat), .slumpBas = slumpBas};
}

// Intubated and volume-controlled: `frekvens` breaths a minute of `tidalvolym_l` litres,
// a third of each cycle inspiration.
inline void KontrolleradVentilation(Simulation& s, float frekvens, float tidalvolym_l) {
  s.gIntuberad = -1;
  s.gKontrolleradVentilation = -1;
  s.gTryckkontroll = 0;
  s.gInstFrekvens = frekvens;
  s.gInstTidalvolym = tidalvolym_l;
  s.gInspFraktion = 0.33f;
}

// The machine's flowmeters turned click by click (a tenth of a litre each) to `o2` and `andra`
// l/min, as the trainee turns them.
inline void VridFloden(Anestesiapparat& m, const Simulation& s, double o2, double andra) {
  for (bool andraMatare : {false, true}) {
    const double mal = andraMatare ? andra : o2;
    const double& flode = andraMatare ? s.RESPFlodeBlandgas : s.RESPFlodeO2;
    while (flode < mal - 0.05) m.SpinnFlode(andraMatare, true);
    while (flode > mal + 0.05) m.SpinnFlode(andraMatare, false);
  }
}

// Agent `agens` of the vaporiser's list (0 halothane .. 3 sevoflurane) dialled to slider step
// `steg` (halothane and isoflurane 10 a percent, desflurane 2.5, sevoflurane 5).
inline void StallVaporisator(Anestesiapparat& m, int16_t agens, int steg) {
  m.SattAnestesigas(agens);
  m.SattSlider(RESPSlider::Vrull5, steg);
  m.TappaFokus(RESPSlider::Vrull5);
}

struct Handelse {
  int tid;  // second the event ran
  int kod;
  bool operator==(const Handelse&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Handelse& h) {
  return os << "{" << h.tid << ", " << h.kod << "}";
}

// Runs the engine headless, as the program's timers do, second by second, and notes each
// scripted event that comes due. The surgeon's script does not wait for the patient: should
// the untreated patient die (which on screen ends the session), the clock timer's step goes
// on alone so that the rest of the script is still seen.
struct Korning {
  Simulation& s;
  Driver driver;
  std::vector<Handelse> handelser;
  int dodVid = 0;  // second at which the patient died, 0 while alive
  std::vector<double> dragningar;  // random draws for the next event, queued just before its tick

  explicit Korning(Simulation& sim) : s(sim), driver(sim, MedApparat()) {
    driver.beforeClock = [this](Simulation&) { ForeTick(); };
  }

  void Sekund() {
    if (!driver.Dead() && driver.RunSeconds(1) == 1) return;
    if (dodVid == 0) dodVid = CLng(s.gSimTid);
    ForeTick();
    KlockTimerSteg(s);
  }
  void Till(float t) {
    while (s.gSimTid < t) Sekund();
  }
  // Runs through the next scripted event, which draws `rnd`.
  void NastaHandelse(const std::vector<double>& rnd = {}) {
    ASSERT_GT(s.gHandelseTid, s.gSimTid) << "no event pending";
    dragningar = rnd;
    Till(s.gHandelseTid);
  }

 private:
  void ForeTick() {
    if (s.gHandelseTid != s.gSimTid + 1.0f) return;
    handelser.push_back({CLng(s.gHandelseTid), CInt(s.gHandelseKod)});
    s.slump.Script(dragningar);
    dragningar.clear();
  }
};

// The texts of the record lines 1..n (the clock part cut off).
inline std::vector<std::string> JournalTexter(const Simulation& s) {
  // A long line is whole again from its continuation lines.
  std::vector<std::string> lagrade(s.gJournalRader.begin() + 1, s.gJournalRader.begin() + 1 + s.gJournalAntal);
  std::vector<std::string> out;
  for (const std::string& rad : FogaJournalRader(lagrade)) out.push_back(RTrim(rad.substr(16)));
  return out;
}

}  // namespace qv::testing
