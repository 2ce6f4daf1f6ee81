/*
 * A settings dialog with four tabs (speed, drug names, sound, pressure unit) plus a dialog that
 * renames one drug. Some choices act at once: the slider writes s_.InstallningarHastighet and a
 * chosen name set is read straight into s_.gLMNamn. Others wait in valdEnhet_, valdLarmfil_ and
 * valdNamnfil_ until OK applies them in a fixed order. Files are copied into userDir_ only while
 * utanEgenMapp_ is empty, and calls to the rest of the program go through omg_. BytNamn reaches
 * the rename dialog through visaNamnDialog, which passes it combo1_ so it can rewrite the renamed
 * entry.
 */
#include "record/ui/settings_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "common/dialogs.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "common/twips.h"
#include "engine/clock.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "record/drug_names.h"
#include "record/savedsim.h"
#include "record/ui/dialog_style.h"
#include "record/ui/record_texts.h"

namespace qv {

using namespace stil;

namespace {

// Copies a file into the user's own folder; without one (`utanEgenMapp` says why) nothing is
// tried, as the folder would lie under "/", and `fel` says that cause.
bool KopieraTillEgenMapp(const std::string& utanEgenMapp, const std::string& from, const std::string& to,
                         std::string* fel) {
  // An empty utanEgenMapp means the user has a folder of their own; the copy's result and its fel
  // pass straight back.
  if (utanEgenMapp.empty()) return KopieraFil(from, to, fel);
  *fel = texter::UtanEgenMapp(utanEgenMapp);
  // fel is set on this path too, so a caller can always hand it to MedOrsak.
  return false;
}

}  // namespace

// ---- the window ----

SettingsWindow::SettingsWindow(Simulation& s, Fragor& fragor, InstallningarOmgivning& omgivning, std::string userDir,
                               std::string dataDir, std::string utanEgenMapp, QWidget* parent)
    : QDialog(parent), s_(s), fragor_(fragor), omg_(omgivning), userDir_(std::move(userDir)), dataDir_(std::move(dataDir)),
      utanEgenMapp_(std::move(utanEgenMapp)) {
  setObjectName("Settings");
  // No close box: OK and Cancel are the only ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  // A first size from twips plus margins; the heading added below grows it.
  setFixedSize(Px(5220) + 40, Px(4215) + 20);
  setWindowTitle(Q(s_.Text(700)));

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("TabStrip1");
  // The tab order matters: KlickaFlik numbers the tabs from 1, with 1 the speed tab and 2 the drug
  // tab.
  tabs_->addTab(ByggHastighet(), Q(s_.Text(703)));
  tabs_->addTab(ByggLakemedel(), Q(s_.Text(704)));
  tabs_->addTab(ByggLjud(), Q(s_.Text(705)));
  tabs_->addTab(ByggEnheter(), Q(s_.Text(731)));
  // tabBarClicked gives a 0-based index, so the first tab arrives at KlickaFlik as 1.
  connect(tabs_->tabBar(), &QTabBar::tabBarClicked, this, [this](int i) { KlickaFlik(i + 1); });

  auto* ok = new QPushButton(Q(s_.Text(714)), this);
  ok->setObjectName("OK");
  ok->setToolTip("OK");
  ok->setDefault(true);
  auto* avbryt = new QPushButton(Q(s_.Text(715)), this);
  avbryt->setObjectName("Avbryt");
  avbryt->setToolTip("Cancel");
  connect(ok, &QPushButton::clicked, this, [this] { OK(); });
  connect(avbryt, &QPushButton::clicked, this, [this] { Avbryt(); });
  auto* knappar = new QHBoxLayout;
  knappar->addStretch();
  knappar->addWidget(ok);
  knappar->addWidget(avbryt);
  // The window's purpose inside it as well: without a window manager there is no title bar.
  auto* rubrik = new QLabel(Q(s_.Text(700)), this);
  rubrik->setObjectName("rubrik");
  rubrik->setFont(Arial(11, true));
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(rubrik);
  lay->addWidget(tabs_);
  lay->addLayout(knappar);
  // Width stays the same; the height gains the heading's height and one layout gap. std::max stops
  // a spacing of -1, which QLayout reports when none is set, from shrinking it.
  setFixedSize(width(), height() + rubrik->sizeHint().height() + std::max(0, lay->spacing()));

  // Load: the unit option of the current unit (as a click on it), the sound switch, the names.
  std::string enhet = RTrim(s_.gTryckEnhet);
  // option1_ is already checked, so no toggled signal would set valdEnhet_ for kPa. mmHg does get
  // it, through option2_'s toggled handler. Any other stored unit leaves valdEnhet_ empty, so OK
  // writes no unit.
  if (enhet == "kPa") valdEnhet_ = Fixed("kPa", 5);
  if (enhet == "mmHg") option2_->setChecked(true);
  // Any nonzero gAllSound counts as on; OK writes it back as -1 or 0.
  ljud_->setChecked(s_.gAllSound != 0);
  FyllCombo();
  // Starts as the sound in use, so OK copies a file only when another one was chosen.
  valdLarmfil_ = s_.gLarmFil;
  visaNamnDialog = [this](int drug) {
    LMNamnDialog d(s_, drug, combo1_, fragor_, omg_, userDir_, dataDir_, utanEgenMapp_, this);
    d.exec();
  };
  Centrera(this);
}

QWidget* SettingsWindow::ByggHastighet() {
  auto* frame = new QWidget;
  frame->setObjectName("Frame1");
  slider1_ = new QSlider(Qt::Horizontal, frame);
  slider1_->setObjectName("Slider1");
  // The value is ten times the speed factor: 10 is 1.0 and 100 is 10.0.
  slider1_->setRange(0, 100);
  slider1_->setSingleStep(1);
  slider1_->setPageStep(10);
  slider1_->setTickInterval(10);
  slider1_->setTickPosition(QSlider::TicksBelow);
  // Factor 1.0, matching the text label7_ starts with.
  slider1_->setValue(10);
  slider1_->setToolTip("Speed");
  auto* skala = new QHBoxLayout;
  // Six labels 0, 2, … 10 named Label1 to Label6, with stretches between them so they spread under
  // the slider.
  for (int i = 0; i <= 10; i += 2) {
    auto* l = new QLabel(QString::number(i), frame);
    l->setObjectName(QString("Label%1").arg(i / 2 + 1));
    skala->addWidget(l);
    if (i < 10) skala->addStretch();
  }
  label7_ = new QLabel(QLocale().toString(1.0, 'f', 1), frame);
  label7_->setObjectName("Label7");
  label7_->setFrameShape(QFrame::Panel);
  label7_->setFrameShadow(QFrame::Sunken);
  label7_->setMinimumWidth(40);
  label7_->setAlignment(Qt::AlignCenter);
  label7_->setToolTip("Speed factor");
  auto* label17 = new QLabel(Q(s_.Text(706)), frame);
  label17->setObjectName("Label17");
  auto* command3 = new QPushButton(Q(s_.Text(722)), frame);
  command3->setObjectName("Command3");
  auto* command5 = new QPushButton("Max", frame);
  command5->setObjectName("Command5");
  connect(slider1_, &QSlider::valueChanged, this, [this](int v) { Slider1Andrad(v); });
  // Command3 goes back to factor 1.0 and Max goes to 10.0; both pass through Slider1Andrad.
  connect(command3, &QPushButton::clicked, this, [this] { slider1_->setValue(10); });
  connect(command5, &QPushButton::clicked, this, [this] { slider1_->setValue(100); });

  auto* faktor = new QHBoxLayout;
  faktor->addWidget(label7_);
  faktor->addWidget(label17);
  faktor->addStretch();
  auto* knappar = new QHBoxLayout;
  knappar->addWidget(command3);
  knappar->addWidget(command5);
  auto* lay = new QVBoxLayout(frame);
  lay->addWidget(slider1_);
  lay->addLayout(skala);
  lay->addLayout(faktor);
  lay->addStretch();
  lay->addLayout(knappar);
  return frame;
}

QWidget* SettingsWindow::ByggLakemedel() {
  auto* frame = new QWidget;
  frame->setObjectName("Frame2");
  auto* label9 = new QLabel(Q(s_.Text(707)), frame);
  label9->setObjectName("Label9");
  combo1_ = new QComboBox(frame);
  combo1_->setObjectName("Combo1");
  combo1_->setToolTip("Drug name");
  command2_ = new QPushButton(Q(s_.Text(713)), frame);
  command2_->setObjectName("Command2");
  command2_->setToolTip("Change drug name");
  auto* frame5 = new QGroupBox(Q(s_.Text(709)), frame);
  frame5->setObjectName("Frame5");
  drog1_ = new QRadioButton(Q(s_.Text(710)), frame5);
  drog1_->setObjectName("DrogOption1");
  drog2_ = new QRadioButton(Q(s_.Text(711)), frame5);
  drog2_->setObjectName("DrogOption2");
  drog3_ = new QRadioButton(Q(s_.Text(712)), frame5);
  drog3_->setObjectName("DrogOption3");
  // Checked before its signal is connected, so building the tab runs no BehallNamn.
  drog3_->setChecked(true);
  auto* grupp = new QVBoxLayout(frame5);
  grupp->addWidget(drog1_);
  grupp->addWidget(drog2_);
  grupp->addWidget(drog3_);
  // The three buttons share frame5 and are exclusive, so toggled(true) reaches only the newly
  // chosen one.
  connect(drog1_, &QRadioButton::toggled, this, [this](bool pa) { if (pa) ValjNamnset(kSubstansNamnFil); });
  connect(drog2_, &QRadioButton::toggled, this, [this](bool pa) { if (pa) ValjNamnset(kPreparatNamnFil); });
  connect(drog3_, &QRadioButton::toggled, this, [this](bool pa) { if (pa) BehallNamn(); });
  connect(command2_, &QPushButton::clicked, this, [this] { BytNamn(); });

  auto* rad = new QHBoxLayout;
  rad->addStretch();
  rad->addWidget(command2_);
  auto* lay = new QVBoxLayout(frame);
  lay->addWidget(label9);
  lay->addWidget(combo1_);
  lay->addLayout(rad);
  lay->addWidget(frame5);
  lay->addStretch();
  return frame;
}

QWidget* SettingsWindow::ByggLjud() {
  auto* frame = new QWidget;
  frame->setObjectName("Frame3");
  ljud_ = new QCheckBox(Q(s_.Text(716)), frame);
  ljud_->setObjectName("LjudCheck1");
  ljud_->setToolTip("Sound effects");
  auto* ssframe = new QGroupBox(frame);
  ssframe->setObjectName("SSFrame1");
  auto* command4 = new QPushButton(Q(s_.Text(717)), ssframe);
  command4->setObjectName("Command4");
  auto* command1 = new QPushButton(Q(s_.Text(718)), ssframe);
  command1->setObjectName("Command1");
  command1->setToolTip("Test sound");
  connect(command4, &QPushButton::clicked, this, [this] { ValjLarmljud(); });
  connect(command1, &QPushButton::clicked, this, [this] { Testa(); });
  auto* knappar = new QHBoxLayout(ssframe);
  knappar->addWidget(command4);
  knappar->addWidget(command1);
  auto* lay = new QVBoxLayout(frame);
  lay->addWidget(ljud_);
  lay->addWidget(ssframe);
  lay->addStretch();
  return frame;
}

QWidget* SettingsWindow::ByggEnheter() {
  auto* frame = new QWidget;
  frame->setObjectName("Frame4");
  auto* enheter = new QGroupBox(Q(s_.Text(730)), frame);
  enheter->setObjectName("EnhetsFrame2");
  option1_ = new QRadioButton("kPa", enheter);
  option1_->setObjectName("Option1");
  option1_->setChecked(true);  // as designed; a stored "%    " selects neither
  option2_ = new QRadioButton("mmHg", enheter);
  option2_->setObjectName("Option2");
  // Units are held padded to five characters, the form the loading code compares after RTrim.
  connect(option1_, &QRadioButton::toggled, this, [this](bool pa) { if (pa) valdEnhet_ = Fixed("kPa", 5); });
  connect(option2_, &QRadioButton::toggled, this, [this](bool pa) { if (pa) valdEnhet_ = Fixed("mmHg", 5); });
  auto* grupp = new QVBoxLayout(enheter);
  grupp->addWidget(option1_);
  grupp->addWidget(option2_);
  auto* lay = new QVBoxLayout(frame);
  lay->addWidget(enheter);
  lay->addStretch();
  return frame;
}

void SettingsWindow::FyllCombo() {
  // The selected row survives the refill; clear() leaves -1, and an index past the new count also
  // becomes -1.
  int vald = combo1_->currentIndex();
  combo1_->clear();
  // Drugs are numbered from 1 in gLMNamn, so row n-1 shows drug n, padded to 30 characters.
  for (int n = 1; n <= kAntalLM; ++n) combo1_->addItem(Q(Fixed(s_.gLMNamn[static_cast<std::size_t>(n)], 30)));
  combo1_->setCurrentIndex(vald < combo1_->count() ? vald : -1);
}

void SettingsWindow::showEvent(QShowEvent* e) {
  // Activate: centred again, the list from the table, the alarm sound the one in use.
  Centrera(this);
  FyllCombo();
  // An alarm sound chosen and then cancelled is forgotten here.
  valdLarmfil_ = s_.gLarmFil;
  QDialog::showEvent(e);
}

void SettingsWindow::SattSlider1(int varde) { slider1_->setValue(varde); }

void SettingsWindow::Slider1Andrad(int v) {
  // The smallest factor is 0.1; setValue(1) reenters this handler, which then takes the normal
  // path.
  if (v < 1) {
    slider1_->setValue(1);  // runs this handler again with 1
    return;
  }
  // The speed takes effect in the simulation now, before OK. For example, v = 25 shows "2.5" in
  // the locale's decimal form.
  s_.InstallningarHastighet = static_cast<int16_t>(v);
  label7_->setText(QLocale().toString(v / 10.0));
}

void SettingsWindow::KlickaFlik(int flik) {
  tabs_->setCurrentIndex(flik - 1);
  // The slider follows the clock. An interval of 400 gives CInt(25.0) = 25, factor 2.5. The > 0
  // test avoids dividing by zero.
  if (flik == 1 && s_.TimerKlockaIntervall > 0) slider1_->setValue(CInt(10000.0 / s_.TimerKlockaIntervall));
  // A name set read on an earlier visit is not offered for keeping; only one chosen after this
  // click is.
  if (flik == 2) valdNamnfil_.clear();
}

void SettingsWindow::ValjNamnset(const char* fil) {
  // The set's names go into the table at once; a set that cannot be read leaves every name.
  std::string fel;
  // LasNamnTillTabell writes the names into s_.gLMNamn itself; on failure the table is as before.
  if (!LasNamnTillTabell(FindFileNoCase(dataDir_, fil), s_.gLMNamn, &fel)) {
    fragor_.Notis(s_.Text(1), texter::kNamnLasningMisslyckades + std::string(fil) + ": " + fel);
    // drog1_ or drog2_ is checked at this point, so this toggles drog3_ on and runs BehallNamn,
    // which re-enables renaming.
    drog3_->setChecked(true);
    return;
  }
  valdNamnfil_ = fil;
  // While a shipped set is chosen, renaming and the list are locked; OK unlocks them.
  command2_->setEnabled(false);
  FyllCombo();
  combo1_->setEnabled(false);
}

void SettingsWindow::BehallNamn() {
  command2_->setEnabled(true);
  // Only the list is refilled from s_.gLMNamn; names a set already wrote into the table stay
  // there.
  valdNamnfil_.clear();
  FyllCombo();
}

void SettingsWindow::BytNamn() {
  // With no row chosen nothing happens; row 0 is drug 1.
  if (combo1_->currentIndex() < 0 || !visaNamnDialog) return;
  visaNamnDialog(combo1_->currentIndex() + 1);
}

void SettingsWindow::ValjLarmljud() {
  std::string fil = omg_.ValjLarmfil(dataDir_);
  // An empty return, or the bare pattern "L*.wav", counts as no choice, and the sound in use stays
  // chosen.
  valdLarmfil_ = (fil.empty() || fil == "L*.wav") ? s_.gLarmFil : fil;
}

void SettingsWindow::Testa() {
  // Plays by the stored sound switch, not the check box, which takes effect only at OK.
  if (s_.gAllSound != 0) omg_.SpelaFil(valdLarmfil_);
}

void SettingsWindow::OK() {
  // Every step runs; a step that fails says so and the next one runs.
  SattSimHastighet(s_, static_cast<float>(slider1_->value() / 10.0));
  omg_.HastighetAndrad();
  s_.gAllSound = ljud_->isChecked() ? int16_t{-1} : int16_t{0};
  // A new alarm sound is applied only with the monitor open and its alarm on. The alarm is off
  // while the file under kLarmFil is replaced and on again afterwards, whether or not the copy
  // worked.
  if (s_.gMaxiMonitorOppen != 0 && omg_.MonitorLarmPa()) {
    omg_.SattMonitorLarm(false);
    if (valdLarmfil_ != s_.gLarmFil) {
      std::string larm = (std::filesystem::path(userDir_) / kLarmFil).string();
      std::string fel;
      if (KopieraTillEgenMapp(utanEgenMapp_, valdLarmfil_, larm, &fel)) {
        // gLarmFil changes only after a successful copy, so it keeps naming the sound actually in
        // use.
        s_.gLarmFil = valdLarmfil_;
        omg_.NyttLarmljud(larm);
      } else {
        fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kLarmKopieringMisslyckades, fel));
      }
    }
    omg_.SattMonitorLarm(true);
  }
  // Undoes the locks ValjNamnset set.
  command2_->setEnabled(true);
  combo1_->setEnabled(true);
  // Asked only when a shipped set was read on this visit. The set is already in the table; the
  // answer decides whether it is copied to kLMNamnFil in the user's folder for later runs.
  if (!valdNamnfil_.empty() && fragor_.Fraga(s_.Text(1), s_.Text(721), 0)) {
    std::string fel;
    std::string fran = FindFileNoCase(dataDir_, valdNamnfil_);
    if (!fran.empty() &&
        KopieraTillEgenMapp(utanEgenMapp_, fran, (std::filesystem::path(userDir_) / kLMNamnFil).string(), &fel))
      valdNamnfil_.clear();
    else
      fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kNamnKopieringMisslyckades, fran.empty() ? valdNamnfil_ + ": the file is missing" : fel));
  }
  // Empty only when the stored unit was neither option and none was clicked.
  if (!valdEnhet_.empty()) {
    s_.gTryckEnhet = valdEnhet_;
    // A failed write still leaves the unit in s_ for this run.
    if (!omg_.SkrivTryckEnhet(valdEnhet_)) fragor_.Notis(s_.Text(1), texter::kEnhetSkrivningMisslyckades);
    if (s_.gMaxiMonitorOppen != 0) omg_.VisaTryckEnhet();
  }
  // Hidden, not closed: the window is reused, and showEvent refreshes it on the next show.
  hide();
}

// Nothing is undone: a speed already set by the slider and names already read from a set stay in
// s_.
void SettingsWindow::Avbryt() { hide(); }

// ---- the rename dialog ----

LMNamnDialog::LMNamnDialog(Simulation& s, int drug, QComboBox* combo, Fragor& fragor, InstallningarOmgivning& omgivning,
                           std::string userDir, std::string dataDir, std::string utanEgenMapp, QWidget* parent)
    : QDialog(parent), s_(s), drug_(drug), combo_(combo), fragor_(fragor), omg_(omgivning),
      userDir_(std::move(userDir)), dataDir_(std::move(dataDir)), utanEgenMapp_(std::move(utanEgenMapp)) {
  setObjectName("LMNamnDialog");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Px(6030), Px(1530) + 20);
  setWindowTitle(Q(s_.Text(720)));
  auto* label1 = new QLabel(Q(s_.Text(719)), this);
  label1->setObjectName("Label1");
  // at() throws for a drug number outside the table, before the dialog is shown.
  label2_ = new QLabel(Q(s_.gLMNamn.at(static_cast<std::size_t>(drug_))), this);
  label2_->setObjectName("Label2");
  label2_->setFont(Arial(12, true));
  label2_->setToolTip("Old name");
  Farg(label2_, QColor(0, 0, 0xC0));
  auto* label8 = new QLabel(Q(s_.Text(708)), this);
  label8->setObjectName("Label8");
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->setFont(Arial(12, true));
  text1_->setToolTip("New name");
  Farg(text1_, QColor(0x80, 0, 0));
  auto* ok = new QPushButton(Q(s_.Text(714)), this);
  ok->setObjectName("OKButton");
  ok->setToolTip("OK");
  ok->setDefault(true);
  auto* avbryt = new QPushButton(Q(s_.Text(715)), this);
  avbryt->setObjectName("CancelButton");
  avbryt->setToolTip("Cancel");
  connect(ok, &QPushButton::clicked, this, [this] { OK(); });
  connect(avbryt, &QPushButton::clicked, this, [this] { reject(); });

  auto* grid = new QGridLayout;
  grid->addWidget(label1, 0, 0);
  grid->addWidget(label2_, 0, 1);
  grid->addWidget(label8, 1, 0);
  grid->addWidget(text1_, 1, 1);
  auto* knappar = new QVBoxLayout;
  knappar->addWidget(ok);
  knappar->addWidget(avbryt);
  auto* lay = new QHBoxLayout(this);
  lay->addLayout(grid, 1);
  lay->addLayout(knappar);
  Centrera(this);
}

void LMNamnDialog::OK() {
  std::string namn = text1_->text().toStdString();
  // A name of only spaces is refused like an empty one; the dialog stays open for another try.
  if (Trim(namn).empty()) {
    fragor_.Notis(s_.Text(1), texter::kNamnTomt);
    return;
  }
  // Counted in characters, not UTF-8 bytes, so a name with accented letters is not refused early.
  if (Utf8Length(namn) > kLMNamnMaxLangd) {
    fragor_.Notis(s_.Text(1), texter::kNamnForLangt);
    return;
  }
  // UtanforCp1252 returns the characters the name file cannot hold; when it returns none, the name
  // passes.
  if (const std::string fremmande = UtanforCp1252(namn); !fremmande.empty()) {
    fragor_.Notis(s_.Text(1), texter::kNamnTecken + fremmande + texter::kNamnTeckenSlut);
    return;
  }
  if (!utanEgenMapp_.empty()) {
    // Not even the file's lock is made; the table keeps the new name for this run, as when the
    // file cannot be written.
    s_.gLMNamn[static_cast<std::size_t>(drug_)] = Fixed(RTrim(namn), kLMNamnTabellBredd);
    fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kNamnSparaMisslyckades, texter::UtanEgenMapp(utanEgenMapp_)));
  } else if (std::string fel; !BytLMNamn(s_, drug_, namn, userDir_, dataDir_, &fel)) {
    // The failure is reported, but the dialog still closes, and the list and menus still show the
    // typed name.
    fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kNamnSparaMisslyckades, fel));
  }
  // drug_ counts from 1 and the list's rows from 0; a null combo is allowed and skipped.
  if (combo_ && drug_ - 1 < combo_->count()) combo_->setItemText(drug_ - 1, Q(RTrim(namn)));
  // The menus show the drug names, so they are refreshed after each rename, including one that
  // could not be saved.
  omg_.UppdateraMenynamn();
  accept();
}

}  // namespace qv
