// The per-user settings store: what a session start and an opened simulation read from it.
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qstring_print.h"
#include "engine/cases.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "logic/fake_dialogs.h"
#include "record/drug_names.h"
#include "record/savedsim.h"
#include "record/ui/settings_window.h"
#include "session/settings_store.h"
#include "session/settings_surroundings.h"

namespace qv {
namespace {

// What the main window stores (Booleans as QSettings writes them) is what the next session
// start reads; keys never written give their defaults.
TEST(SettingsStore, ASessionStartReadsTheStore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ini = dir.filePath("settings.ini");
  {
    QSettings store(ini, QSettings::IniFormat);
    store.setValue("Sound/AllSound", false);
    store.setValue("Sound/HRSound", true);
    store.setValue("Pressure/Unit", "%");
  }
  const Installningar store(ini);
  Simulation s;
  s.CardiacOutput = 5;
  InitSimulering(s, store);
  EXPECT_EQ(s.gAllSound, 0);
  EXPECT_EQ(s.gHRSound, -1);
  EXPECT_EQ(s.gAlarmSound, -1);
  EXPECT_EQ(s.gTryckEnhet, "%    ");
}

// The unit the trainee picks in the settings window goes into the store, and a saved
// simulation opened later reads it back from there (the unit is the user's, not the record's).
TEST(SettingsStore, UnitChosenInTheSettingsWindowIsReadWhenASavedSimulationOpens) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Installningar store(dir.filePath("settings.ini"));
  auto patient = [&](Simulation& s) {
    s.texter = &test::Texter();
    std::string fel;
    ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &fel)) << fel;
    s.gPatientNr = 15;
    PatData(s, 15);
    InitSimulering(s, TomtInstallningslager{});
  };
  Simulation a;
  patient(a);
  ASSERT_EQ(a.gTryckEnhet, "kPa  ");
  test::SkriptadeFragor fragor;
  QtInstallningarOmgivning omg(nullptr, store);
  SettingsWindow w(a, fragor, omg, dir.path().toStdString(), QV_TEST_DATA_DIR);
  w.Option(2)->setChecked(true);
  w.OK();
  EXPECT_TRUE(fragor.visade.empty()) << fragor.Senaste();
  EXPECT_EQ(store.Las("Pressure", "Unit", ""), "mmHg ");

  a.gTryckEnhet = "kPa  ";
  const std::string post = ByggSparadPost(a, "unit", nullptr);
  Simulation b;
  patient(b);
  std::string fel;
  ASSERT_TRUE(OppnaSparadSimulering(b, post, store, nullptr, &fel)) << fel;
  EXPECT_EQ(b.gTryckEnhet, "mmHg ");
}

}  // namespace
}  // namespace qv
