#include "engine/qt/settings_reader.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/simulation.h"

namespace qv {
namespace {

// What the main window stores (Booleans as QSettings writes them) is what the next session
// start reads; keys never written give their defaults.
TEST(SettingsReader, ASessionStartReadsTheStore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  {
    QSettings store;
    store.clear();
    store.setValue("Sound/AllSound", false);
    store.setValue("Sound/HRSound", true);
    store.setValue("Pressure/Unit", "%");
  }
  Simulation s;
  s.CardiacOutput = 5;
  InitSimulering(s, QtInstallningsLasare{});
  EXPECT_EQ(s.gAllSound, 0);
  EXPECT_EQ(s.gHRSound, -1);
  EXPECT_EQ(s.gAlarmSound, -1);
  EXPECT_EQ(s.gTryckEnhet, "%    ");
  QSettings().clear();
}

}  // namespace
}  // namespace qv
