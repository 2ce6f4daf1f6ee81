// The trainee's road into a session as the program shows it: case choice, premedication and
// equipment choice driven through their controls, up to a running engine with the theatre,
// monitor, face and machine open; the ways back and out of the chain; the theatre view, the
// evaluation and the about window.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include <cstdlib>

#include "common/text.h"
#include "engine/simulation.h"
#include "equipment/ui/resp_window.h"
#include "record/journal.h"
#include "session/case_choice.h"
#include "session/monitor_choice.h"
#include "session/premed.h"
#include "session/road.h"
#include "session/theatre_view.h"
#include "session/windows.h"
#include "session_fixture.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"

namespace qv::test {
namespace {

class RoadTest : public SessionTest {
 protected:
  void StartaVagen() {
    Starta([](Program& pr) { InstalleraVagen(pr); });
  }
  template <class T>
  T* Synlig() {
    for (T* w : W().findChildren<T*>())
      if (w->isVisible()) return w;
    return nullptr;
  }
  template <class T>
  T* Barn(QWidget* w, const char* namn) {
    T* c = w ? w->findChild<T*>(QString::fromLatin1(namn)) : nullptr;
    EXPECT_NE(c, nullptr) << namn;
    return c;
  }
  void Klicka(QWidget* w, const char* namn) {
    auto* b = Barn<QAbstractButton>(w, namn);
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    Pumpa();
  }
  // The machine's window has no meta-object of its own: found by its C++ type.
  QWidget* Apparaten() {
    for (QWidget* w : W().findChildren<QWidget*>())
      if (dynamic_cast<RESPWindow*>(w)) return w;
    return nullptr;
  }
  std::string Rad(int n) { return RTrim(S().gJournalRader[static_cast<std::size_t>(n)]); }
  void Skott(QWidget* w, const char* namn) {
    if (const char* dir = std::getenv("QV_SCREENSHOTS")) w->grab().save(QString(dir) + "/" + namn);
  }
};

TEST_F(RoadTest, AnAdultAndAChildWalkTheWholeRoadToARunningEngine) {
  struct Fall {
    int nr;
    const char* premedKnapp;
    const char* dos;
    int alternativ;  // 0 standard, 1 advanced
    std::string forstaRad;
    std::vector<int> linjer;  // record texts of the lines in place
  };
  const std::vector<Fall> fall = {
      {4, "Option3D2", "7,5", 1, "", {1557, 1558, 1559}},
      {13, "Option3D4", "4", 0, "", {}},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.nr);
    StartaVagen();
    Intro3* intro = Synlig<Intro3>();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->isModal());
    intro->Lista()->setCurrentRow(f.nr);
    EXPECT_EQ(S().gPatientNr, f.nr);
    EXPECT_TRUE(intro->Beskrivning()->isVisible());
    EXPECT_TRUE(intro->Beskrivning()->toPlainText().contains(T(1963)));
    EXPECT_TRUE(intro->Beskrivning()->toPlainText().contains(QString::fromStdString(RTrim(S().gOperation)), Qt::CaseInsensitive))
        << "the case's own description follows the body data";
    EXPECT_FALSE(intro->Bild()->pixmap().isNull()) << "the case picture";
    Skott(intro, ("road_case_choice_" + std::to_string(f.nr) + ".png").c_str());
    Klicka(intro, "Command1");

    Premed* premed = Synlig<Premed>();
    ASSERT_TRUE(premed);
    EXPECT_FALSE(Synlig<Intro3>());
    Klicka(premed, f.premedKnapp);
    EXPECT_TRUE(premed->DosRam()->isVisible());
    QTest::keyClicks(premed->Dos(), f.dos);
    Skott(premed, ("road_premed_" + std::to_string(f.nr) + ".png").c_str());
    QTest::keyClick(premed->Dos(), Qt::Key_Return);
    Pumpa();
    EXPECT_EQ(rutor.Texter().back(), T(208));
    EXPECT_EQ(S().gJournalAntal, 1);
    EXPECT_EQ(Rad(1).substr(0, 16), "-00:30:00       ");

    MonitorVal* mv = Synlig<MonitorVal>();
    ASSERT_TRUE(mv);
    if (f.alternativ == 1) Klicka(mv, "Option3D1_1");
    Skott(mv, ("road_equipment_" + std::to_string(f.nr) + ".png").c_str());
    ASSERT_FALSE(M().IsLoaded());
    QTest::keyClick(mv, Qt::Key_Return);
    Pumpa();

    EXPECT_FALSE(Synlig<MonitorVal>());
    EXPECT_TRUE(M().IsLoaded());
    EXPECT_TRUE(AllaTimrar());
    EXPECT_EQ(F().AktuellFas(), Fas::Igang);
    // The four working windows, tiled: theatre and face on the left, monitor and machine right.
    const std::vector<QWidget*> fyra = {Teatervy(*p), W().findChild<MaxiMonitor*>(), W().findChild<Ansikte*>(),
                                        Apparaten()};
    for (QWidget* w : fyra) {
      ASSERT_TRUE(w);
      EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(Ram(fyra[0])->pos(), QPoint(0, 0));
    EXPECT_LT(Ram(fyra[0])->x(), Ram(fyra[1])->x());
    EXPECT_LT(Ram(fyra[0])->y(), Ram(fyra[2])->y());
    EXPECT_EQ(Ram(fyra[3])->pos(), QPoint(Ram(fyra[1])->x(), Ram(fyra[2])->y()));
    EXPECT_EQ(S().gGrundMonitorering, -1);
    for (std::size_t i = 0; i < f.linjer.size(); ++i)
      EXPECT_EQ(Rad(static_cast<int>(i) + 2).substr(16), S().Text(f.linjer[i]) + S().Text(1567));
    EXPECT_GT(S().gJournalAntal, static_cast<int>(f.linjer.size()) + 1) << "the machine's own line follows";

    // The engine runs: the clock advances on its timer.
    const float t0 = S().gSimTid;
    M().SetSpeed(10);
    QTest::qWait(450);
    EXPECT_GT(S().gSimTid, t0);
    p.reset();
    Pumpa();
    rutor.visade.clear();
  }
}

}  // namespace
}  // namespace qv::test
