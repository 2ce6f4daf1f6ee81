// A case started after a session starts from the state of a newly started program: every
// variable a saved simulation holds, and the unsaved ones that steer the next seconds, are
// those of a fresh program's same case, whatever the session before left; only what lives for
// the whole run is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "case_run.h"
#include "engine/vitals.h"
#include "record/savedsim.h"

namespace qv {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The program's simulation at start-up: tables and texts read, nothing chosen yet.
std::unique_ptr<Simulation> Program() {
  auto s = std::make_unique<Simulation>();
  s->texter = &testing::Texter();
  std::string fel;
  EXPECT_TRUE(LasFarmakologiData(*s, QV_TEST_DATA_DIR, &fel)) << fel;
  return s;
}

TEST(NySession, ACaseAfterAnySessionStartsAsInAFreshProgramAndKeepsOnlyTheRunsOwn) {
  auto brukad = Program();
  StartaFall(*brukad, 15, TomtInstallningslager{});
  testing::KontrolleradVentilation(*brukad, 12.0f, 0.6f);
  Driver d(*brukad, testing::MedApparat());
  d.RunSeconds(60);
  // What a session can leave behind: the ventilator's peak, a breath cut off, values that are
  // not numbers in saved and unsaved state alike, a running pump, a finished record.
  brukad->gKontrolleradVentilation = 0;
  brukad->gLuftvagsTryck = 25.5f;
  brukad->gMedelLuftvagsTryck = 17.0f;
  for (const SparFalt& f : SparadeFalt())
    if (f.typ == DiskTyp::Enkel && f.regel == FaltRegel::Kopieras)
      for (int e = 0; e < f.antal; ++e) SattSparTal(*brukad, f, e, kNaN);
  brukad->gTidalvolym = brukad->gECCVolymBalans[1] = kNaN;
  brukad->gPumpStartad[1] = 1;
  brukad->gAndningsFas = "UT";
  brukad->AndningsBildX = 19.0f;
  // What lives for the whole run: a renamed drug, the chosen alarm sound and speed slider (the
  // switches and the unit are read again from the store), a window still open, a pump's
  // setting, the heart-lung machine's last recorded flow.
  brukad->gLMNamn[2] = "Own propofol name";
  brukad->gLarmFil = "/sounds/Lbeep.wav";
  brukad->InstallningarHastighet = 25;
  brukad->gSpecialOppen = -1;
  brukad->gPumpTakt[1] = 12.5f;
  brukad->gPumpLM[1] = 2;
  brukad->ECCSenastFlode = 4.0f;

  StartaFall(*brukad, 5, TomtInstallningslager{});
  auto farsk = Program();
  StartaFall(*farsk, 5, TomtInstallningslager{});

  EXPECT_EQ(brukad->gLMNamn[2], "Own propofol name");
  EXPECT_EQ(brukad->gLarmFil, "/sounds/Lbeep.wav");
  EXPECT_EQ(brukad->InstallningarHastighet, 25);
  EXPECT_EQ(brukad->gSpecialOppen, -1);
  EXPECT_EQ(brukad->gPumpTakt[1], 12.5f);
  EXPECT_EQ(brukad->gPumpLM[1], 2);
  EXPECT_EQ(brukad->gPumpStartad[1], 0) << "no pump runs into the next patient";
  EXPECT_EQ(brukad->ECCSenastFlode, 4.0f);
  EXPECT_EQ(brukad->gLMV1, farsk->gLMV1);
  EXPECT_EQ(brukad->gGasBlodGas, farsk->gGasBlodGas);

  EXPECT_EQ(brukad->gLuftvagsTryck, 0.0f);
  EXPECT_EQ(brukad->gMedelLuftvagsTryck, 0.0f);
  EXPECT_EQ(brukad->gAndningsFas, farsk->gAndningsFas);
  EXPECT_EQ(brukad->AndningsBildX, farsk->AndningsBildX);
  for (const SparFalt& f : SparadeFalt()) {
    if (f.regel != FaltRegel::Kopieras && f.regel != FaltRegel::KopierasTrimmad) continue;
    if (std::string(f.namn) == "gLarmFil") continue;  // the settings' own, kept above
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text)
        EXPECT_EQ(SparText(*brukad, f, e), SparText(*farsk, f, e)) << f.namn << "(" << e << ")";
      else
        EXPECT_EQ(SparTal(*brukad, f, e), SparTal(*farsk, f, e)) << f.namn << "(" << e << ")";
    }
  }

  // The same patient: second by second the same figures at the same random base.
  const DriverVal val = testing::MedApparat(77u);
  Driver da(*farsk, val), db(*brukad, val);
  for (int t = 1; t <= 60; ++t) {
    da.RunSeconds(1);
    db.RunSeconds(1);
    ASSERT_EQ(ForstaIckeAndligaVarde(*brukad), "") << t;
    for (const VitaltVarde& v : kVitalaVarden) ASSERT_EQ((*brukad).*(v.falt), (*farsk).*(v.falt)) << v.namn << " at " << t;
  }
}

}  // namespace
}  // namespace qv
