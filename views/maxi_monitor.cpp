/*
 * Builds the patient monitor once in the constructor: the tab pages, the read-out column and the
 * heart-rate strip, then indexes every named label so the refreshers can write by name through
 * SattText, which skips text that has not changed. After AnslutMotor, the engine's signals drive
 * RitaHjartslag on each beat, RitaAndning on each breathing phase and VisaKlocka on each step,
 * while Refresh writes the numbers and alarm lamps. The NIBP timer takes readings at the interval
 * its label names and skips ticks while the engine is paused or not loaded. gMaxiMonitorOppen is
 * -1 from construction to destruction, and beats are drawn only while it is -1. A close only hides
 * the window until TillatStang has been called.
 */
#include "views/maxi_monitor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/text.h"
#include "engine/breathing.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "views/bilder.h"
#include "views/lampa.h"
#include "views/logic/siffror.h"
#include "views/trace_view.h"

namespace qv {

namespace {

// Converts through fromStdString, so the engine's strings are read as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The monitor's housing and panel look: dark, with the read-outs in their traces' colours.
const char* const kStil = R"(
qv--MaxiMonitor { background: #1c2126; }
QLabel { color: #c8ccd0; }
QLabel[roll="rubrik"] { color: #9aa3ab; font-size: 8pt; font-weight: bold; }
QLabel[roll="enhet"] { color: #8a939b; font-size: 8pt; }
QLabel[roll="varde"] { font-size: 19pt; font-weight: bold; background: #000; border-radius: 3px; padding: 0 4px; }
QLabel[roll="litet"] { font-size: 11pt; font-weight: bold; background: #000; border-radius: 3px; padding: 0 3px; }
QLabel[roll="klocka"] { font-size: 11pt; font-weight: bold; background: #000; padding: 0 3px; }
QGroupBox { color: #9aa3ab; font-weight: bold; border: 1px solid #3a424a; border-radius: 4px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }
QTabBar::tab { background: #2a3036; color: #c8ccd0; padding: 4px 12px; border: 1px solid #3a424a;
               border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px; }
QTabBar::tab:selected { background: #3a4450; color: #ffffff; }
QToolButton { background: #2a3036; color: #e0e0e0; border: 1px solid #4a545e; border-radius: 3px; padding: 1px 4px; }
QToolButton:checked { background: #3f6f3f; }
QCheckBox { color: #c8ccd0; }
QLineEdit { background: #c0c0c0; color: #800080; font-weight: bold; border: 1px solid #555; }
)";

// Trace picture sizes in logical pixels (the user scales are fixed; only the pixels are ours).
constexpr QSize kPicture2(600, 290);

// Turns an engine colour into a fully opaque QColor.
QColor Farg(Rgb c) { return QColor(c.r, c.g, c.b); }
// The housing's colour, as the style sheet above gives it.
const QColor kHus(0x1c, 0x21, 0x26);
// Gives the colour as "#rrggbb" text for a style sheet; any alpha is left out.
QString Rgba(QColor c) { return c.name(); }

}  // namespace

// The four twitch bars of the nerve stimulator: dark red, on a common baseline.
class TOFStaplar : public QWidget {
 public:
  // The fixed size fixes the scale of paintEvent: 84 px wide gives about 0.069 px per twip.
  explicit TOFStaplar(QWidget* parent) : QWidget(parent) {
    setObjectName("SSFrame2");
    setToolTip("TOF");
    setFixedSize(84, 76);
  }
  // Heights are in the design's twips; paintEvent clamps them to 0..1035, so an out-of-range value
  // draws an empty or full bar rather than overflowing.
  void Satt(const std::array<double, 4>& hojdTwips) {
    hojd_ = hojdTwips;
    update();
  }
  const std::array<double, 4>& Hojder() const { return hojd_; }

 protected:
  // Worked example: at 84 x 76, bar 0 starts at about x 4.1 and is about 13.5 px wide; a height of
  // 1035 fills 68 px (76 - 8) up from the baseline at y 72, and half of that fills 34 px.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0));
    // Twips of the design (bars 195 wide at x 60, 360, 660, 960; full height 1035) to pixels.
    const double sk = width() / 1215.0;
    const double bas = height() - 4;
    for (int i = 0; i < 4; ++i) {
      const double h = std::clamp(hojd_[static_cast<std::size_t>(i)], 0.0, 1035.0) * (height() - 8) / 1035.0;
      p.fillRect(QRectF((60 + 300 * i) * sk, bas - h, 195 * sk, h), QColor(176, 0, 0));
    }
  }

 private:
  // Zero at first, so no bars show until the first stimulation.
  std::array<double, 4> hojd_{};
};

MaxiMonitor::MaxiMonitor(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("MaxiMonitor");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kStil);
  // Filled with the housing's colour first, the monitor is opaque: a read-out or the beat lamp
  // that changes repaints inside the monitor only, not the frame and title bar around it. The
  // monitor paints that colour itself: under a style sheet the window does not count a filled
  // background as opaque.
  QPalette fond = palette();
  fond.setColor(QPalette::Window, kHus);
  setPalette(fond);
  setAutoFillBackground(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont f = font();
  f.setBold(true);
  f.setPointSizeF(8.25);
  setFont(f);

  // Load, in order: the open flag, the NIBP unit, the caption, the tabs and the captions.
  s_.gMaxiMonitorOppen = -1;
  nibpLabel_ = "5min";
  // A precise timer keeps the NIBP interval from drifting over a long session.
  nibpTimer_.setTimerType(Qt::PreciseTimer);
  // The interval comes from the engine's clock interval and the factor of the "5min" label, so it
  // follows the simulation speed.
  nibpTimer_.setInterval(NIBPTimerIntervall(s_.TimerKlockaIntervall, NIBPKlockFaktor(nibpLabel_)));
  connect(&nibpTimer_, &QTimer::timeout, this, &MaxiMonitor::NIBPTick);
  nibpTimer_.start();
  // The caption joins string-table texts 1 and 1700; LarmUtmatning later replaces it only when the
  // alarm state gives a different title.
  setWindowTitle(Q(s_.Text(1) + " - " + s_.Text(1700)));
  // After each beat the lamp stays yellow for 250 ms and then LampaAv turns it black again; a beat
  // arriving inside that time restarts the count.
  lampTimer_.setSingleShot(true);
  lampTimer_.setInterval(250);
  connect(&lampTimer_, &QTimer::timeout, this, &MaxiMonitor::LampaAv);

  flikar_ = new QTabBar(this);
  flikar_->setObjectName("TabStrip1");
  // Tabs come from texts 1701..1705, and the pages are added below in the same order; ValjFlik
  // relies on each tab index matching its page index.
  for (int t = 1701; t <= 1705; ++t) flikar_->addTab(Q(s_.Text(t)));
  flikar_->setDrawBase(false);
  flikar_->setExpanding(false);
  sidor_ = new QStackedWidget(this);
  sidor_->addWidget(ByggStandard());
  sidor_->addWidget(ByggCirkulation());
  sidor_->addWidget(ByggVentilation());
  sidor_->addWidget(ByggEko());
  sidor_->addWidget(ByggLarm());
  // The tab bar reports a 0-based index, while ValjFlik takes tabs 1..5.
  connect(flikar_, &QTabBar::currentChanged, this, [this](int i) { ValjFlik(i + 1); });

  auto* topp = new QHBoxLayout;
  topp->setContentsMargins(0, 0, 0, 0);
  topp->addWidget(flikar_, 0, Qt::AlignBottom);
  topp->addStretch(1);
  topp->addWidget(ByggPulsRemsa());
  auto* mitt = new QHBoxLayout;
  mitt->setContentsMargins(0, 0, 0, 0);
  mitt->setSpacing(6);
  mitt->addWidget(sidor_, 1);
  mitt->addWidget(ByggLasKolumn());
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 4, 6, 6);
  lay->setSpacing(2);
  // A fixed border: the traces and panels are laid out for this one size.
  lay->setSizeConstraint(QLayout::SetFixedSize);
  lay->addLayout(topp);
  lay->addLayout(mitt);
  // The index is built only after every page exists, and it takes only labels that have an object
  // name. emplace never overwrites, so if two labels share a name, the first one found is kept.
  for (QLabel* l : findChildren<QLabel*>())
    if (!l->objectName().isEmpty()) lasningar_.emplace(l->objectName().toStdString(), l);

  // These pointers are set by the builders above, so these calls must come after them. Setting the
  // ribbon's check fires its toggled handler, which writes the same value back into gHRSound.
  hjartljud_->setChecked(s_.gHRSound == -1);
  larmLjud_->setChecked(s_.gAlarmSound != 0);
  SattTryckEnhet();
  VisaNIBP();
  VisaKlocka();
  // ikonNamn_ is still empty here, so the first alarm check that yields an icon name sets the
  // icon.
  setWindowIcon(LarmIkon("LarmOff.ICO"));
}

// Other code that reads the flag then sees the monitor as gone.
MaxiMonitor::~MaxiMonitor() { s_.gMaxiMonitorOppen = 0; }

// Uses the locale's decimal point only when it is one ASCII character; a Swedish locale gives ',',
// and a multi-character or non-ASCII point falls back to '.'.
char MaxiMonitor::Decimal() const {
  const QString d = QLocale().decimalPoint();
  return d.size() == 1 && d[0].unicode() < 128 ? static_cast<char>(d[0].unicode()) : '.';
}

// The label has no parent until a layout takes it. A label left without a name stays out of the
// index, so SattText can never reach it.
QLabel* MaxiMonitor::Etikett(const QString& namn, const QString& text, const char* roll) {
  auto* l = new QLabel(text);
  if (!namn.isEmpty()) l->setObjectName(namn);
  if (roll) l->setProperty("roll", roll);
  return l;
}

// An unknown name gives null, which turns SattText into a no-op instead of a crash.
QLabel* MaxiMonitor::Las(const char* namn) const {
  const auto it = lasningar_.find(namn);
  return it == lasningar_.end() ? nullptr : it->second;
}

// Identical text returns early, so a steady value causes no repaint and no new placement.
void MaxiMonitor::SattText(const char* namn, const std::string& text) {
  QLabel* l = Las(namn);
  if (l == nullptr) return;
  const QString t = Q(text);
  if (l->text() == t) return;
  l->setText(t);
  // Labels inside a trace picture have no layout to size and place them.
  if (auto* bild = qobject_cast<TraceView*>(l->parentWidget())) bild->PlaceraEtikett(l);
}

// ---- heart-rate strip and read-out column -----------------------------------------------

QWidget* MaxiMonitor::ByggPulsRemsa() {
  auto* remsa = new QWidget;
  remsa->setObjectName("SSPanel94");
  auto* lay = new QHBoxLayout(remsa);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(6);
  hjartljud_ = new QToolButton;
  hjartljud_->setObjectName("SSRibbon2");
  hjartljud_->setCheckable(true);
  hjartljud_->setText(QString::fromUtf8("\u266A"));
  hjartljud_->setToolTip("Cardiac sounds");
  // A checked ribbon stores -1 and an unchecked one stores 0, the program's true and false.
  connect(hjartljud_, &QToolButton::toggled, this, [this](bool pa) { s_.gHRSound = pa ? -1 : 0; });
  lampa_ = new FargLampa(FargLampa::Form::Cirkel, Qt::black);
  lampa_->setObjectName("Shape1");
  lampa_->setFixedSize(14, 14);
  // The lamp blinks with every beat: filled with the housing's colour around its circle, it
  // repaints alone, not the strip, the monitor and the window frame under it.
  QPalette fond = lampa_->palette();
  fond.setColor(QPalette::Window, kHus);
  lampa_->setPalette(fond);
  lampa_->setAutoFillBackground(true);
  auto* hr = Etikett("SSPanel56", Q(s_.Text(1715)), "rubrik");
  auto* varde = Etikett("SSPanel54", "---", "varde");
  // A per-label style sheet gives the colour and overrides the colour of the "varde" look.
  varde->setStyleSheet(QString("color: %1;").arg(Rgba(Farg(farg::Gron))));
  // A minimum width stops the box from shrinking to "---"; showEvent later freezes the size the
  // first layout gives it.
  varde->setMinimumWidth(64);
  varde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* enhet = Etikett("SSPanel55", Q(s_.Text(1716)), "enhet");
  lay->addWidget(hjartljud_);
  lay->addWidget(hr);
  lay->addWidget(varde);
  lay->addWidget(enhet);
  lay->addWidget(lampa_);
  return remsa;
}

QWidget* MaxiMonitor::ByggLasKolumn() {
  auto* kol = new QWidget;
  kol->setObjectName("SSPanel95");
  kol->setFixedWidth(150);
  auto* lay = new QVBoxLayout(kol);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(1);
  struct Rad {
    const char* rubrik;
    int rubrikText;
    const char* varde;
    const char* tips;
    const char* enhet;
    // A value of 0 takes enhetFast instead of a string-table text.
    int enhetText;  // 0: the text is given below
    const char* enhetFast;
    QColor farg;
  };
  // The end-tidal CO2 row starts with an empty unit; SattTryckEnhet fills SSPanel51 from the
  // settings.
  const Rad rader[] = {
      {"SSPanel34", 1730, "SSPanel1", "Arterial pressure", "SSPanel33", 1731, "", Farg(farg::Rod)},
      {"SSPanel23", 1732, "SSPanel2", "Pulmonary arterial pressure", "SSPanel21", 1733, "", Farg(farg::Gul)},
      {"SSPanel6", 1734, "SSPanel3", "Central venous pressure", "SSPanel24", 1735, "", Farg(farg::LjusBla)},
      {"SSPanel32", 1736, "SSPanel7", "Cardiac output", "SSPanel31", 1737, "", QColor(230, 230, 230)},
      {"SSPanel11", 1717, "SSPanel4", "Arterial oxygen saturation", "SSPanel9", 1718, "", Farg(farg::Vit)},
      {"SSPanel37", 1740, "SSPanel35", "Mixed venous oxygen saturation", "SSPanel5", 0, "%", QColor(255, 200, 90)},
      {"SSPanel52", 1719, "SSPanel50", "End tidal carbon dioxide", "SSPanel51", 0, "", QColor(255, 236, 140)},
  };
  // Each row stacks a caption, a value and a unit. The value stays empty until the first beat or
  // refresh writes it.
  for (const Rad& r : rader) {
    auto* rubrik = Etikett(r.rubrik, Q(s_.Text(r.rubrikText)), "rubrik");
    auto* varde = Etikett(r.varde, "", "varde");
    varde->setToolTip(r.tips);
    varde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    varde->setStyleSheet(QString("color: %1;").arg(Rgba(r.farg)));
    auto* enhet = Etikett(r.enhet, r.enhetText ? Q(s_.Text(r.enhetText)) : QString::fromUtf8(r.enhetFast), "enhet");
    enhet->setAlignment(Qt::AlignRight);
    lay->addWidget(rubrik);
    lay->addWidget(varde);
    lay->addWidget(enhet);
  }
  lay->addStretch(1);
  return kol;
}

// ---- standard tab: ECG and pulse oximeter, NIBP, clock, temperature, nerve stimulator -----

QWidget* MaxiMonitor::ByggStandard() {
  auto* sida = new QWidget;
  sida->setObjectName("StandardPanel");
  // The picture's user scale spans the monitor's width and height constants, and the lead captions
  // below are placed in those units.
  picture2_ = new TraceView(Skala{0, kMonitorBredd, 0, kMonitorHojd}, farg::Svart, kPicture2, sida);
  picture2_->setObjectName("Picture2");
  picture2_->SattLucka(12);
  picture2_->LaggTillEtikett(4, 345, "II", Farg(farg::Gron));
  picture2_->LaggTillEtikett(4, 245, "V5", Farg(farg::Gron));
  picture2_->LaggTillEtikett(4, 140, "SaO2", Farg(farg::Vit));

  auto* nibp = new QGroupBox(Q(s_.Text(1706)));
  nibp->setObjectName("Frame3D1");
  auto* ng = new QGridLayout(nibp);
  ng->setContentsMargins(6, 10, 6, 4);
  ng->setHorizontalSpacing(6);
  ng->setVerticalSpacing(0);
  auto* intervallRubrik = Etikett("SSPanel53", Q(s_.Text(1708)), "rubrik");
  auto* intervall = Etikett("Label14", "---", "litet");
  intervall->setStyleSheet("color: #ffffff; font-size: 9.75pt;");
  intervall->setAlignment(Qt::AlignCenter);
  auto* upp = new QToolButton;
  upp->setObjectName("Spin1Upp");
  upp->setArrowType(Qt::UpArrow);
  auto* ned = new QToolButton;
  ned->setObjectName("Spin1Ned");
  ned->setArrowType(Qt::DownArrow);
  // The up arrow calls NIBPSpinn(false) and the down arrow NIBPSpinn(true).
  connect(upp, &QToolButton::clicked, this, [this] { NIBPSpinn(false); });
  connect(ned, &QToolButton::clicked, this, [this] { NIBPSpinn(true); });
  auto* mat = new QToolButton;
  mat->setObjectName("SSCommand1");
  mat->setToolTip("Press");
  mat->setArrowType(Qt::RightArrow);
  connect(mat, &QToolButton::clicked, this, &MaxiMonitor::MatNIBP);
  auto* mmhg = Etikett("NIBPPanel3D2", Q(s_.Text(1709)), "enhet");
  // These labels take no role; their colour and size come from their own style sheets.
  auto* tryck = Etikett("Label15", "");
  tryck->setStyleSheet("color: #ff6060; font-size: 18pt; font-weight: bold;");
  auto* medelRubrik = Etikett("NIBPPanel3D3", Q(s_.Text(1710)), "enhet");
  auto* medel = Etikett("Label17", "");
  medel->setStyleSheet("color: #ff6060; font-size: 12pt; font-weight: bold;");
  auto* tidRubrik = Etikett("NIBPPanel3D1", Q(s_.Text(1711)), "enhet");
  auto* tid = Etikett("Label16", "");
  auto* spinn = new QVBoxLayout;
  spinn->setSpacing(0);
  spinn->addWidget(upp);
  spinn->addWidget(ned);
  ng->addWidget(intervallRubrik, 0, 0);
  ng->addWidget(intervall, 1, 0);
  ng->addLayout(spinn, 0, 1, 2, 1);
  ng->addWidget(mat, 2, 1);
  ng->addWidget(mmhg, 2, 0);
  ng->addWidget(tryck, 0, 2, 2, 2);
  ng->addWidget(medelRubrik, 2, 2);
  ng->addWidget(medel, 2, 3);
  ng->addWidget(tidRubrik, 3, 0);
  ng->addWidget(tid, 3, 2, 1, 2);

  auto* tidRam = new QGroupBox(Q(s_.Text(1713)));
  tidRam->setObjectName("SSFrame3");
  // The clock changes every step (ten times a second at the highest speed). Square, it
  // paints every pixel of its box itself, so a new time repaints the clock alone and not the
  // frame, panel and monitor under its corners.
  auto* klocka = Etikett("SSPanel67", "000:00", "klocka");
  klocka->setStyleSheet("color: #ffffff;");
  klocka->setAlignment(Qt::AlignCenter);
  klocka->setAttribute(Qt::WA_OpaquePaintEvent);
  (new QVBoxLayout(tidRam))->addWidget(klocka);
  auto* tempRam = new QGroupBox(Q(s_.Text(1722)));
  tempRam->setObjectName("SSFrame4");
  auto* temp = Etikett("SSPanel68", "---", "litet");
  temp->setStyleSheet("color: #ffffff;");
  temp->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(tempRam))->addWidget(temp);
  auto* tidTemp = new QVBoxLayout;
  tidTemp->addWidget(tidRam);
  tidTemp->addWidget(tempRam);

  auto* stim = new QGroupBox(Q(s_.Text(1707)));
  stim->setObjectName("SSFrame1");
  auto* sg = new QGridLayout(stim);
  sg->setContentsMargins(6, 10, 6, 4);
  auto* stimKnapp = new QToolButton;
  stimKnapp->setObjectName("SSCommand2");
  stimKnapp->setToolTip("Press");
  stimKnapp->setText(QString::fromUtf8("\u26A1"));
  connect(stimKnapp, &QToolButton::clicked, this, &MaxiMonitor::StimuleraTOF);
  auto* stimTidRubrik = Etikett("Frame3D2", Q(s_.Text(1711)), "enhet");
  auto* stimTid = Etikett("SSPanel57", "");
  // The bars are drawn on a black fill inside the nerve-stimulator frame, to the right of the
  // button and time.
  tof_ = new TOFStaplar(stim);
  sg->addWidget(stimKnapp, 0, 0);
  sg->addWidget(stimTidRubrik, 1, 0);
  sg->addWidget(stimTid, 2, 0);
  sg->addWidget(tof_, 0, 1, 3, 1);

  auto* nedre = new QHBoxLayout;
  nedre->setSpacing(6);
  nedre->addWidget(nibp, 3);
  nedre->addLayout(tidTemp, 1);
  nedre->addWidget(stim, 2);
  auto* lay = new QVBoxLayout(sida);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(picture2_);
  lay->addLayout(nedre);
  lay->addStretch(1);
  return sida;
}

// ---- heartbeat, breathing, once-a-second refresh -------------------------------------------

void MaxiMonitor::RitaHjartslag() {
  // The constructor sets the flag to -1 and the destructor clears it, so beats are ignored at any
  // time the flag is not -1.
  if (s_.gMaxiMonitorOppen != -1) return;
  // The defibrillator strip is drawn only while that window's flag is -1 and the strip still
  // exists; the QPointer becomes null once the strip is deleted.
  TraceView* def = s_.gDEFOppen == -1 ? defRemsa_.data() : nullptr;
  MonitorBilder b{&picture2_->Canvas(), &picture4_->Canvas(), def ? &def->Canvas() : nullptr};
  for (TraceCanvas* c : {b.picture2, b.picture4, b.bild1}) if (c) c->Borja();
  // The panels are reset on every beat, so only the values this beat produces are written below.
  paneler_ = {};
  qv::MaxiKurvUtmatning(s_, b, paneler_);
  // Each beat is swept in over the time until the next one.
  const int ms = s_.TimerHjartslagIntervall;
  for (TraceCanvas* c : {b.picture2, b.picture4, b.bild1}) if (c) c->Avsluta(ms);
  // A beat lights the lamp yellow and restarts the 250 ms single-shot timer that darkens it again.
  if (paneler_.slagLampa) {
    lampa_->SattFarg(QColor(255, 255, 0));
    lampTimer_.start();
  }
  const std::pair<const char*, const std::optional<std::string>*> skrivna[] = {
      {"SSPanel1", &paneler_.artarTryck}, {"SSPanel74", &paneler_.artarTryckVentilation},
      {"SSPanel2", &paneler_.paTryck},    {"SSPanel7", &paneler_.co},
      {"SSPanel35", &paneler_.svO2},      {"SSPanel3", &paneler_.cvp},
      {"Label38", &paneler_.wedge}};
  // Values the beat left empty keep their last text on screen.
  for (const auto& [namn, text] : skrivna) if (text->has_value()) SattText(namn, **text);
}

void MaxiMonitor::LampaAv() { lampa_->SattFarg(Qt::black); }

// Draws incrementally: andningRitade_ counts how many entries of AndningsBild are already drawn.
void MaxiMonitor::RitaAndning() {
  TraceCanvas& c = picture1_->Canvas();
  c.Borja();
  // A new clear counter, or a list shorter than the drawn count, means the engine has started
  // over, so the canvas is cleared and drawing restarts at 0. For example, with 3 drawn and 5
  // listed, only entries 3 and 4 are drawn.
  if (s_.AndningsBildRensad != andningRensad_ || andningRitade_ > s_.AndningsBild.size()) {
    andningRensad_ = s_.AndningsBildRensad;
    andningRitade_ = 0;
    c.Rensa();
  }
  for (; andningRitade_ < s_.AndningsBild.size(); ++andningRitade_) {
    const AndningsKurva& k = s_.AndningsBild[andningRitade_];
    // Inspiration is drawn red, a pause yellow, and any other phase blue.
    const Rgb f = k.fas == AndningsFasTyp::Inandning ? farg::Rod : k.fas == AndningsFasTyp::Paus ? farg::Gul : farg::Bla;
    // Each track (pressure, flow, CO2) is one polyline starting at its first point; an empty track
    // is skipped.
    for (const std::vector<KurvPunkt>* spar : {&k.tryck, &k.flode, &k.co2}) {
      if (spar->empty()) continue;
      c.Flytta(spar->front().x, spar->front().y);
      for (std::size_t i = 1; i < spar->size(); ++i) c.LinjeTill((*spar)[i].x, (*spar)[i].y, f);
    }
  }
  // The new segments are swept in over one breathing interval.
  c.Avsluta(s_.TimerAndningIntervall);
}

void MaxiMonitor::VisaKlocka() { SattText("SSPanel67", s_.KlockTextVy); }

// The numbers are written before the alarm check.
void MaxiMonitor::Refresh() {
  MaxiMonitorUtmatning();
  LarmUtmatning();
}

void MaxiMonitor::MaxiMonitorUtmatning() {
  // The decimal character is read once and used for both the numbers and the gas table.
  const char dec = Decimal();
  const MaxiTexter t = qv::MaxiMonitorUtmatning(s_, dec);
  SattText("SSPanel4", t.saO2);
  SattText("SSPanel65", t.frekvens);
  SattText("SSPanel62", t.tidalvolym);
  SattText("SSPanel59", t.toppTryck);
  SattText("STLabel3", t.stII);
  SattText("STLabel4", t.stV5);
  SattText("SSPanel54", t.puls);
  SattText("SSPanel68", t.temperatur);
  SattText("SSPanel10", t.compliance);
  const GasTexter g = qv::GasUtmatning(s_, dec);
  static const char* const kInsp[] = {"SSPanel38", "SSPanel39", "SSPanel40", "SSPanel41", "SSPanel42", "SSPanel43", "SSPanel71"};
  static const char* const kExp[] = {"SSPanel44", "SSPanel45", "SSPanel46", "SSPanel47", "SSPanel48", "SSPanel49", "SSPanel13"};
  // Seven inspired and seven expired values, paired by index with the label names above; the
  // arrays must stay the same length.
  for (std::size_t i = 0; i < 7; ++i) {
    SattText(kInsp[i], g.insp[i]);
    SattText(kExp[i], g.exp[i]);
  }
  SattText("Label40", g.n2Insp);
  SattText("Label42", g.n2Exp);
  SattText("Label43", g.n2System);
  SattText("SSPanel50", g.etCO2);
}

void MaxiMonitor::LarmUtmatning() {
  // Indexed 1..kAntalLarm like the lamps and edit boxes; index 0 stays empty. The limits are read
  // from the boxes as they stand now.
  std::array<std::string, kAntalLarm + 1> granser;
  for (int k = 1; k <= kAntalLarm; ++k) granser[k] = larmGranser_[k]->text().toStdString();
  const LarmUtfall u = qv::LarmUtmatning(s_, granser);
  for (int k = 1; k <= kAntalLarm; ++k) {
    // Outside a limit shows orange and inside shows light green; any other state takes the
    // palette's button colour.
    const QColor f = u.lampor[k] == Lampa::Utanfor ? QColor(255, 128, 0)
                     : u.lampor[k] == Lampa::Inom ? QColor(128, 255, 128)
                                                       : palette().color(QPalette::Button);
    larmLampor_[k]->SattFarg(f);
    // The state is also kept as an int property, so other code or styles can read it.
    larmLampor_[k]->setProperty("lampa", static_cast<int>(u.lampor[k]));
  }
  // A callback set through SattLarmLjud always takes precedence. Without one, the sound plays only
  // when gAllSound is nonzero, from gLarmFil or, when that is empty, "Larm.wav".
  if (u.spelaLarm) {
    if (spelaLarm_) spelaLarm_();
    else if (s_.gAllSound != 0) SpelaLjud(s_, s_.gLarmFil.empty() ? std::string("Larm.wav") : s_.gLarmFil);
  }
  if (const QString rubrik = Q(u.rubrik); rubrik != windowTitle()) setWindowTitle(rubrik);
  // The icon is reloaded only when its name changes.
  if (u.ikon != ikonNamn_) {
    ikonNamn_ = u.ikon;
    setWindowIcon(LarmIkon(u.ikon));
  }
}

void MaxiMonitor::VisaAllaKurvor() {
  for (TraceView* v : {picture1_, picture2_, picture4_}) v->VisaAllt();
}

// ---- NIBP and nerve stimulator -----------------------------------------------------------

void MaxiMonitor::VisaNIBP() {
  // Writes the interval label and the last reading's pressure, mean and time.
  SattText("Label14", nibpLabel_);
  SattText("Label15", nibp_.tryck);
  SattText("Label17", nibp_.medel);
  SattText("Label16", nibp_.tid);
}

void MaxiMonitor::MatNIBP() {
  qv::MatNIBP(s_, nibp_, Decimal());
  VisaNIBP();
}

// A factor of 0 leaves the timer stopped until a later spin gives a nonzero factor. Otherwise the
// new interval applies, matNu takes a reading at once, and start() counts the interval from now.
void MaxiMonitor::NIBPSpinn(bool ned) {
  const NIBPIntervall n = qv::NIBPSpinn(nibpLabel_, ned);
  nibpLabel_ = n.label;
  SattText("Label14", nibpLabel_);
  if (n.klockFaktor == 0) {
    nibpTimer_.stop();
    return;
  }
  nibpTimer_.setInterval(NIBPTimerIntervall(s_.TimerKlockaIntervall, n.klockFaktor));
  if (n.matNu) MatNIBP();
  nibpTimer_.start();
}

// Called after a speed change, so the interval follows the new clock interval.
void MaxiMonitor::OmskalaNIBPTimer() {
  const int faktor = NIBPKlockFaktor(nibpLabel_);
  // setInterval keeps a stopped timer stopped and restarts a running one.
  if (faktor != 0) nibpTimer_.setInterval(NIBPTimerIntervall(s_.TimerKlockaIntervall, faktor));
}

void MaxiMonitor::NIBPTick() {
  // The timer counts simulated time: while the engine is paused no tick counts.
  if (host_ && (host_->IsPaused() || !host_->IsLoaded())) return;
  if (qv::NIBPTick(s_)) MatNIBP();
}

void MaxiMonitor::StimuleraTOF() {
  // The bar heights and the time text are both taken from the simulation at the moment of the
  // press.
  tof_->Satt(TOFHojder(s_));
  SattText("SSPanel57", MinSekText(s_));
}

// ---- engine, tabs and controls other windows use -------------------------------------------

void MaxiMonitor::AnslutMotor(EngineHost& host) {
  // host_ is kept for the pause check in NIBPTick; the three connections drive all drawing and the
  // clock.
  host_ = &host;
  connect(&host, &EngineHost::Heartbeat, this, &MaxiMonitor::RitaHjartslag);
  connect(&host, &EngineHost::BreathPhaseDone, this, &MaxiMonitor::RitaAndning);
  connect(&host, &EngineHost::Stepped, this, &MaxiMonitor::VisaKlocka);
}

// Tabs are numbered 1..5, one more than the tab bar's index.
int MaxiMonitor::ValdFlik() const { return flikar_->currentIndex() + 1; }

void MaxiMonitor::ValjFlik(int flik) {
  // An out-of-range tab is ignored.
  if (flik < 1 || flik > 5) return;
  if (flikar_->currentIndex() != flik - 1) {
    flikar_->setCurrentIndex(flik - 1);  // runs this again through the tab's signal
    return;
  }
  sidor_->setCurrentIndex(flik - 1);
  // The echo tab plays "TEE_VK.avi" only while the TEE probe is in (gTEEInlagd -1); otherwise the
  // clip is emptied and the no-probe notice is shown.
  if (flik == 4) {
    SattEkoKlipp(s_.gTEEInlagd == -1 ? "TEE_VK.avi" : "");
    SattIngenSond(s_.gTEEInlagd != -1);
  }
}

// The setters change the check boxes, so their toggled handlers run; SattHjartljud thereby also
// updates gHRSound.
bool MaxiMonitor::Hjartljud() const { return hjartljud_->isChecked(); }
void MaxiMonitor::SattHjartljud(bool pa) { hjartljud_->setChecked(pa); }
bool MaxiMonitor::LarmLjudPa() const { return larmLjud_->isChecked(); }
void MaxiMonitor::SattLarmLjudPa(bool pa) { larmLjud_->setChecked(pa); }
bool MaxiMonitor::VisaGranser() const { return visaGranser_->isChecked(); }
void MaxiMonitor::SattVisaGranser(bool pa) { visaGranser_->setChecked(pa); }

// The settings' unit text is written with trailing spaces trimmed.
void MaxiMonitor::SattTryckEnhet() { SattText("SSPanel51", RTrim(s_.gTryckEnhet)); }

// Only the exposed rectangle is filled, which together with WA_OpaquePaintEvent keeps a changed
// read-out from repainting the frame.
void MaxiMonitor::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(e->rect(), kHus);
}

void MaxiMonitor::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Runs on the first show only; later shows keep the sizes frozen then.
  if (lasningarFasta_) return;
  lasningarFasta_ = true;
  // The read-outs that change with every beat or step keep the place the first layout gave
  // them: their size comes from their column or their minimum, not from their text, so a new
  // number repaints the label without laying the whole monitor out again.
  for (const char* namn : {"SSPanel1", "SSPanel2", "SSPanel3", "SSPanel7", "SSPanel4", "SSPanel35", "SSPanel50",
                           "SSPanel54", "SSPanel67", "SSPanel68"})
    if (QLabel* l = Las(namn)) l->setFixedSize(l->size());
}

void MaxiMonitor::closeEvent(QCloseEvent* e) {
  // TillatStang sets this flag, so the program's own unload goes through.
  if (farStangas_) {
    e->accept();
    return;
  }
  // A close by the trainee or the system only hides the monitor; it keeps running.
  QWidget* ram = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  ram->hide();
  e->ignore();
}

}  // namespace qv
