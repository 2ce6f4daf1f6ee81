/*
 * Builds the anaesthesia machine window and the airway-pressure dial drawn by TryckMatare. The
 * window keeps no settings of its own: each control's signal calls a method of the controller ctl_
 * and then Efter, which runs Visa to copy the Simulation's RESP state back onto every widget,
 * passes on the bag status text, and starts or stops the two timers to match their flags. The
 * state's Hojd decides whether the lower ICU-ventilator row and PEEP show; SattKompakt moves those
 * panels beside the others and tightens margins, and Passa refits the fixed window size after
 * either change. The trainee's close only hides the window; Avsluta, also run by the destructor,
 * unloads the controller once.
 */
#include "equipment/ui/resp_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drugs/ui/message_fragor.h"
#include "engine/control_limits.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "equipment/ui/bild.h"

namespace qv {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The state's flags mean on only when -1; any other value, 1 included, counts as off.
bool Pa(int16_t flagga) { return flagga == -1; }

// A raised panel of the machine's front.
QFrame* Panel(QWidget* parent, const QString& titel = {}) {
  auto* f = new QFrame(parent);
  // The object name "panel" is what Stil's QFrame#panel rule styles.
  f->setObjectName("panel");
  f->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  if (!titel.isEmpty()) f->setToolTip(titel);
  return f;
}

// A read-out of the machine's display.
QLabel* Avlasning(QWidget* parent, const QString& tips, int bredd = 86) {
  auto* l = new QLabel(parent);
  // Named "lcd" so Stil draws it as the green-on-black display.
  l->setObjectName("lcd");
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(bredd);
  l->setToolTip(tips);
  return l;
}

QLabel* Text(QWidget* parent, const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(a);
  return l;
}

// A row of scale marks under a slider.
QWidget* Skala(QWidget* parent, const QStringList& marken, std::vector<QLabel*>* ut = nullptr) {
  // Each mark gets an equal stretch; the first is left-aligned and the last right-aligned so they
  // sit under the slider's ends. With ut the labels are handed back so their text can be changed
  // later.
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < marken.size(); ++i) {
    auto* l = Text(w, marken[i], i == 0 ? Qt::AlignLeft : (i == marken.size() - 1 ? Qt::AlignRight : Qt::AlignHCenter));
    l->setObjectName("skala");
    h->addWidget(l, 1);
    if (ut) ut->push_back(l);
  }
  return w;
}

constexpr int kBildStorlek = 40;
constexpr int kFlodesror = 62;  // the height of a flowmeter's tube

// The machine's look; its compact rows have displays without the space above and below the digits.
QString Stil(bool kompakt) {
  // %1 is the display labels' vertical padding: 0px compact, 2px otherwise. #RESP matches the
  // window's object name.
  return QString(
             "#RESP { background: #c9d3dc; }"
             "QFrame#panel { background: #dde4ea; border: 1px solid #8e9aa6; border-radius: 4px; }"
             "QLabel#lcd { background: #0d1a12; color: #58f078; font-family: monospace; font-weight: bold;"
             "  border: 2px inset #5a6470; padding: %1 4px; }"
             "QLabel#skala { color: #404850; font-size: 8pt; }"
             "QLabel#rubrik { font-weight: bold; color: #1c2a3a; }"
             "QLabel#bild { background: #f4f6f8; border: 1px solid #8e9aa6; }"
             "QPushButton#GroupPush3D1, QPushButton#GroupPush3D2 { background: #eef2f5; border: 2px outset #a4b0bc;"
             "  border-radius: 3px; padding: 4px 8px; }"
             "QPushButton#GroupPush3D1:checked, QPushButton#GroupPush3D2:checked { background: #8fb3d3;"
             "  border: 2px inset #5d7a94; }"
             "QPushButton#Command1 { background: #2f2f33; color: #f0f0f0; border: 2px outset #55555c; border-radius: 18px;"
             "  font-weight: bold; }"
             "QPushButton#Command1:pressed { background: #1c1c1f; border-style: inset; }"
             "QPushButton#Command1:disabled { background: #8c8c92; color: #d0d0d4; }")
      .arg(kompakt ? "0px" : "2px");
}

}  // namespace

// ---------------------------------------------------------------------------------------

TryckMatare::TryckMatare(QWidget* parent) : QWidget(parent) {
  setToolTip("Airway pressure");
  SattKompakt(false);
}

void TryckMatare::SattKompakt(bool kompakt) {
  hojd_ = kompakt ? 88 : 116;
  // Minimum size is 120 by 106 normally and 120 by 88 compact.
  setMinimumSize(120, kompakt ? 88 : 106);
  updateGeometry();
}

void TryckMatare::SattVarde(float cmH2O) {
  // Exact equality skips the repaint when the value is unchanged, which matters since it is set on
  // each breath phase and each Visa.
  if (cmH2O == varde_) return;
  varde_ = cmH2O;
  update();
}

void TryckMatare::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect().adjusted(4, 4, -4, -4);
  // The radius is half the width unless the height is short. Example: a 120 by 106 widget gives r
  // of 112 by 98, radius min(56, 76.4) = 56, centre 4 + 56 + 4 = 64 px below the top.
  const double radie = std::min(r.width() / 2.0, r.height() * 0.78);
  const QPointF mitt(r.center().x(), r.top() + radie + 4);
  // Dial face: a half-circle from 0 (left) to 80 cmH2O (right).
  p.setPen(QPen(QColor(70, 70, 80), 1.5));
  p.setBrush(QColor(250, 250, 244));
  // Qt angles are in sixteenths of a degree: 0 to 180*16 is the upper half.
  p.drawPie(QRectF(mitt.x() - radie, mitt.y() - radie, 2 * radie, 2 * radie), 0, 180 * 16);
  // Maps 0 to pi (left), 40 to pi/2 (straight up) and 80 to 0 (right); values outside 0 to 80 are
  // clamped so the needle stops at the ends.
  auto vinkel = [](double v) { return std::numbers::pi * (1.0 - std::clamp(v, 0.0, 80.0) / 80.0); };
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 0.8);
  p.setFont(f);
  // A tick each 5 cmH2O; each 20 (0, 20, 40, 60, 80) gets a longer, thicker tick and its number at
  // 0.62 of the radius.
  for (int v = 0; v <= 80; v += 5) {
    const double a = vinkel(v);
    const bool stor = v % 20 == 0;
    const double inre = radie * (stor ? 0.80 : 0.88);
    p.setPen(QPen(QColor(40, 40, 50), stor ? 1.6 : 0.8));
    // y subtracts the sine because screen y grows downward.
    p.drawLine(QPointF(mitt.x() + inre * std::cos(a), mitt.y() - inre * std::sin(a)),
               QPointF(mitt.x() + radie * 0.96 * std::cos(a), mitt.y() - radie * 0.96 * std::sin(a)));
    if (stor) {
      const double t = radie * 0.62;
      QPointF c(mitt.x() + t * std::cos(a), mitt.y() - t * std::sin(a));
      p.drawText(QRectF(c.x() - 14, c.y() - 8, 28, 16), Qt::AlignCenter, QString::number(v));
    }
  }
  p.setPen(QColor(90, 90, 100));
  p.drawText(QRectF(mitt.x() - 40, mitt.y() + 2, 80, 14), Qt::AlignCenter, "cmH2O");
  // Needle.
  const double a = vinkel(varde_);
  p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(mitt, QPointF(mitt.x() + radie * 0.9 * std::cos(a), mitt.y() - radie * 0.9 * std::sin(a)));
  p.setBrush(QColor(60, 60, 70));
  p.setPen(Qt::NoPen);
  p.drawEllipse(mitt, 4, 4);
}

// ---------------------------------------------------------------------------------------

RESPWindow::RESPWindow(Simulation& s, EngineHost* host, QWidget* parent, std::function<void(int)> help)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      s_(s),
      host_(host),
      help_(std::move(help)),
      fragor_(std::make_unique<MessageBoxFragor>(this)),
      ctl_(s, fragor_.get(), this) {
  setObjectName("RESP");
  setWindowTitle(Q(s.Text(1600)));
  setStyleSheet(Stil(false));

  auto* top = top_ = new QVBoxLayout(this);
  top->setContentsMargins(6, 4, 6, 6);
  top->setSpacing(4);
  flikar_ = new QTabBar(this);
  flikar_->setObjectName("TabStrip1");
  for (int t : {1601, 1657, 1602, 1603}) flikar_->addTab(Q(s.Text(t)));
  top->addWidget(flikar_);
  // Tabs are zero-based and the controller's flik one-based; Visa undoes this with RESPFlik - 1
  // under a signal blocker.
  connect(flikar_, &QTabBar::currentChanged, this, [this](int i) {
    ctl_.SattFlik(static_cast<int16_t>(i + 1));
    Efter();
  });

  auto* ovre = ovre_ = new QHBoxLayout;
  ovre->setSpacing(6);

  // Ventilation mode (Panel3D3) and the airway picture (Panel3D8).
  auto* lage = Panel(this);
  auto* lg = new QGridLayout(lage);
  lg->setContentsMargins(6, 6, 6, 6);
  spontan_ = new QPushButton(Q(s.Text(1604)), lage);
  spontan_->setToolTip("Spontaneous ventilation");
  spontan_->setObjectName("GroupPush3D1");
  kontrollerad_ = new QPushButton(Q(s.Text(1605)), lage);
  kontrollerad_->setToolTip("Controlled ventilation");
  kontrollerad_->setObjectName("GroupPush3D2");
  // Both buttons are checkable but not exclusive; Visa sets their checked state from GroupPush3D1
  // and GroupPush3D2.
  for (QPushButton* b : {spontan_, kontrollerad_}) {
    b->setCheckable(true);
    b->setMinimumWidth(104);
  }
  connect(spontan_, &QPushButton::clicked, this, [this] { ctl_.TryckSpontan(); Efter(); });
  connect(kontrollerad_, &QPushButton::clicked, this, [this] { ctl_.TryckKontrollerad(); Efter(); });
  image1_ = new QLabel(lage);
  image1_->setObjectName("bild");
  image1_->setFixedSize(kBildStorlek + 4, kBildStorlek + 4);
  image1_->setAlignment(Qt::AlignCenter);
  image2_ = new QLabel(lage);
  image2_->setObjectName("bild");
  image2_->setFixedSize(kBildStorlek + 4, kBildStorlek + 4);
  image2_->setAlignment(Qt::AlignCenter);
  image2_->setToolTip("Airway");
  ssPanel7_ = Avlasning(lage, "Bag volume", 70);
  lg->addWidget(spontan_, 0, 0);
  lg->addWidget(kontrollerad_, 1, 0);
  lg->addWidget(image1_, 0, 1, 2, 1, Qt::AlignCenter);
  lg->addWidget(image2_, 0, 2, 2, 1, Qt::AlignCenter);
  lg->addWidget(ssPanel7_, 2, 0, 1, 3, Qt::AlignCenter);
  ovre->addWidget(lage);

  // Fresh gas supply (Panel3D2).
  auto* gas = Panel(this);
  auto* gg = new QGridLayout(gas);
  gg->setContentsMargins(6, 6, 6, 6);
  luft_ = new QRadioButton(Q(s.Text(1606)), gas);
  o2Luft_ = new QRadioButton(Q(s.Text(1607)), gas);
  o2N2O_ = new QRadioButton(Q(s.Text(1608)), gas);
  luft_->setObjectName("Option3D1");
  o2Luft_->setObjectName("Option3D5");
  o2N2O_->setObjectName("Option3D4");
  auto* grupp = new QButtonGroup(this);
  // The button ids are the gas-choice constants, so idClicked hands the choice straight to the
  // controller, and Visa checks whichever button equals RESPGasVal.
  grupp->addButton(luft_, kGasValLuft);
  grupp->addButton(o2Luft_, kGasValO2Luft);
  grupp->addButton(o2N2O_, kGasValO2N2O);
  connect(grupp, &QButtonGroup::idClicked, this, [this](int id) {
    ctl_.SattGasVal(static_cast<int16_t>(id));
    Efter();
  });
  image3_ = new QLabel(gas);
  image3_->setObjectName("bild");
  image3_->setFixedSize(kBildStorlek + 4, kBildStorlek + 4);
  image3_->setAlignment(Qt::AlignCenter);
  gg->addWidget(luft_, 0, 0);
  gg->addWidget(o2Luft_, 1, 0);
  gg->addWidget(o2N2O_, 2, 0);
  gg->addWidget(image3_, 0, 1, 3, 1, Qt::AlignCenter);
  ovre->addWidget(gas);

  // Airway pressure (Panel3D1).
  auto* tryck = Panel(this);
  auto* tv = new QVBoxLayout(tryck);
  tv->setContentsMargins(4, 4, 4, 4);
  matare_ = new TryckMatare(tryck);
  tv->addWidget(matare_);
  ovre->addWidget(tryck);

  // The ventilator panel gets stretch 1, so it takes the row's spare width.
  ovre->addWidget(ByggVentilator(), 1);
  top->addLayout(ovre);
  mitten_ = new QHBoxLayout;
  mitten_->setSpacing(6);
  mitten_->addWidget(ByggFarskgas(), 1);
  top->addLayout(mitten_);
  nedre_ = ByggNedre();
  top->addWidget(nedre_);

  // timer2_ ticks every 100 ms during a bag squeeze; timer1_ fires once after 3 s. Neither is
  // started here: Efter starts and stops them from Timer2Pa and Timer1Pa.
  timer2_.setInterval(100);
  connect(&timer2_, &QTimer::timeout, this, [this] { ctl_.BlasaTick(); Efter(); });
  timer1_.setInterval(3000);
  timer1_.setSingleShot(true);
  connect(&timer1_, &QTimer::timeout, this, [this] { ctl_.BlasaRetur(); Efter(); });
  // Without a host the gauge moves only through Visa and AndningsfasKord.
  if (host_) connect(host_, &EngineHost::BreathPhaseDone, this, [this] { matare_->SattVarde(s_.RESPGauge1); });

  // Load runs before the first Efter so Visa shows the loaded state.
  ctl_.Load();
  Efter();
}

RESPWindow::~RESPWindow() { Avsluta(); }

void RESPWindow::Avsluta() {
  // avslutad_ makes Avsluta run once, whether it is called from code or by the destructor, and
  // lets closeEvent accept closes after it.
  if (avslutad_) return;
  avslutad_ = true;
  ctl_.Unload();
  timer1_.stop();
  timer2_.stop();
}

// Gathers, in window coordinates, the tabs themselves and the visible panels holding the mode
// buttons, gas choice, gauge, frequency and volume sliders, vaporiser and mix or flowmeter page;
// hidden widgets add nothing.
QRegion RESPWindow::Reglagen() const {
  QRegion r;
  auto lagg = [this, &r](const QWidget* w) {
    if (w && w->isVisible()) r += QRect(w->mapTo(this, QPoint(0, 0)), w->size());
  };
  // The tabs, not the bar's empty rest.
  for (int i = 0; i < flikar_->count(); ++i) r += flikar_->tabRect(i).translated(flikar_->mapTo(this, QPoint(0, 0)));
  lagg(spontan_->parentWidget());
  lagg(luft_->parentWidget());
  lagg(matare_->parentWidget());
  // A slider's parent is the panel whose layout holds it; two sliders in one panel add the same
  // rectangle, which the union absorbs.
  for (RESPSlider s : {RESPSlider::VRull1, RESPSlider::VRull2, RESPSlider::Vrull5})
    if (const QSlider* sl = sliders_[static_cast<std::size_t>(s)]) lagg(sl->parentWidget());
  lagg(blandning_);
  return r;
}

QSlider* RESPWindow::Slider(RESPSlider r, Qt::Orientation o, int min, int max, int small, int large, const QString& tip) {
  // Made with the window as parent; adding it to a panel's layout moves it there. The event filter
  // reports its FocusOut to the controller.
  auto* sl = new QSlider(o, this);
  sl->setRange(min, max);
  sl->setSingleStep(small);
  sl->setPageStep(large);
  sl->setToolTip(tip);
  sl->setFocusPolicy(Qt::StrongFocus);
  sl->installEventFilter(this);
  // Indexed by the RESPSlider value, so this order must match the enumeration's, the same order as
  // sliders_.
  static const char* const kNamn[6] = {"VRull1", "VRull2", "VRull3", "Vrull5", "VRull6", "HScroll2"};
  sl->setObjectName(kNamn[static_cast<int>(r)]);
  // valueChanged also fires for setValue, which is why Visa blocks each slider before writing it.
  connect(sl, &QSlider::valueChanged, this, [this, r](int v) {
    ctl_.SattSlider(r, v);
    Efter();
  });
  sliders_[static_cast<std::size_t>(r)] = sl;
  return sl;
}

QWidget* RESPWindow::ByggVentilator() {
  auto* p = Panel(this);  // SSPanel3
  auto* g = new QGridLayout(p);
  g->setContentsMargins(8, 6, 8, 6);
  g->setVerticalSpacing(2);
  manuell_ = new QPushButton(Q(s_.Text(1658)), p);
  manuell_->setToolTip("Squeeze the bag: hold to fill, release to give the breath");
  manuell_->setMinimumHeight(44);
  manuell_->setObjectName("Command1");
  // Pressing starts the squeeze with BlasaNed and releasing ends it with BlasaUpp; Efter then
  // follows the timers' flags.
  connect(manuell_, &QPushButton::pressed, this, [this] { ctl_.BlasaNed(); Efter(); });
  connect(manuell_, &QPushButton::released, this, [this] { ctl_.BlasaUpp(); Efter(); });
  g->addWidget(manuell_, 0, 0, 4, 1);
  g->setColumnMinimumWidth(0, 84);

  auto* r1 = Text(p, Q(s_.Text(1609)));
  r1->setObjectName("rubrik");
  g->addWidget(r1, 0, 1);
  g->addWidget(Slider(RESPSlider::VRull1, Qt::Horizontal, 0, kRESPFrekvensMax, 1, 5, "Frequency"), 1, 1);
  g->addWidget(Skala(p, {"0", "10", "20", "30"}), 2, 1);
  etikett17_ = Text(p, {});
  etikett17_->setObjectName("rubrik");
  g->addWidget(etikett17_, 3, 1);
  g->addWidget(Slider(RESPSlider::VRull2, Qt::Horizontal, 0, kRESPVolymMax, 25, 100, "Tidal volume"), 4, 1);
  std::vector<QLabel*> skala;
  g->addWidget(Skala(p, {"0", "500", "1000"}, &skala), 5, 1);
  // The middle and end marks are kept so Visa can write Etikett23 and Etikett22 over the texts 500
  // and 1000 set here.
  etikett23_ = skala[1];
  etikett22_ = skala[2];
  g->setColumnStretch(1, 1);
  return p;
}

QWidget* RESPWindow::ByggFarskgas() {
  ssPanel2_ = Panel(this);  // fresh-gas settings; with air the place stays empty
  QSizePolicy sp = ssPanel2_->sizePolicy();
  // With air the panel is hidden but keeps its space, so the panels around it do not move.
  sp.setRetainSizeWhenHidden(true);
  ssPanel2_->setSizePolicy(sp);
  auto* h = new QHBoxLayout(ssPanel2_);
  h->setContentsMargins(8, 6, 8, 6);
  h->setSpacing(12);

  // The mix slider, covered by the flowmeters on the circle and Bain systems.
  mixPanel_ = new QWidget(ssPanel2_);
  auto* mg = new QGridLayout(mixPanel_);
  mg->setContentsMargins(0, 0, 0, 0);
  etikett29_ = Text(mixPanel_, {});
  etikett29_->setObjectName("rubrik");
  mg->addWidget(etikett29_, 0, 0, 1, 3);
  mg->addWidget(Slider(RESPSlider::VRull6, Qt::Horizontal, 0, kRESPBlandningMax, 2, 10, "Gas mixture"), 1, 0, 1, 3);
  mg->addWidget(Skala(mixPanel_, {"100 / 0", "0 / 100"}), 2, 0, 1, 3);
  mg->addWidget(Text(mixPanel_, "O2"), 3, 0);
  respText3_ = new QLineEdit(mixPanel_);
  respText3_->setReadOnly(true);
  respText3_->setEnabled(false);
  respText3_->setAlignment(Qt::AlignCenter);
  respText3_->setMaximumWidth(70);
  mg->addWidget(respText3_, 3, 1);
  mg->setColumnStretch(2, 1);

  ssPanel6_ = new QWidget(ssPanel2_);  // flowmeters
  auto* fg = new QGridLayout(ssPanel6_);
  fg->setContentsMargins(0, 0, 0, 0);
  fg->setHorizontalSpacing(6);
  // Builds one flowmeter across two columns, tube and arrows; andra picks the second flow in
  // SpinnFlode, and auto-repeat keeps clicking while an arrow is held.
  auto flodesmatare = [&](int kol, bool andra, QProgressBar*& bar, QLabel*& text, QLabel* rubrik) {
    rubrik->setObjectName("rubrik");
    rubrik->setAlignment(Qt::AlignCenter);
    fg->addWidget(rubrik, 0, kol, 1, 2);
    bar = new QProgressBar(ssPanel6_);
    bar->setOrientation(Qt::Vertical);
    // The bar counts tenths of l/min: Visa sets lround(flow * 10), so 2.5 l/min shows 25 and 10
    // l/min fills the tube.
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setFixedSize(20, kFlodesror);
    fg->addWidget(bar, 1, kol, 2, 1, Qt::AlignRight);
    auto* upp = new QToolButton(ssPanel6_);
    upp->setArrowType(Qt::UpArrow);
    auto* ned = new QToolButton(ssPanel6_);
    ned->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {upp, ned}) b->setAutoRepeat(true);
    connect(upp, &QToolButton::clicked, this, [this, andra] { ctl_.SpinnFlode(andra, true); Efter(); });
    connect(ned, &QToolButton::clicked, this, [this, andra] { ctl_.SpinnFlode(andra, false); Efter(); });
    fg->addWidget(upp, 1, kol + 1, Qt::AlignBottom | Qt::AlignLeft);
    fg->addWidget(ned, 2, kol + 1, Qt::AlignTop | Qt::AlignLeft);
    text = Avlasning(ssPanel6_, rubrik->text() + " flow", 86);
    text->setFixedHeight(24);
    fg->addWidget(text, 3, kol, 1, 2, Qt::AlignCenter);
  };
  fg->setRowStretch(4, 1);
  fg->setColumnStretch(4, 1);
  flodesmatare(0, false, progress1_, text1_, Text(ssPanel6_, Q(s_.Text(1614))));
  progress1_->setToolTip("Oxygen");
  label9_ = Text(ssPanel6_, {});
  flodesmatare(2, true, progress2_, text2_, label9_);

  // The flowmeters lie over the mix slider: one of the two is shown.
  blandning_ = new QStackedWidget(ssPanel2_);
  blandning_->addWidget(mixPanel_);
  blandning_->addWidget(ssPanel6_);
  h->addWidget(blandning_, 3);

  auto* sep = new QFrame(ssPanel2_);
  sep->setFrameShape(QFrame::VLine);
  sep->setFrameShadow(QFrame::Sunken);
  h->addWidget(sep);

  // Agent and vaporiser.
  auto* vap = new QWidget(ssPanel2_);
  auto* vg = new QGridLayout(vap);
  vg->setContentsMargins(0, 0, 0, 0);
  auto* e15 = Text(vap, Q(s_.Text(1612)));
  e15->setObjectName("rubrik");
  vg->addWidget(e15, 0, 0);
  anestesigas_ = new QComboBox(vap);
  anestesigas_->setToolTip("Anaestethic gas");
  anestesigas_->setObjectName("Anestesigas");
  // Four agents from texts 1747 to 1750; the item index is what the controller receives.
  for (int t = 1747; t <= 1750; ++t) anestesigas_->addItem(Q(s_.Text(t)));
  // activated comes only from the trainee's choice, not from setCurrentIndex.
  connect(anestesigas_, &QComboBox::activated, this, [this](int i) {
    ctl_.SattAnestesigas(static_cast<int16_t>(i));
    Efter();
  });
  vg->addWidget(anestesigas_, 0, 1);
  etikett4_ = Text(vap, {});
  etikett4_->setObjectName("rubrik");
  vg->addWidget(etikett4_, 1, 0, 1, 2);
  vg->addWidget(Slider(RESPSlider::Vrull5, Qt::Horizontal, 0, kVaporReglageMax, 1, 10, "Anaesthetic gas concentration"), 2, 0, 1, 2);
  std::vector<QLabel*> skala;
  vg->addWidget(Skala(vap, {"0", "5"}, &skala), 3, 0, 1, 2);
  // The end mark is kept so Visa can write Etikett34 over the 5.
  etikett34_ = skala[1];
  h->addWidget(vap, 3);
  return ssPanel2_;
}

QWidget* RESPWindow::ByggNedre() {
  auto* w = new QWidget(this);
  auto* h = nedreRad_ = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);

  // peep_ is kept apart from the row so SattKompakt can move it to the upper row.
  auto* peep = peep_ = Panel(w);  // SSPanel4
  auto* pv = new QVBoxLayout(peep);
  pv->setContentsMargins(8, 6, 8, 6);
  auto* e25 = Text(peep, Q(s_.Text(1616)));
  e25->setObjectName("rubrik");
  pv->addWidget(e25);
  pv->addWidget(Slider(RESPSlider::VRull3, Qt::Horizontal, 0, kRESPPEEPMax, 1, 2, "Positive end expiratory pressure"));
  pv->addWidget(Skala(peep, {"0", "5", "10", "15", "20"}));
  pv->addStretch(1);
  h->addWidget(peep, 2);

  auto* lagen = Panel(w);  // Panel3D5 and Panel3D4: CMV / PCV and I:E
  auto* lgr = new QGridLayout(lagen);
  lgr->setContentsMargins(8, 6, 8, 6);
  cmv_ = new QRadioButton("CMV", lagen);
  cmv_->setToolTip("Controlled mandatory ventilation");
  pcv_ = new QRadioButton("PCV", lagen);
  pcv_->setToolTip("Pressure controlled ventilation");
  // The two options are set from the state; an option turned off leaves none selected.
  cmv_->setAutoExclusive(false);
  pcv_->setAutoExclusive(false);
  connect(cmv_, &QRadioButton::clicked, this, [this] { ctl_.ValjCMV(); Efter(); });
  connect(pcv_, &QRadioButton::clicked, this, [this] { ctl_.ValjPCV(); Efter(); });
  lgr->addWidget(cmv_, 0, 0);
  lgr->addWidget(pcv_, 1, 0);
  panel3D9_ = new QWidget(lagen);
  auto* ie = new QGridLayout(panel3D9_);
  ie->setContentsMargins(0, 0, 0, 0);
  panel3D10_ = Avlasning(panel3D9_, "I:E ratio", 80);
  ie->addWidget(panel3D10_, 0, 0, 1, 2, Qt::AlignCenter);
  ie->addWidget(Slider(RESPSlider::HScroll2, Qt::Horizontal, kRESPIEMin, kRESPIEMax, 1, 5, "I:E ratio"), 1, 0, 1, 2);
  label10_ = Text(panel3D9_, "1:2");
  label11_ = Text(panel3D9_, "2:1", Qt::AlignRight | Qt::AlignVCenter);
  ie->addWidget(label10_, 2, 0);
  ie->addWidget(label11_, 2, 1);
  lgr->addWidget(panel3D9_, 0, 1, 3, 1);
  lgr->setColumnStretch(1, 1);
  h->addWidget(lagen, 2);

  auto* las = Panel(w);  // SSPanel5: gases and ventilation read-outs
  auto* lg = new QGridLayout(las);
  lg->setContentsMargins(8, 6, 8, 6);
  lg->setVerticalSpacing(3);
  etikett38_ = Avlasning(las, "Oxygen", 64);
  etikett39_ = Avlasning(las, "Nitrous oxide", 64);
  etikett40_ = Avlasning(las, "Anesthetic gas", 64);
  etikett13_ = Text(las, {});
  lg->addWidget(Text(las, Q(s_.Text(1617))), 0, 0);
  lg->addWidget(etikett38_, 0, 1);
  lg->addWidget(Text(las, Q(s_.Text(1618))), 1, 0);
  lg->addWidget(etikett39_, 1, 1);
  lg->addWidget(etikett13_, 2, 0);
  lg->addWidget(etikett40_, 2, 1);
  const int rubriker[4] = {1609, 1610, 1623, 1624};
  const char* tips[4] = {"Frequency", "Tidal volume", "Volume per minute", "Peek airway pressure"};
  // Four read-outs in columns 2 and 3: frequency, tidal volume, minute volume and peak pressure,
  // filled by Visa from Etikett6 to Etikett9.
  for (int i = 0; i < 4; ++i) {
    avlasning_[static_cast<std::size_t>(i)] = Avlasning(las, tips[i], 96);
    lg->addWidget(Text(las, Q(s_.Text(rubriker[i]))), i, 2);
    lg->addWidget(avlasning_[static_cast<std::size_t>(i)], i, 3);
  }
  h->addWidget(las, 3);
  return w;
}

// ---------------------------------------------------------------------------------------

void RESPWindow::Efter() {
  Visa();
  // The status text is passed on only when there is a receiver and the text is not empty.
  if (ansiktsStatus && !s_.BlasStatusText.empty()) ansiktsStatus(Q(s_.BlasStatusText));
  // A running timer is left alone, since start would restart it; timer1_'s 3 s would otherwise
  // begin again on each Efter.
  auto folj = [](QTimer& t, bool pa) {
    if (pa && !t.isActive()) t.start();
    if (!pa && t.isActive()) t.stop();
  };
  folj(timer2_, Pa(s_.RESP.Timer2Pa));
  folj(timer1_, Pa(s_.RESP.Timer1Pa));
}

void RESPWindow::Visa() {
  const RESPReglage& r = s_.RESP;
  {
    QSignalBlocker b(flikar_);
    // Blocked so setting the tab does not call SattFlik again.
    flikar_->setCurrentIndex(s_.RESPFlik - 1);
  }
  spontan_->setChecked(Pa(r.GroupPush3D1));
  kontrollerad_->setChecked(Pa(r.GroupPush3D2));
  manuell_->setEnabled(Pa(r.Command1Pa));
  VisaBild(image1_, r.Image1);
  VisaBild(image2_, r.Image2);
  VisaBild(image3_, r.Image3);
  ssPanel7_->setVisible(Pa(r.SSPanel7Synlig));
  ssPanel7_->setText(Q(r.SSPanel7));
  luft_->setChecked(s_.RESPGasVal == kGasValLuft);
  o2Luft_->setChecked(s_.RESPGasVal == kGasValO2Luft);
  o2N2O_->setChecked(s_.RESPGasVal == kGasValO2N2O);
  cmv_->setChecked(Pa(r.Option3D2));
  pcv_->setChecked(Pa(r.Option3D3));
  cmv_->setEnabled(Pa(r.Option3D2Pa));
  pcv_->setEnabled(Pa(r.Option3D3Pa));
  matare_->SattVarde(s_.RESPGauge1);

  const RESPSlider alla[6] = {RESPSlider::VRull1, RESPSlider::VRull2, RESPSlider::VRull3,
                              RESPSlider::Vrull5, RESPSlider::VRull6, RESPSlider::HScroll2};
  // PEEP's slider has no flag and is given -1, so it is always enabled.
  const int16_t pa[6] = {r.VRull1Pa, r.VRull2Pa, -1, r.Vrull5Pa, r.VRull6Pa, r.HScroll2Pa};
  for (int i = 0; i < 6; ++i) {
    QSlider* sl = sliders_[static_cast<std::size_t>(alla[i])];
    QSignalBlocker b(sl);
    // The value comes from ctl_.SliderVarde, and the blocker keeps it from going back through
    // SattSlider.
    sl->setValue(ctl_.SliderVarde(alla[i]));
    sl->setEnabled(Pa(pa[i]));
  }
  etikett17_->setText(Q(r.Etikett17));
  etikett23_->setText(Q(r.Etikett23));
  etikett22_->setText(Q(r.Etikett22));

  ssPanel2_->setVisible(Pa(r.SSPanel2Synlig));
  blandning_->setCurrentWidget(Pa(r.SSPanel6Synlig) ? ssPanel6_ : mixPanel_);
  // The fresh-gas panel is as wide as the page it shows needs, so beside the ICU ventilator's
  // panels the mix slider does not take the flowmeters' width; the height stays the taller page's.
  for (QWidget* sida : {mixPanel_, ssPanel6_})
    sida->setSizePolicy(sida == blandning_->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                        QSizePolicy::Preferred);
  etikett29_->setText(Q(r.Etikett29));
  respText3_->setText(Q(r.RESPText3));
  {
    QSignalBlocker b(anestesigas_);
    anestesigas_->setCurrentIndex(r.Anestesigas);
  }
  etikett4_->setText(Q(r.Etikett4));
  etikett34_->setText(Q(r.Etikett34));
  label9_->setText(Q(r.Label9));
  progress2_->setToolTip(Q(r.ProgressBar2Tips));
  // Flows in l/min become tenths for the 0 to 100 bars.
  progress1_->setValue(static_cast<int>(std::lround(s_.FlodeO2 * 10.0f)));
  progress2_->setValue(static_cast<int>(std::lround(s_.FlodeBlandgas * 10.0f)));
  text1_->setText(Q(r.Text1));
  text2_->setText(Q(r.Text2));

  etikett38_->setText(Q(r.Etikett38));
  etikett39_->setText(Q(r.Etikett39));
  etikett40_->setText(Q(r.Etikett40));
  etikett13_->setText(Q(r.Etikett13));
  const std::string* avl[4] = {&r.Etikett6, &r.Etikett7, &r.Etikett8, &r.Etikett9};
  for (int i = 0; i < 4; ++i) avlasning_[static_cast<std::size_t>(i)]->setText(Q(*avl[i]));
  panel3D10_->setText(Q(r.Panel3D10));
  panel3D9_->setEnabled(Pa(r.Panel3D9Pa));
  panel3D10_->setEnabled(Pa(r.Panel3D10Pa));
  label10_->setEnabled(Pa(r.Label10Pa));
  label11_->setEnabled(Pa(r.Label11Pa));

  // The ICU ventilator's tab shows its panels; the window takes the size it needs.
  if (r.Hojd != visadHojd_) {
    visadHojd_ = r.Hojd;
    VisaVentilatorn();
    Passa();
  }
}

int RESPWindow::HogstaHojd() const {
  // The window's height with the lower row shown: as it is if compact, where that row adds no
  // height, or if the row already shows; otherwise the spacing and the row's size hint are added.
  if (kompakt_ || !nedre_->isHidden()) return height();
  return height() + top_->spacing() + nedre_->sizeHint().height();
}

void RESPWindow::VisaVentilatorn() {
  // Only a Hojd above 2790 shows the lower row and PEEP.
  const bool pa = s_.RESP.Hojd > 2790;
  nedre_->setVisible(pa);
  // PEEP is set by itself because in compact mode it sits in the upper row, outside nedre_.
  peep_->setVisible(pa);  // wherever the compact rows put it
}

void RESPWindow::Passa() {
  // A hidden panel keeps its place but not a fresh size: each layout is fitted anew, the
  // innermost first.
  const QList<QWidget*> alla = findChildren<QWidget*>();
  for (auto it = alla.rbegin(); it != alla.rend(); ++it) {
    if ((*it)->layout()) (*it)->layout()->activate();
    (*it)->updateGeometry();
  }
  // The old fixed size is cleared first, or the earlier setFixedSize would clamp what the layout
  // computes.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  layout()->invalidate();
  layout()->activate();
  // At least 760 px wide; the height is the layout's size hint.
  setFixedSize(std::max(760, layout()->totalMinimumSize().width()), layout()->totalSizeHint().height());
}

void RESPWindow::SattKompakt(bool kompakt) {
  if (kompakt == kompakt_) return;
  kompakt_ = kompakt;
  // Margins and vertical spacings are recorded once, at the first call, so leaving compact mode
  // restores the originals. Grids keep their vertical spacing, vertical boxes their spacing, and
  // other layouts -1, whose spacing is never touched.
  if (mellanrum_.empty()) {
    for (QLayout* l : findChildren<QLayout*>()) {
      auto* g = qobject_cast<QGridLayout*>(l);
      auto* b = qobject_cast<QBoxLayout*>(l);
      const bool lodrat = b && (b->direction() == QBoxLayout::TopToBottom || b->direction() == QBoxLayout::BottomToTop);
      mellanrum_.push_back({l, l->contentsMargins(), g ? g->verticalSpacing() : lodrat ? b->spacing() : -1});
    }
  }
  for (const Luft& l : mellanrum_) {
    QMargins m = l.marginaler;
    // Compact trims top and bottom margins to at most 2 and spacing to at most 1: a margin of 6
    // becomes 2, a spacing of 4 becomes 1, and 0 stays 0.
    if (kompakt) {
      m.setTop(std::min(m.top(), 2));
      m.setBottom(std::min(m.bottom(), 2));
    }
    l.layout->setContentsMargins(m);
    if (l.mellanrum < 0) continue;
    const int v = kompakt ? std::min(l.mellanrum, 1) : l.mellanrum;
    // Grids change only their vertical spacing; box layouts set their one spacing.
    if (auto* g = qobject_cast<QGridLayout*>(l.layout)) g->setVerticalSpacing(v);
    else l.layout->setSpacing(v);
  }
  // The ICU ventilator's panels add width instead of height: PEEP joins the ventilator's
  // settings, the modes and read-outs go beside the fresh gas.
  if (kompakt) {
    // Each widget is taken out of one layout before going into the other; the else branch puts
    // PEEP back first with stretch 2 and nedre_ back at the end of the window's column, as the
    // constructor built them.
    nedreRad_->removeWidget(peep_);
    ovre_->addWidget(peep_, 1);
    top_->removeWidget(nedre_);
    mitten_->addWidget(nedre_, 1);
  } else {
    ovre_->removeWidget(peep_);
    nedreRad_->insertWidget(0, peep_, 2);
    mitten_->removeWidget(nedre_);
    top_->addWidget(nedre_);
  }
  // Visibility is applied again after the move.
  VisaVentilatorn();
  setStyleSheet(Stil(kompakt));
  // The flowmeters' tubes are shorter; their scale of 0 to 10 l/min stays.
  for (QProgressBar* b : {progress1_, progress2_}) b->setFixedSize(20, kompakt ? 40 : kFlodesror);
  matare_->SattKompakt(kompakt);
  Passa();
}

void RESPWindow::VisaBild(QLabel* l, const std::string& namn) {
  const QString nyckel = Q(namn);
  // The name last loaded is kept in the label's "bild" property, so Visa reloads a picture only
  // when it changes.
  if (l->property("bild").toString() == nyckel) return;
  l->setProperty("bild", nyckel);
  l->setPixmap(LaddaBild(namn, QSize(kBildStorlek, kBildStorlek), devicePixelRatioF()));
}

// ---------------------------------------------------------------------------------------

void RESPWindow::closeEvent(QCloseEvent* e) {
  // Before hiding, a slider holding focus is reported to TappaFokus. Closes from code, and any
  // close after Avsluta, are accepted.
  if (!avslutad_ && e->spontaneous()) {  // the trainee's close only hides the machine
    for (RESPSlider sl : {RESPSlider::VRull1, RESPSlider::VRull2, RESPSlider::VRull3, RESPSlider::Vrull5,
                          RESPSlider::VRull6, RESPSlider::HScroll2})
      if (sliders_[static_cast<std::size_t>(sl)]->hasFocus()) ctl_.TappaFokus(sl);
    e->ignore();
    hide();
    return;
  }
  e->accept();
}

void RESPWindow::keyPressEvent(QKeyEvent* e) {
  // F1 asks help_ for the state's help context and is not passed on; other keys go to QWidget.
  if (e->key() == Qt::Key_F1) {
    if (help_) help_(s_.RESP.HjalpKontext);
    return;
  }
  QWidget::keyPressEvent(e);
}

bool RESPWindow::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    // A slider's index in sliders_ is its RESPSlider value; the event is not consumed.
    for (std::size_t i = 0; i < sliders_.size(); ++i)
      if (sliders_[i] == o) ctl_.TappaFokus(static_cast<RESPSlider>(i));
  }
  return QWidget::eventFilter(o, e);
}

void RESPWindow::FarmakologiFlik() {
  if (farmakologiFlik) farmakologiFlik();
}

void RESPWindow::Andningstimer(bool pa) {
  // With no host this does nothing.
  if (host_) host_->SetBreathingEnabled(pa);
}

void RESPWindow::AndningsfasKord() {
  matare_->SattVarde(s_.RESPGauge1);
  // The gauge is set here too, because without a host nothing reaches the connection that sets it.
  if (host_) emit host_->BreathPhaseDone();
}

}  // namespace qv
