// The monitor and the defibrillator on screen (offscreen) in the state of case 18 in which the
// record once said fibrillation while the traces looked flat: the fibrillation the clamp
// leaves, not shocked, the reservoir run empty on "Stop ECC!" and the pump stopped by the
// machine. Each beat is drawn the way the program draws it, from the headless driver's beat.
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/bypass_run.h"
#include "equipment/ui/def_window.h"
#include "views/maxi_monitor.h"
#include "views/trace_view.h"

namespace qv {
namespace {

// The share of an image's columns in which a green pixel stands more than `px` rows away from
// row `bas`: near 0 for a flat line, most columns for a fibrillating one.
double Utslag(const QImage& bild, int bas, int px, int halv) {
  int kolumner = 0, utslag = 0;
  for (int x = 0; x < bild.width(); ++x) {
    bool gron = false, bort = false;
    for (int y = std::max(0, bas - halv); y <= std::min(bild.height() - 1, bas + halv); ++y) {
      const QColor c = bild.pixelColor(x, y);
      if (c.green() < 150 || c.red() > 90 || c.blue() > 90) continue;
      gron = true;
      if (std::abs(y - bas) > px) bort = true;
    }
    kolumner += gron;
    utslag += bort;
  }
  return kolumner > 0 ? static_cast<double>(utslag) / kolumner : 0.0;
}

TEST(FibrillationTraces, AFibrillatingHeartOnAnEmptiedPumpIsDrawnAsFibrillation) {
  Simulation s;
  testing::ValjFall18MedLinjer(s);
  testing::Bypass b(s);
  testing::KorTillTomReservoarIFlimmer(s, b);
  ASSERT_FALSE(HasFatalFailure());

  QWidget huvud;
  huvud.resize(1200, 600);
  auto* monitor = new MaxiMonitor(s, &huvud);
  auto* def = new DEFWindow(s, &huvud);
  def->move(monitor->sizeHint().width() + 10, 0);
  monitor->SattDefRemsa(&def->Remsa());
  huvud.show();
  def->show();
  b.d.onHeartbeat = [&](Simulation&) {
    monitor->RitaHjartslag();
    def->VisaPuls();
  };
  for (int i = 0; i < 20; ++i) {
    b.Sekund();
    monitor->Refresh();
  }
  ASSERT_EQ(s.Rytm, "VF");
  monitor->VisaAllaKurvor();
  def->Remsa().VisaAllt();

  // Lead II on the standard picture (baseline at 300 of 400) and the strip (30 of 100).
  const QImage p2 = monitor->Picture2().Visat();
  const QImage remsa = def->Remsa().Visat();
  const double monitorUtslag = Utslag(p2, static_cast<int>(100.0 / 400 * p2.height()), 3, 20);
  const double remsaUtslag = Utslag(remsa, static_cast<int>(70.0 / 100 * remsa.height()), 3, 40);
  EXPECT_GT(monitorUtslag, 0.5) << "lead II is flat";
  EXPECT_GT(remsaUtslag, 0.5) << "the defibrillator's strip is flat";
  // No rate is counted in fibrillation.
  EXPECT_EQ(monitor->findChild<QLabel*>("SSPanel54")->text(), "---");
  EXPECT_EQ(def->findChild<QLabel*>("Panel3D1")->text(), "-------");
  std::printf("columns off the baseline: monitor %.2f, strip %.2f\n", monitorUtslag, remsaUtslag);
  // For a look: the monitor and the defibrillator as pictures.
  if (const char* ut = std::getenv("QV_FLIMMER_BILD")) {
    monitor->grab().save(QString(ut) + "-monitor.png");
    def->grab().save(QString(ut) + "-defibrillator.png");
  }
}

}  // namespace
}  // namespace qv
