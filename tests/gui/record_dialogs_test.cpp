// The save and open dialogs, the settings window and the rename dialog, offscreen.
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "common/files.h"
#include "common/text.h"
#include "engine/cases.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "logic/fake_dialogs.h"
#include "record/drug_names.h"
#include "engine/journal.h"
#include "record/savedsim.h"
#include "record/ui/record_texts.h"
#include "record/ui/saved_sim_dialogs.h"
#include "record/ui/settings_window.h"
#include "widget_helpers.h"
#include "common/says_why.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::SkriptadeFragor;
using test::Texter;

using test::Shot;

struct TempDir {
  fs::path p;
  explicit TempDir(const std::string& name) {
    p = fs::temp_directory_path() / ("qv_gui_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(p, ec);
  }
  std::string operator/(const std::string& f) const { return (p / f).string(); }
  std::string str() const { return p.string(); }
};

std::string Dir() { return QV_TEST_DATA_DIR; }

// A session of case `nr` as its choice leaves it.
void Fallet(Simulation& s, int nr) {
  s.gPatientNr = static_cast<int16_t>(nr);
  PatData(s, nr);
  InitSimulering(s, TomtInstallningslager{});
}

std::string Post(const std::string& namn, const std::string& comment) {
  Simulation s;
  Fallet(s, 3);
  s.gPatientNamn = namn;
  SkrivJournalRad(s, comment);
  return ByggSparadPost(s, SparBeskrivning(namn, "1/2/24", "10:00:00", comment), nullptr);
}

// ---------------------------------------------------------------------------------------------

TEST(SparaFormTest, TheCommentStopsAt25AndOKAppendsARecord) {
  TempDir dir("spara");
  Simulation s;
  s.texter = &Texter();
  Fallet(s, 7);
  s.gPatientNamn = "Åke Svensson";
  SkriptadeFragor fragor;
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(dir / kSparfilNamn, Post("Earlier", "kept"), e); }));
  SparaForm d(s, dir / kSparfilNamn, Dir(), nullptr, fragor);
  EXPECT_EQ(d.windowTitle(), "Save simulation");
  d.show();
  Shot(d, "sparaform.png");

  d.Text1()->setText(QString(25, 'a'));
  EXPECT_TRUE(fragor.visade.empty());
  d.Text1()->setText(QString(25, 'a') + "b");
  EXPECT_EQ(d.Text1()->text(), QString(25, 'a'));
  ASSERT_EQ(fragor.visade.size(), 1u);
  // The message names what the box keeps.
  EXPECT_EQ(QString::fromStdString(fragor.Senaste()), QString("Maximum %1 signs!").arg(d.Text1()->text().size()));
  d.Text1()->setText("after induction");
  d.OK();
  EXPECT_TRUE(d.Sparad());
  // A save that works says so and where it is kept: silence looks like a click that missed.
  ASSERT_EQ(fragor.visade.size(), 2u);
  EXPECT_EQ(fragor.Senaste(), "The simulation is saved; Open simulation lists it last. Its file: " + dir / kSparfilNamn);

  std::vector<SparadPostInfo> list;
  ASSERT_TRUE(test::Lyckas(ListaSparfil, dir / kSparfilNamn, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[1].skadad);
  EXPECT_EQ(list[1].beskrivning.rfind("Åke Svensson   ", 0), 0u);
  EXPECT_EQ(RTrim(list[1].beskrivning).substr(RTrim(list[1].beskrivning).size() - 18), "   after induction");
}

// A long name and date leave the description less than 25 characters for the comment: the box
// stops where the record does, with the message, and what it keeps is saved whole.
TEST(SparaFormTest, TheCommentStopsWhereTheDescriptionEnds) {
  TempDir dir("sparalang");
  Simulation s;
  s.texter = &Texter();
  Fallet(s, 7);
  s.gPatientNamn = std::string(30, 'N') + "   Ö";  // 34 characters, 35 bytes
  SkriptadeFragor fragor;
  SparaForm d(s, dir / kSparfilNamn, Dir(), nullptr, fragor);
  const std::string datum = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  const int plats = 80 - (34 + 3 + static_cast<int>(Utf8Length(datum)) + 3 + 8 + 3);
  ASSERT_GT(plats, 0);
  ASSERT_LT(plats, 25);
  EXPECT_EQ(KommentarensPlats(s.gPatientNamn, datum, "10:00:00"), static_cast<std::size_t>(plats));
  const QString kommentar = QString("0123456789abcdefghijklmnopq").left(plats);
  d.Text1()->setText(kommentar);
  EXPECT_TRUE(fragor.visade.empty());
  d.Text1()->setText(kommentar + "x");
  EXPECT_EQ(d.Text1()->text(), kommentar);
  ASSERT_EQ(fragor.visade.size(), 1u);
  d.OK();
  ASSERT_TRUE(d.Sparad());
  std::vector<SparadPostInfo> list;
  ASSERT_TRUE(test::Lyckas(ListaSparfil, dir / kSparfilNamn, list));
  ASSERT_EQ(list.size(), 1u);
  const std::string b = list[0].beskrivning;
  EXPECT_EQ(b.substr(b.size() - static_cast<std::size_t>(plats)), kommentar.toStdString());
}

TEST(SparaFormTest, AFailingSaveSaysSoAndLosesNothing) {
  TempDir dir("sparafel");
  std::string fil = dir / kSparfilNamn;
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(fil, Post("Earlier", "kept"), e); }));
  fs::permissions(fil, fs::perms::owner_read);  // a read-only file is not replaced
  Simulation s;
  s.texter = &Texter();
  Fallet(s, 2);
  SkriptadeFragor fragor;
  SparaForm d(s, fil, Dir(), nullptr, fragor);
  d.OK();
  EXPECT_FALSE(d.Sparad());
  ASSERT_EQ(fragor.visade.size(), 1u);
  // The reason is a sentence of its own after the full stop.
  EXPECT_EQ(fragor.Senaste(), "The simulation could not be saved. The file is read-only: " + fil);
  std::vector<SparadPostInfo> list;
  ASSERT_TRUE(test::Lyckas(ListaSparfil, fil, list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0].skadad);
}

// A home folder the user's own folder cannot be made in (read-only, or a file in the way): the
// failed save names that folder and the reason, not the lock file that could not be made in it.
TEST(SparaFormTest, ASaveWhereTheUsersFolderCannotBeMadeSaysSo) {
  TempDir dir("sparahem");
  std::ofstream(dir / "home") << "not a folder";
  const std::string mapp = (fs::path(dir / "home") / ".local" / "share" / "Quorvane").string();
  Simulation s;
  s.texter = &Texter();
  Fallet(s, 2);
  SkriptadeFragor fragor;
  SparaForm d(s, mapp + "/" + kSparfilNamn, Dir(), nullptr, fragor);
  d.OK();
  EXPECT_FALSE(d.Sparad());
  ASSERT_EQ(fragor.visade.size(), 1u);
  EXPECT_EQ(fragor.Senaste(), "The simulation could not be saved. The folder " + mapp + " could not be made (Not a directory)");
}

// A session holding what a saved simulation cannot bring back (here a weight not its case's)
// is not saved: the trainee reads why in words, and the file keeps what it held.
TEST(SparaFormTest, ASaveThatWouldNotOpenIsRefusedInWordsAndTheFileIsUnchanged) {
  TempDir dir("sparaskadad");
  std::string fil = dir / kSparfilNamn;
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(fil, Post("Earlier", "kept"), e); }));
  std::string fore;
  ASSERT_TRUE(ReadWholeFile(fil, fore));
  Simulation s;
  s.texter = &Texter();
  Fallet(s, 15);
  s.gVikt = 8.0f;
  SkriptadeFragor fragor;
  SparaForm d(s, fil, Dir(), nullptr, fragor);
  d.OK();
  EXPECT_FALSE(d.Sparad());
  ASSERT_EQ(fragor.visade.size(), 1u);
  EXPECT_EQ(fragor.Senaste(), "The simulation could not be saved. Saved now, it would not open again: the patient's "
                              "build is out of range. The saved simulations are unchanged.");
  std::string efter;
  ASSERT_TRUE(ReadWholeFile(fil, efter));
  EXPECT_EQ(efter, fore);
}

// ---------------------------------------------------------------------------------------------

struct OpenFormTest : ::testing::Test {
  TempDir dir{"open"};
  std::string fil = dir / kSparfilNamn;
  Simulation s;
  SkriptadeFragor fragor;
  TomtInstallningslager inst;

  void SetUp() override {
    s.texter = &Texter();
    std::string damaged = Post("Damaged", "x");
    damaged[120] = 0;  // case number 0
    damaged[121] = 0;
    std::ofstream(fil, std::ios::binary) << Post("Anna", "one") + damaged + Post("Bertil", "three");
  }
  QStringList Rader(OpenForm& d) {
    QStringList out;
    for (int i = 0; i < d.List1()->count(); ++i) out << d.List1()->item(i)->text().trimmed();
    return out;
  }
};

TEST_F(OpenFormTest, ListsTheRecordsAndNeverOpensADamagedOne) {
  OpenForm d(s, fil, inst, nullptr, fragor);
  EXPECT_EQ(d.windowTitle(), "Open simulation");
  d.show();
  Shot(d, "openform.png");
  QStringList rader = Rader(d);
  ASSERT_EQ(rader.size(), 3);
  EXPECT_TRUE(rader[0].startsWith("Anna   1/2/24   10:00:00   one"));
  EXPECT_TRUE(rader[1].startsWith("(damaged) Damaged"));
  EXPECT_EQ(d.List1()->item(0)->text().size(), 80);  // trailing blanks kept

  d.List1()->clearSelection();
  d.OK();  // nothing selected
  EXPECT_EQ(fragor.Senaste(), "You have to choose simulation first!");
  d.List1()->setCurrentRow(1);
  d.OK();
  // The teacher reads what is wrong in words, not the program's name of the field.
  EXPECT_EQ(fragor.Senaste(), "The saved simulation 2 is damaged: its case number is out of range.");
  EXPECT_EQ(d.List1()->item(1)->toolTip().toStdString(), fragor.Senaste());
  EXPECT_FALSE(d.Oppnad());
  EXPECT_EQ(s.gPatientNr, 0);

  d.List1()->setCurrentRow(2);
  d.OK();
  EXPECT_TRUE(d.Oppnad());
  EXPECT_EQ(s.gPatientNamn, "Bertil");
  EXPECT_EQ(s.gJournalAntal, 1);
}

// What the list shows as chosen is chosen: its first entry when it opens, so OK opens that
// one; and after a deletion, the entry the focus makes current when it comes back into the list.
TEST_F(OpenFormTest, TheEntryShownChosenIsTheOneOpened) {
  {
    OpenForm d(s, fil, inst, nullptr, fragor);
    d.show();
    ASSERT_EQ(d.List1()->currentRow(), 0);
    EXPECT_TRUE(d.List1()->item(0)->isSelected());
    d.OK();
    EXPECT_TRUE(fragor.visade.empty()) << fragor.Senaste();
    EXPECT_TRUE(d.Oppnad());
    EXPECT_EQ(s.gPatientNamn, "Anna");
  }
  OpenForm d(s, fil, inst, nullptr, fragor);
  d.show();
  fragor.svar = {true};
  d.TaBort();  // the first entry goes; no entry is chosen after a deletion
  ASSERT_EQ(d.List1()->count(), 2);
  EXPECT_TRUE(d.List1()->selectedItems().isEmpty());
  // The focus coming back into the list makes its first entry current, and no more.
  d.List1()->selectionModel()->setCurrentIndex(d.List1()->model()->index(0, 0), QItemSelectionModel::NoUpdate);
  ASSERT_EQ(d.List1()->currentRow(), 0);
  EXPECT_TRUE(d.List1()->item(0)->isSelected());
  d.OK();
  EXPECT_NE(fragor.Senaste(), "You have to choose simulation first!");
}

TEST_F(OpenFormTest, DeleteAsksFirstAndKeepsTheOthersInOrder) {
  OpenForm d(s, fil, inst, nullptr, fragor);
  d.List1()->clearSelection();
  d.TaBort();  // nothing selected: nothing asked
  EXPECT_TRUE(fragor.visade.empty());
  d.List1()->setCurrentRow(0);
  fragor.svar = {false};
  d.TaBort();
  EXPECT_EQ(fragor.Senaste(), "Do you really want to delete this saved simulation?");
  EXPECT_EQ(Rader(d).size(), 3);
  d.List1()->setCurrentRow(1);
  fragor.svar = {true};
  d.TaBort();  // the damaged one can go
  QStringList rader = Rader(d);
  ASSERT_EQ(rader.size(), 2);
  EXPECT_TRUE(rader[0].startsWith("Anna"));
  EXPECT_TRUE(rader[1].startsWith("Bertil"));
  EXPECT_EQ(d.List1()->currentRow(), -1);
  EXPECT_EQ(fs::file_size(fil), 2 * kSparadPostStorlek);
}

// ---------------------------------------------------------------------------------------------

// Records what the settings window does outside itself.
struct Omgivning : InstallningarOmgivning {
  std::vector<std::string> logg;
  bool larmPa = true;
  bool skrivOk = true;
  std::string valdFil;
  void HastighetAndrad() override { logg.push_back("speed"); }
  bool MonitorLarmPa() const override { return larmPa; }
  void SattMonitorLarm(bool pa) override {
    larmPa = pa;
    logg.push_back(pa ? "alarm on" : "alarm off");
  }
  void VisaTryckEnhet() override { logg.push_back("unit shown"); }
  void SpelaFil(const std::string& p) override { logg.push_back("play " + p); }
  void NyttLarmljud(const std::string& p) override { logg.push_back("alarm " + p); }
  bool SkrivTryckEnhet(const std::string& e) override {
    logg.push_back("store " + e);
    return skrivOk;
  }
  void UppdateraMenynamn() override { logg.push_back("menus"); }
  std::string ValjLarmfil(const std::string&) override { return valdFil; }
};

struct SettingsTest : ::testing::Test {
  TempDir user{"settings_user"};
  Simulation s;
  SkriptadeFragor fragor;
  Omgivning omg;

  void SetUp() override {
    s.texter = &Texter();
    std::string fel;
    ASSERT_TRUE(LasNamnTillTabell(Dir() + "/LMNamn.dat", s.gLMNamn, &fel)) << fel;
    s.gLarmFil = kLarmFil;
    s.gMaxiMonitorOppen = -1;
  }
  std::array<std::string, kLMPlatser> Names(const std::string& file) {
    std::array<std::string, kLMPlatser> n{};
    EXPECT_TRUE(test::Lyckas(LasLMNamnFil, file, n)) << file;
    return n;
  }
};

TEST_F(SettingsTest, SpeedSliderAndClock) {
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  w.show();
  Shot(w, "settings_speed.png");
  w.Slider1()->setValue(0);
  EXPECT_EQ(w.Slider1()->value(), 1);
  EXPECT_EQ(w.Label7()->text(), QLocale().toString(0.1));
  w.OK();
  EXPECT_FLOAT_EQ(s.gSimHastighet, 0.1f);
  EXPECT_EQ(s.TimerKlockaIntervall, 10000);
  w.Slider1()->setValue(25);
  w.OK();
  EXPECT_EQ(s.TimerKlockaIntervall, 400);
  w.Slider1()->setValue(70);  // moved but not applied
  w.KlickaFlik(1);
  EXPECT_EQ(w.Slider1()->value(), 25);  // read back from the clock
  w.SattSlider1(100);
  EXPECT_EQ(w.Label7()->text(), "10");
  w.OK();
  EXPECT_EQ(s.TimerKlockaIntervall, 100);
  EXPECT_EQ(std::count(omg.logg.begin(), omg.logg.end(), "speed"), 3);
}

TEST_F(SettingsTest, PressureUnitAndSound) {
  s.gTryckEnhet = "%    ";
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  EXPECT_TRUE(w.ValdEnhet().empty());
  w.LjudCheck1()->setChecked(false);
  w.OK();
  EXPECT_EQ(s.gTryckEnhet, "%    ");  // no unit picked: kept
  EXPECT_EQ(s.gAllSound, 0);
  w.show();
  w.TabStrip1()->setCurrentIndex(2);
  Shot(w, "settings_sound.png");
  w.TabStrip1()->setCurrentIndex(3);
  Shot(w, "settings_units.png");
  w.Option(2)->setChecked(true);
  omg.skrivOk = false;
  w.OK();
  EXPECT_EQ(s.gTryckEnhet, "mmHg ");
  EXPECT_NE(std::find(omg.logg.begin(), omg.logg.end(), "store mmHg "), omg.logg.end());
  EXPECT_NE(std::find(omg.logg.begin(), omg.logg.end(), "unit shown"), omg.logg.end());
  EXPECT_EQ(fragor.Senaste(), "The unit for gas pressures could not be stored. ");
}

TEST_F(SettingsTest, ANameSetFillsTheTableAtOnceAndIsKeptOnlyOnYes) {
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  const auto trade = Names(Dir() + "/PreparatLMNamn.dat");
  w.DrogOption(2)->setChecked(true);
  w.TabStrip1()->setCurrentIndex(1);
  w.show();
  w.Combo1()->setCurrentIndex(1);
  Shot(w, "settings_drugs.png");
  EXPECT_EQ(s.gLMNamn[2], Fixed(trade[2], 30));
  EXPECT_FALSE(w.Combo1()->isEnabled());
  EXPECT_FALSE(w.Command2()->isEnabled());
  w.Avbryt();
  EXPECT_FALSE(fs::exists(user / kLMNamnFil));
  fragor.svar = {false};
  w.OK();  // asks; No: nothing copied, asked again next time
  EXPECT_EQ(fragor.Senaste(), "Would you like to use the changed drug names in the future? ");
  EXPECT_FALSE(fs::exists(user / kLMNamnFil));
  EXPECT_TRUE(w.Combo1()->isEnabled());
  fragor.svar = {true};
  w.OK();
  EXPECT_EQ(Names(user / kLMNamnFil), trade);
  EXPECT_TRUE(w.ValdNamnfil().empty());
  std::size_t asked = fragor.visade.size();
  w.OK();
  EXPECT_EQ(fragor.visade.size(), asked);

  // a click on the Drugs tab forgets a pending set; "Keep current names" too
  w.DrogOption(1)->setChecked(true);
  w.KlickaFlik(2);
  EXPECT_TRUE(w.ValdNamnfil().empty());
  w.DrogOption(2)->setChecked(true);
  w.DrogOption(3)->setChecked(true);
  EXPECT_TRUE(w.ValdNamnfil().empty());
  EXPECT_TRUE(w.Command2()->isEnabled());
  EXPECT_FALSE(w.Combo1()->isEnabled());
}

TEST_F(SettingsTest, AMissingNameSetLeavesTheNames) {
  TempDir empty("settings_nodata");
  SettingsWindow w(s, fragor, omg, user.str(), empty.str());
  auto before = s.gLMNamn;
  w.DrogOption(1)->setChecked(true);
  EXPECT_EQ(s.gLMNamn, before);
  EXPECT_TRUE(w.DrogOption(3)->isChecked());
  EXPECT_TRUE(w.ValdNamnfil().empty());
  EXPECT_EQ(fragor.Senaste().rfind("The drug names could not be read; the current names are kept. ", 0), 0u);
  // a set file too short for 42 names is refused the same way
  std::ofstream(empty / kPreparatNamnFil, std::ios::binary) << std::string(50 * 10, ' ');
  w.DrogOption(2)->setChecked(true);
  EXPECT_EQ(s.gLMNamn, before);
}

TEST_F(SettingsTest, TheAlarmSoundIsCopiedAsLarmWavOnlyWithTheMonitorAlarmOn) {
  TempDir src("settings_src");
  std::ofstream(src / "Lbeep.wav", std::ios::binary) << "RIFF-beep";
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  omg.valdFil = src / "Lbeep.wav";
  omg.larmPa = false;
  w.ValjLarmljud();
  w.OK();
  EXPECT_EQ(s.gLarmFil, kLarmFil);
  EXPECT_FALSE(fs::exists(user / kLarmFil));

  omg.larmPa = true;
  w.show();  // a showing starts again from the sound in use
  EXPECT_EQ(w.ValdLarmfil(), kLarmFil);
  w.ValjLarmljud();
  omg.logg.clear();
  w.OK();
  EXPECT_EQ(s.gLarmFil, src / "Lbeep.wav");
  std::string copied;
  ASSERT_TRUE(ReadWholeFile(user / kLarmFil, copied));
  EXPECT_EQ(copied, "RIFF-beep");
  omg.logg.resize(4);  // then the unit, stored at every OK once one is picked
  EXPECT_EQ(omg.logg, (std::vector<std::string>{"speed", "alarm off", "alarm " + (user / kLarmFil), "alarm on"}));

  // the program's own Larm.wav picked again stays intact; a file that cannot be read says so
  omg.valdFil = user / kLarmFil;
  w.ValjLarmljud();
  w.OK();
  ASSERT_TRUE(ReadWholeFile(user / kLarmFil, copied));
  EXPECT_EQ(copied, "RIFF-beep");
  omg.valdFil = src / "Lmissing.wav";
  w.ValjLarmljud();
  w.OK();
  EXPECT_EQ(fragor.Senaste().rfind("The alarm sound could not be copied. ", 0), 0u);
  EXPECT_EQ(s.gLarmFil, user / kLarmFil);
  // cancelled: the sound in use
  omg.valdFil.clear();
  w.ValjLarmljud();
  EXPECT_EQ(w.ValdLarmfil(), s.gLarmFil);
}

// Without a folder of the user's own (no home folder), the new alarm sound, the name set kept
// for the future and a rename each say that cause, and nothing is written anywhere (not even a
// folder or a lock); the speed, the alarm switch and the unit work as before.
TEST_F(SettingsTest, WithoutAFolderOfYourOwnTheFilesSayWhyAndNothingIsWritten) {
  TempDir src("settings_nohome_src");
  std::ofstream(src / "Lbeep.wav", std::ios::binary) << "RIFF-beep";
  const std::string orsak = "There is no home folder (HOME is not set), so there is no folder of your own to keep "
                            "it in (XDG_DATA_HOME may name one)";
  SettingsWindow w(s, fragor, omg, user / "home", Dir(), "there is no home folder (HOME is not set)");
  omg.valdFil = src / "Lbeep.wav";
  w.ValjLarmljud();
  w.Slider1()->setValue(25);
  w.Option(2)->setChecked(true);
  w.OK();
  EXPECT_EQ(fragor.Senaste(), "The alarm sound could not be copied. " + orsak);
  EXPECT_EQ(s.gLarmFil, kLarmFil);
  EXPECT_EQ(s.TimerKlockaIntervall, 400);
  EXPECT_EQ(s.gTryckEnhet, "mmHg ");
  EXPECT_EQ(omg.logg, (std::vector<std::string>{"speed", "alarm off", "alarm on", "store mmHg ", "unit shown"}));

  w.DrogOption(2)->setChecked(true);
  fragor.svar = {true};
  w.OK();
  EXPECT_EQ(fragor.Senaste(), "The drug names could not be kept for the future. " + orsak);

  // the window's own rename dialog
  w.Combo1()->setCurrentIndex(4);  // drug 5
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<LMNamnDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->Text1()->setText("Fentanyl");
    d->OK();
  });
  w.BytNamn();
  EXPECT_EQ(fragor.Senaste(), "The new drug name could not be saved. " + orsak);
  EXPECT_EQ(RTrim(s.gLMNamn[5]), "Fentanyl") << "the name holds for this run";
  EXPECT_EQ(w.Combo1()->itemText(4), "Fentanyl");
  EXPECT_EQ(omg.logg.back(), "menus");
  EXPECT_TRUE(fs::is_empty(user.p));
}

TEST_F(SettingsTest, RenameRefusesLongNamesAndWritesTheRecord) {
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  w.Combo1()->setCurrentIndex(4);  // drug 5
  int shown = 0;
  w.visaNamnDialog = [&](int drug) { shown = drug; };
  w.BytNamn();
  EXPECT_EQ(shown, 5);

  LMNamnDialog d(s, 5, w.Combo1(), fragor, omg, user.str(), Dir(), {}, &w);
  EXPECT_EQ(d.windowTitle(), "Change drug name");
  EXPECT_EQ(d.Label2()->text().toStdString(), s.gLMNamn[5]);
  EXPECT_TRUE(d.Text1()->text().isEmpty());
  d.show();
  Shot(d, "lmnamndialog.png");
  auto before = s.gLMNamn;
  d.Text1()->setText(QString(49, 'x'));
  d.OK();
  EXPECT_EQ(fragor.Senaste(), "A drug name can have at most 48 characters.");
  EXPECT_EQ(s.gLMNamn, before);
  EXPECT_FALSE(fs::exists(user / kLMNamnFil));

  std::string forty = " Fentanyl citrate 50 micrograms per ml  ";  // 40 with a leading and trailing blank
  forty = std::string(40 - forty.size(), 'z') + forty;
  d.Text1()->setText(QString::fromStdString(forty));
  d.OK();
  std::string data;
  ASSERT_TRUE(ReadWholeFile(user / kLMNamnFil, data));
  EXPECT_EQ(data.substr(4 * 50 + 2, 48), forty + std::string(8, ' '));
  EXPECT_EQ(s.gLMNamn[5], RTrim(forty).substr(0, 30));
  EXPECT_EQ(w.Combo1()->itemText(4).toStdString(), RTrim(forty));
  EXPECT_EQ(s.gLMNamn[6], before[6]);
  EXPECT_EQ(omg.logg.back(), "menus");
}

// An empty name, or one of blanks only, is refused with a message: nothing is renamed or
// written and the dialog stays open for a name.
TEST_F(SettingsTest, RenameRefusesAnEmptyName) {
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  w.Combo1()->setCurrentIndex(1);  // drug 2
  const QString lista = w.Combo1()->itemText(1);
  LMNamnDialog d(s, 2, w.Combo1(), fragor, omg, user.str(), Dir(), {}, &w);
  d.show();
  const auto before = s.gLMNamn;
  for (const char* namn : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + namn + "'");
    d.Text1()->setText(namn);
    d.OK();
    EXPECT_EQ(fragor.Senaste(), texter::kNamnTomt);
    EXPECT_EQ(s.gLMNamn, before);
    EXPECT_FALSE(fs::exists(user / kLMNamnFil));
    EXPECT_EQ(w.Combo1()->itemText(1), lista);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.isVisible());
  }
  std::string fel;
  EXPECT_FALSE(BytLMNamn(s, 2, " ", user.str(), Dir(), &fel));
  EXPECT_EQ(s.gLMNamn, before);
}

// A name the name file cannot hold is refused with the characters named; the dialog stays open
// and nothing is renamed or written, so the menus never show a name the file does not have.
TEST_F(SettingsTest, RenameRefusesCharactersTheNameFileCannotHold) {
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  const QString lista = w.Combo1()->itemText(2);
  LMNamnDialog d(s, 3, w.Combo1(), fragor, omg, user.str(), Dir(), {}, &w);
  d.show();
  const auto before = s.gLMNamn;
  d.Text1()->setText(QString::fromUtf8("\xE3\x82\xB1\xE3\x82\xBF\xE3\x83\x9F\xE3\x83\xB3 Ketamin \xF0\x9F\x98\x80"));
  d.OK();
  Shot(d, "lmnamndialog_tecken.png");
  EXPECT_EQ(fragor.Senaste(), std::string(texter::kNamnTecken) +
                                  "\xE3\x82\xB1\xE3\x82\xBF\xE3\x83\x9F\xE3\x83\xB3\xF0\x9F\x98\x80" +
                                  texter::kNamnTeckenSlut);
  EXPECT_EQ(s.gLMNamn, before);
  EXPECT_FALSE(fs::exists(user / kLMNamnFil));
  EXPECT_EQ(w.Combo1()->itemText(2), lista);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(omg.logg.empty() || omg.logg.back() != "menus") << "the menus keep their names";

  d.Text1()->setText(QString::fromUtf8("Ketamin \xE2\x82\xAC"));  // the euro sign is in the code page
  d.OK();
  EXPECT_EQ(RTrim(s.gLMNamn[3]), "Ketamin \xE2\x82\xAC");
  EXPECT_EQ(w.Combo1()->itemText(2), QString::fromUtf8("Ketamin \xE2\x82\xAC"));
}

TEST_F(SettingsTest, RenameAfterASetAnsweredNoBringsBackTheFileNames) {
  SettingsWindow w(s, fragor, omg, user.str(), Dir());
  const auto generic = s.gLMNamn;
  w.DrogOption(2)->setChecked(true);  // trade names in the table
  fragor.svar = {false};
  w.OK();
  LMNamnDialog d(s, 1, w.Combo1(), fragor, omg, user.str(), Dir(), {}, &w);
  d.Text1()->setText("Thiopental");
  d.OK();
  EXPECT_EQ(RTrim(s.gLMNamn[1]), "Thiopental");
  for (int n = 2; n <= kAntalLM; ++n) EXPECT_EQ(s.gLMNamn[n], generic[n]) << n;
}

}  // namespace
}  // namespace qv
