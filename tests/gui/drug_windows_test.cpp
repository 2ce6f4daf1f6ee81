#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


#include "common/string_table.h"
#include "common/text.h"
#include "drugs/ui/drip_dialog.h"
#include "drugs/ui/pump_window.h"
#include "engine/simulation.h"
#include "widget_helpers.h"

namespace qv {
namespace {

using test::Shot;
using test::Texts;

TEST(DripWindow, HangsABagAndShowsItsState) {
  Simulation s;
  s.texter = &Texts();
  s.gStorleksFaktor = 1;
  s.gDroppNr = 1;
  DripDialog d(s);
  EXPECT_EQ(s.gINFInputOppen, -1);
  EXPECT_EQ(d.windowTitle(), "Infusion no. 1");
  auto* list = d.findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 11);
  d.show();
  Shot(d, "drip_list.png");
  d.Kontroll().ValjVatska(0);
  d.Kontroll().BekraftaInfusion();
  d.Kontroll().SpinUpp(100);
  d.Visa();
  EXPECT_EQ(s.gDroppTakt[1], 100);
  EXPECT_TRUE(list->isHidden());
  for (int i = 0; i < 5; ++i) d.Kontroll().AnimationSteg();
  d.Visa();
  Shot(d, "drip_bag.png");
  d.accept();  // OK with nothing chosen closes
  EXPECT_EQ(s.gINFInputOppen, 0);
}

// A bag that has run empty: the message names NEW INFUSION and CANCEL, and both buttons are
// there; Cancel closes the window and leaves the empty bag on its drip.
TEST(DripWindow, AnEmptyBagOffersTheCancelItsMessageNames) {
  Simulation s;
  s.texter = &Texts();
  s.gStorleksFaktor = 1;
  s.gDroppNr = 1;
  {
    DripDialog d(s);
    d.Kontroll().ValjVatska(9);  // plasma, 250 ml
    d.Kontroll().BekraftaInfusion();
    d.accept();
  }
  ASSERT_EQ(s.gDroppVatska[1], 1);
  s.gVatskaKvar[1] = 0.0f;
  DripDialog d(s);
  d.show();
  EXPECT_EQ(d.Kontroll().instruktion, s.Text(57));
  auto knapp = [&](const char* tips) -> QPushButton* {
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->toolTip() == tips) return b;
    return nullptr;
  };
  QPushButton* avbryt = knapp("Cancel");
  ASSERT_NE(avbryt, nullptr);
  ASSERT_NE(knapp("New infusion"), nullptr);
  EXPECT_TRUE(avbryt->isVisible());
  EXPECT_TRUE(knapp("New infusion")->isVisible());
  EXPECT_EQ(avbryt->text(), QString::fromStdString(s.Text(70)));
  Shot(d, "drip_empty_bag.png");
  QTest::mouseClick(avbryt, Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(s.gINFInputOppen, 0);
  EXPECT_EQ(s.gDroppVatska[1], 1) << "the empty bag stays on its drip";
  EXPECT_EQ(s.gAntalInfusioner, 1);
}

// From the hung bag to the list ("New infusion") and back (a bag hung), the window takes the
// size a window opened in that state has: it neither keeps the height of both, with empty
// space, nor cuts either short.
TEST(DripWindow, TheWindowFitsTheListAndTheBagEachTime) {
  Simulation s;
  s.texter = &Texts();
  s.gStorleksFaktor = 1;
  s.gDroppNr = 2;
  QWidget fonster;
  fonster.resize(1200, 900);
  fonster.show();
  QSize lista, pase;
  {
    DripDialog d(s, &fonster);
    d.show();
    lista = d.size();
    d.Kontroll().ValjVatska(0);
    d.Kontroll().BekraftaInfusion();
    d.accept();
  }
  s.gVatskaKvar[1] = 0;  // the bag has run empty: New infusion asks nothing
  DripDialog d(s, &fonster);
  d.show();
  pase = d.size();
  ASSERT_GT(pase.height(), lista.height());
  QPushButton* ny = nullptr;
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->toolTip() == "New infusion") ny = b;
  ASSERT_TRUE(ny);
  QTest::mouseClick(ny, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(d.size(), lista) << "the list after New infusion";
  Shot(d, "drip_new_infusion.png");
  d.Kontroll().ValjVatska(1);
  d.Kontroll().BekraftaInfusion();
  d.Visa();
  QApplication::processEvents();
  EXPECT_EQ(d.size(), pase) << "the new bag and its rate";
  EXPECT_EQ(d.windowTitle(), "Infusion no. 2");
  Shot(d, "drip_new_bag.png");
  d.accept();
}

TEST(PumpWindow, RunningPumpRefusesToClose) {
  Simulation s;
  s.texter = &Texts();
  s.gVikt = 70;
  for (int n = 1; n <= 42; ++n) s.gLMNamn[static_cast<std::size_t>(n)] = Fixed("Drug " + std::to_string(n), 30);
  s.gLMNamn[2] = Fixed("Propofol", 30);
  PumpWindow w(s, 2);
  QString menu;
  QObject::connect(&w, &PumpWindow::MenyTextAndrad, [&](int, const QString& t) { menu = t; });
  w.show();
  w.Kontroll().ValjLakemedel(2);
  w.Kontroll().Spin(10);
  w.Kontroll().Start();
  w.Visa();
  EXPECT_TRUE(menu.endsWith(" - ON"));
  // The volume the engine writes each model second shows within the window's second.
  QLabel* volym = nullptr;
  for (QLabel* l : w.findChildren<QLabel*>())
    if (l->toolTip() == "Infused volume") volym = l;
  ASSERT_NE(volym, nullptr);
  s.PumpVolymText[2] = "4.7 ml";
  EXPECT_TRUE(test::Tills([&] { return volym->text() == "4.7 ml"; }, 2500)) << volym->text().toStdString();
  Shot(w, "pump_running.png");
  EXPECT_FALSE(w.close());
  EXPECT_EQ(s.gLMInf2Oppen, -1);
  w.StoppaForAvslut();
  EXPECT_TRUE(w.close());
  EXPECT_EQ(s.gLMInf2Oppen, 0);
  EXPECT_EQ(s.gPumpLM[2], 0);
  EXPECT_EQ(menu, "Infusor No.2");
}

}  // namespace
}  // namespace qv
