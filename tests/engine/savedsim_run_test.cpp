// A running session saved and opened again: the saved variables come back exactly, and the
// reopened patient goes on as the original does.
#include <gtest/gtest.h>

#include "case_run.h"
#include "engine/journal.h"
#include "record/savedsim.h"
#include "sparade_falt.h"

namespace qv {
namespace {

TEST(SavedSimRun, ARunningSessionComesBackFieldByFieldAndGoesOnAlike) {
  Simulation a;
  testing::ValjFall(a, 5);
  a.gGrundMonitorering = a.gGasanalysAnslutet = a.gArtKatInlagd = -1;
  SkrivJournalRad(a, "start");
  Driver da(a, testing::MedApparat());
  da.RunSeconds(120);
  a.gLMCentral[2] += 140.0f;  // propofol
  a.gLMCentral[5] += 0.2f;    // fentanyl
  SkrivJournalRad(a, "induction");
  da.RunSeconds(300);
  a.FlodeO2 = 2.0f;           // the machine's settings as its window leaves them
  a.gFarskgasflode = 2.0f;
  a.gVaporSevofluran = 2.0f;
  da.RunSeconds(200);

  Simulation b;
  testing::ValjFall(b, 12);   // another patient before: everything must be replaced
  std::string grund;
  ASSERT_TRUE(OppnaSparadSimulering(b, ByggSparadPost(a, "run", nullptr), TomtInstallningslager{}, nullptr, &grund)) << grund;
  EXPECT_EQ(testing::OlikaSparadeFalt(b, a), "");
  EXPECT_EQ(b.gJournalRader, a.gJournalRader);

  // Both go on for two minutes: the patient of the saved record is the same patient.
  // The target the surgical stimulation moves to is outside the record: the opening takes it
  // from the saved phase (here before the knife: the case's rest), not from the stimulation
  // the session was saved at.
  EXPECT_EQ(b.gKirTraumaMal, a.gKirTraumaMal);
  // An opened session keeps the machine's settings the record restored: its driver does not
  // load the machine (the vaporiser steers the delivered gases).
  Driver db(b, {.apparat = ApparatVal::RedanLaddad()});
  da.RunSeconds(120);
  db.RunSeconds(120);
  EXPECT_NEAR(b.gPuls, a.gPuls, 1.0);
  EXPECT_NEAR(b.MAP, a.MAP, 1.0);
  EXPECT_NEAR(b.SyrgasMattnad, a.SyrgasMattnad, 0.5);
  EXPECT_NEAR(b.gEtCO2, a.gEtCO2, 0.1);
  EXPECT_NEAR(b.gAnestesiDjup, a.gAnestesiDjup, 0.05);
}

// The machine's oxygen and nitrous oxide mix (40 / 60 %, as its mix slider sets the three
// shares of the fresh gas) comes back with its oxygen, which the record does not hold: the
// opened patient is given the mix the saved one was, not the oxygen of the session that was
// ended before (room air's 21 %, which with the saved 60 % made more than one atmosphere).
TEST(SavedSimRun, TheFreshGasMixComesBackWithItsOxygen) {
  Simulation a;
  testing::ValjFall(a, 15);
  Driver da(a, testing::MedApparat());
  da.RunSeconds(30);
  a.gFarskgasO2 = 40.0f;
  a.gFarskgasN2O = 60.0f;
  a.gFarskgasN2 = 0.0f;
  da.RunSeconds(60);

  Simulation b;
  testing::ValjFall(b, 12);
  std::string grund;
  ASSERT_TRUE(OppnaSparadSimulering(b, ByggSparadPost(a, "mix", nullptr), TomtInstallningslager{}, nullptr, &grund)) << grund;
  EXPECT_FLOAT_EQ(b.gFarskgasO2, 40.0f);
  Driver db(b, {.apparat = ApparatVal::RedanLaddad()});
  da.RunSeconds(30);
  db.RunSeconds(30);
  EXPECT_NEAR(b.gLevereradO2, a.gLevereradO2, 0.01);
  EXPECT_NEAR(b.gLevereradO2 + b.gLevereradN2O + b.gLevereradN2, 100.0f, 0.01);
}

}  // namespace
}  // namespace qv
