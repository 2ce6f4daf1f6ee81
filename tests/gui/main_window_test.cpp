// The main window's load, captions and visibility, the message window, help, pictures,
// settings and sound.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include "common/files.h"
#include "common/text.h"
#include "session/help_window.h"
#include "session/message_window.h"
#include "session/picture.h"
#include "session/settings_store.h"
#include "session_fixture.h"

namespace qv::test {
namespace {

TEST_F(SessionTest, LoadPicksTuneAndBackgroundByTheDrawsAndReadsTheStoredSwitches) {
  EXPECT_EQ(MDIOpSal::IntroFor(0.999), "Intro1.mid");
  EXPECT_EQ(MDIOpSal::IntroFor(1.0), "Intro2.mid");
  EXPECT_EQ(MDIOpSal::IntroFor(6.99), "Intro7.mid");
  EXPECT_EQ(MDIOpSal::IntroFor(7.5), "Intro8.mid");
  EXPECT_EQ(MDIOpSal::BakgrundFor(0.5), "Back1.gif");
  EXPECT_EQ(MDIOpSal::BakgrundFor(1.5), "Back2.gif");
  EXPECT_EQ(MDIOpSal::BakgrundFor(2.5), "Back3.gif");

  Starta();
  EXPECT_FALSE(W().Yta()->Bakgrund().isNull()) << "a background picture fills the theatre";
  const QString ini = tmp.filePath("settings.ini");
  {
    QSettings st(ini, QSettings::IniFormat);
    st.setValue("Sound/AllSound", "False");
    st.setValue("Sound/HRSound", "True");
    st.setValue("Sound/AlarmSound", "maybe");  // no truth value: the variable keeps its value
    st.setValue("Pressure/Unit", "mmHg ");
  }
  Installningar inst(ini);
  S().gAlarmSound = -1;
  S().slump.Script({0.9, 7.5 / 8});
  const int fore = p->ljud->Spelade().size();
  W().Ladda(inst, *p->ljud);
  EXPECT_EQ(S().gAllSound, 0);
  EXPECT_EQ(S().gHRSound, -1);
  EXPECT_EQ(S().gAlarmSound, -1);
  EXPECT_EQ(S().gTryckEnhet, "mmHg ");
  EXPECT_EQ(p->ljud->Spelade().size(), fore) << "no tune with sound off";

  {
    QSettings st(ini, QSettings::IniFormat);
    st.setValue("Sound/AllSound", "-1");
  }
  S().slump.Script({0.1, 7.5 / 8});
  W().Ladda(inst, *p->ljud);
  EXPECT_EQ(p->ljud->Spelade().last(), "Intro8.mid");
}

TEST(InstallningarTest, TruthValuesOfTheStore) {
  struct Fall {
    const char* text;
    std::optional<bool> varde;
  };
  for (const Fall& f : std::vector<Fall>{{"True", true}, {"false", false}, {"TRUE", true}, {"-1", true},
                                         {"0", false}, {"2", true}, {"yes", std::nullopt}, {"", std::nullopt}})
    EXPECT_EQ(Installningar::Sanningsvarde(f.text), f.varde) << f.text;
}

TEST_F(SessionTest, CaptionsComeFromTheTableWithTheirAccessKeys) {
  Starta();
  for (const QString& t : W().Toppmenyer()) {
    const QString text = W().Toppmeny(t)->text();
    EXPECT_FALSE(QKeySequence::mnemonic(text).isEmpty()) << t.toStdString() << " " << text.toStdString();
  }
  EXPECT_EQ(W().Toppmeny("Program")->text(), T(500));
  EXPECT_EQ(W().Post("Paus")->text(), T(506));
  EXPECT_EQ(W().Post("Pump3")->text(), T(573));
  EXPECT_EQ(W().Post("Promiten")->text(), T(553));
  EXPECT_EQ(W().Post("MenyProtamin")->text(), T(567));
  // Drug items carry the drug's name without its trailing blanks.
  EXPECT_EQ(W().Post("Diprivan")->text().toStdString(), RTrim(S().gLMNamn[2]));
  EXPECT_FALSE(W().Post("Diprivan")->text().endsWith(' '));
  S().gLMNamn[2] = Fixed("Propofol Lipuro", 30);
  W().UppdateraMenynamn();
  EXPECT_EQ(W().Post("Diprivan")->text(), "Propofol Lipuro");
  EXPECT_EQ(W().Post("AvslutaProgram")->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_EQ(W().Post("MenyHjälp")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(SessionTest, CaseDecidesWhichSurgeryAndHeartLungItemsShow) {
  Starta();
  auto synlig = [this](const char* n) { return W().Post(n)->isVisible(); };
  S().gPatientNr = 6;
  W().SattMenySynlighet();
  EXPECT_FALSE(synlig("Starta"));
  EXPECT_FALSE(synlig("Optid"));
  S().gPatientNr = 19;
  W().SattMenySynlighet();
  EXPECT_TRUE(synlig("Starta"));
  for (const char* n : {"MenyECC", "MenyHeparin", "MenyKardioplegi", "MenyProtamin"}) EXPECT_TRUE(synlig(n)) << n;
  S().gPatientNr = 0;  // no case: only the first two follow
  W().SattMenySynlighet();
  EXPECT_TRUE(synlig("MenyECC"));
  S().gPatientNr = 3;
  W().SattMenySynlighet();
  for (const char* n : {"MenyECC", "MenyHeparin", "MenyKardioplegi", "MenyProtamin"}) EXPECT_FALSE(synlig(n)) << n;
}

TEST_F(SessionTest, UrinaryCatheterItemTogglesWithItsRecordLines) {
  StartaMedFall();
  const int fore = S().gJournalAntal;
  W().Post("MenyKAD")->trigger();
  EXPECT_EQ(S().gKADInlagd, -1);
  EXPECT_TRUE(W().Post("MenyKAD")->isChecked());
  W().Post("MenyKAD")->trigger();
  EXPECT_EQ(S().gKADInlagd, 0);
  EXPECT_FALSE(W().Post("MenyKAD")->isChecked());
  ASSERT_EQ(S().gJournalAntal, fore + 2);
  EXPECT_NE(S().gJournalRader[fore + 1].find("Urinary catheter + Temp inserted."), std::string::npos);
  EXPECT_NE(S().gJournalRader[fore + 2].find("Urinary catheter + Temp removed."), std::string::npos);
}

TEST_F(SessionTest, MessageWindowReplacesItsContentAndKeepsAMovedPlace) {
  Starta();
  W().showNormal();
  W().resize(1000, 700);
  W().StangMeddelande();  // the notice of a machine without sound, if start-up raised it
  Pumpa();
  auto mitt = [this] {
    const QSize a = W().Yta()->contentsRect().size();
    const QSize m = W().MeddelandeRam()->size();
    return QPoint((a.width() - m.width()) / 2, (a.height() - m.height()) / 2);
  };
  W().VisaMeddelande("First", "one");
  EXPECT_EQ(W().MeddelandeRam()->pos(), mitt()) << "opens centred";
  W().SattMeddelandeBild("MASK.bmp");
  W().VisaMeddelande("Second", "two");
  Meddelande* m = W().MeddelandeFonster();
  ASSERT_TRUE(m);
  EXPECT_EQ(W().MeddelandeRam()->windowTitle(), "Second");
  EXPECT_EQ(m->Text(), "two");
  EXPECT_FALSE(m->HarBild()) << "no picture of the message before";
  EXPECT_EQ(m->OkKnapp()->text(), T(1203));
  W().SattMeddelandeBild("no such picture.bmp");  // the message still shows
  EXPECT_TRUE(W().MeddelandeRam()->isVisible());

  W().MeddelandeRam()->move(5, 5);
  W().VisaMeddelande("Third", "three");
  EXPECT_EQ(W().MeddelandeRam()->pos(), QPoint(5, 5));

  QTest::mouseClick(m->OkKnapp(), Qt::LeftButton);
  Pumpa();
  EXPECT_EQ(W().MeddelandeFonster(), nullptr);
  W().VisaMeddelande("Fourth", "four");
  EXPECT_EQ(W().MeddelandeRam()->pos(), mitt()) << "centred again after OK";
}

TEST_F(SessionTest, HelpShowsThePageOfAContextOrSaysThereIsNone) {
  Starta();
  W().VisaHjalp(0);
  ASSERT_TRUE(W().Hjalp());
  EXPECT_TRUE(W().Hjalp()->Sida().endsWith("index.html"));
  W().VisaHjalp(35);
  EXPECT_TRUE(W().Hjalp()->Sida().endsWith("35.html"));
  EXPECT_TRUE(W().Hjalp()->Lasare()->toPlainText().contains("Propofol", Qt::CaseInsensitive));
  W().VisaHjalp(9999);
  EXPECT_TRUE(W().Hjalp()->Sida().isEmpty());
  EXPECT_TRUE(W().Hjalp()->Lasare()->toPlainText().contains(T(75)));
  // Escape in the page closes the window; the next topic opens it again.
  ASSERT_TRUE(W().Hjalp()->isVisible());
  QTest::keyClick(W().Hjalp()->Lasare(), Qt::Key_Escape);
  EXPECT_FALSE(W().Hjalp()->isVisible());
  W().VisaHjalp(35);
  EXPECT_TRUE(W().Hjalp()->isVisible());
}

// A page asked for from a modal dialog (the premedication's "?", the bolus dialog's drug
// information) opens as that dialog's own window, so neither the dialog's block nor the main
// window hides it; when the dialog closes the page stays open over the main window. Its own
// close button closes it.
TEST_F(SessionTest, HelpFromAModalDialogOpensInFrontOfIt) {
  Starta();
  W().show();
  QPointer<QDialog> d = new QDialog(&W());
  d->setWindowModality(Qt::ApplicationModal);
  d->show();
  ASSERT_EQ(QApplication::activeModalWidget(), d.data());
  W().VisaHjalp(35);
  HjalpFonster* h = W().Hjalp();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->isVisible());
  EXPECT_TRUE(h->isWindow());
  EXPECT_EQ(h->parentWidget(), d.data()) << "a window the dialog does not block";
  d->hide();
  Pumpa();
  EXPECT_EQ(h->parentWidget(), &W());
  EXPECT_TRUE(h->isVisible()) << "the page outlives the dialog";
  delete d;
  Pumpa();
  ASSERT_EQ(W().Hjalp(), h);
  auto* knappar = h->findChild<QDialogButtonBox*>("HjalpKnappar");
  ASSERT_NE(knappar, nullptr);
  QPushButton* stang = knappar->button(QDialogButtonBox::Close);
  ASSERT_NE(stang, nullptr);
  QTest::mouseClick(stang, Qt::LeftButton);
  EXPECT_FALSE(h->isVisible());
}

TEST_F(SessionTest, WebItemsOpenOnlyFixedAddressesAndSayWhenTheyCannotAndTheInstructionIsOurOwnPage) {
  Starta();
  W().show();
  std::vector<QUrl> oppnade;
  W().SattOppnare([&](const QUrl& u) {
    oppnade.push_back(u);
    return false;
  });
  // Reached through the handlers directly: with no session the help menu is usable.
  for (const char* n : {"MenyHemsida", "MenyUppdatera"}) W().Post(n)->trigger();
  ASSERT_EQ(oppnade.size(), 2u);
  for (const QUrl& u : oppnade) EXPECT_EQ(u.scheme(), "https");
  EXPECT_EQ(rutor.Texter(), (QStringList{T(691), T(693)}));
  // The instruction is the program's own page on using it: nothing handed to the shell, no box.
  W().Post("MenyInstruktionsbok")->trigger();
  EXPECT_EQ(oppnade.size(), 2u);
  EXPECT_EQ(rutor.visade.size(), 2u);
  ASSERT_NE(W().Hjalp(), nullptr);
  EXPECT_TRUE(W().Hjalp()->isVisible());
  EXPECT_TRUE(W().Hjalp()->Sida().endsWith("/using.html")) << W().Hjalp()->Sida().toStdString();
  EXPECT_TRUE(W().Hjalp()->Lasare()->toPlainText().contains("PEEP is set on the ICU ventilator tab only"));
  // The heart-lung machine of the cardiac cases has its own section, as in the trainee's guide (docs/trainee.md).
  const QString sida = W().Hjalp()->Lasare()->toPlainText();
  for (const char* stycke : {"The heart-lung machine", "Give heparin", "Start ECC!", "Cardiac Index", "Stop ECC!",
                             "protamine follows"})
    EXPECT_TRUE(sida.contains(QString::fromUtf8(stycke))) << stycke;
}

TEST(BildTest, NamesResolveWithoutRegardToCaseAndWmfToOurOwnPicture) {
  QTemporaryDir d;
  auto skriv = [&](const QString& namn) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(d.filePath(namn), "PNG"));
  };
  skriv("mask.png");
  QFile svg(d.filePath("Pat.svg"));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10'/></svg>");
  svg.close();
  EXPECT_EQ(QFileInfo(BildSokvag(d.path(), "MASK.bmp")).fileName(), "mask.png");
  EXPECT_EQ(QFileInfo(BildSokvag(d.path(), "pat.WMF")).fileName(), "Pat.svg");
  EXPECT_TRUE(BildSokvag(d.path(), "Nothing.gif").isEmpty());
  EXPECT_EQ(LaddaBild(d.path(), "Pat.wmf").size(), QSize(20, 10));
  EXPECT_EQ(LaddaBild(d.path(), "Pat.wmf", QSize(40, 30)).size(), QSize(40, 30));
  EXPECT_TRUE(LaddaBild(d.path(), "Nothing.gif").isNull());
}

TEST(LjudTest, SoundOffTouchesNothingAndASilentServiceSaysSoOnce) {
  Simulation s;
  QTemporaryDir d;
  LjudTjanst ljud(s, d.path());
  QStringList notiser;
  ljud.SattMeddelare([&](const QString& t) { notiser << t; });
  ljud.SattTystText("silent");
  s.gAllSound = 0;
  ljud.SpelaLjud("snap.wav");
  ljud.SpelaPuls();
  ljud.SpelaAndning();
  ljud.SpelaLarm();
  EXPECT_FALSE(ljud.Laddad());
  EXPECT_TRUE(ljud.Spelade().isEmpty());
  EXPECT_TRUE(notiser.isEmpty());

  // Sound on, and none of the files there: silent, one notice however often it is asked.
  s.gAllSound = -1;
  for (int i = 0; i < 5; ++i) {
    ljud.SpelaPuls();
    ljud.SpelaLjud("Ouch.WAV");
  }
  EXPECT_TRUE(ljud.Laddad());
  EXPECT_EQ(s.gLarmFil, "Larm.wav");
  EXPECT_EQ(notiser, QStringList{"silent"});
}

// The alarm sound the trainee chose is copied as "Larm.wav" into the per-user folder: after a
// restart the alarm and the settings' Test play that copy, and the other sounds still come
// from the data folder. A sound chosen before the service's first use keeps its name.
TEST(LjudTest, TheChosenAlarmSoundInTheUsersFolderComesFirst) {
  Simulation s;
  QTemporaryDir data, user;
  auto skriv = [](const QString& fil) {
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
  };
  skriv(data.filePath("Larm.wav"));
  skriv(data.filePath("puls.wav"));
  skriv(user.filePath("larm.WAV"));
  LjudTjanst ljud(s, data.path());
  ljud.SattAnvandarDir(user.path());
  ljud.SattMeddelare([](const QString&) {});
  s.gAllSound = -1;
  ljud.SpelaLarm();
  EXPECT_EQ(ljud.LarmKalla(), user.filePath("larm.WAV"));
  EXPECT_EQ(s.gLarmFil, "Larm.wav");
  ljud.TestaFil(QString::fromStdString(s.gLarmFil));
  EXPECT_EQ(ljud.EffektKalla(), user.filePath("larm.WAV"));
  // A saved simulation gives the name back with the blanks of its 20-character field: they
  // are no part of the name, and the same copy plays.
  ljud.SpelaLjud("puls.wav");
  ljud.TestaFil(QString::fromStdString(Fixed(s.gLarmFil, 20)));
  EXPECT_EQ(ljud.EffektKalla(), user.filePath("larm.WAV"));
  ljud.SpelaLjud("puls.wav");
  EXPECT_EQ(ljud.EffektKalla(), data.filePath("puls.wav"));

  // Without a copy of the trainee's own the shipped sound plays.
  LjudTjanst utan(s, data.path());
  utan.SattAnvandarDir(user.path() + "/none");
  utan.SpelaLarm();
  EXPECT_EQ(utan.LarmKalla(), data.filePath("Larm.wav"));

  // A choice made before the first sound is not undone by the service's set-up.
  Simulation t;
  LjudTjanst forst(t, data.path());
  forst.SattAnvandarDir(user.path());
  t.gLarmFil = "/somewhere/Lbeep.wav";
  forst.NyttLarm(user.filePath("larm.WAV"));
  EXPECT_TRUE(forst.Laddad());
  EXPECT_EQ(t.gLarmFil, "/somewhere/Lbeep.wav");
  EXPECT_EQ(forst.LarmKalla(), user.filePath("larm.WAV"));
}

TEST(LjudTest, ShippedSoundsAreAllThere) {
  for (const char* f : {"puls.wav", "resp.wav", "Larm.wav", "snap.wav", "vlkommen.wav", "SHUTDOWN.WAV", "mb.wav",
                        "Auggh.WAV", "Ouch.WAV", "Tada.WAV", "Hosthost.WAV", "def.wav", "Intro1.wav", "Intro8.wav"})
    EXPECT_FALSE(FindFileNoCase(QV_TEST_DATA_DIR, f).empty()) << f;
}

}  // namespace
}  // namespace qv::test
