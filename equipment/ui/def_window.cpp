/*
 * Builds the defibrillator's window over a DEFKontroll and keeps the two in step. Each control's
 * signal calls the matching controller method and then Visa. Visa copies the controller's display
 * fields and the shared sync flag onto the widgets: energy text, enabled buttons, charge bar, lamp
 * and the charge timer. The heart-rate panel refreshes on each engine heartbeat once AnslutMotor
 * has been called. The controller is unloaded at close, or at destruction if no close came first.
 */
#include "equipment/ui/def_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/twips.h"
#include "drugs/ui/message_fragor.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "equipment/ui/utrustning_ui.h"
#include "views/logic/hjartslag.h"
#include "views/trace_view.h"

namespace qv {

// The charge indicator: a bar that rises in its panel while the capacitor charges (in twips,
// as the controller counts them).
class LaddStapel : public QWidget {
 public:
  explicit LaddStapel(QWidget* parent) : QWidget(parent) {
    setObjectName("SSPanel3");
    setToolTip("Charge indicator");
    setFixedSize(40, 44);
  }
  int topp = kDefStapelTopp, hojd = kDefStapelHojd;
  QColor farg = FranBGR(kDefLaddar);

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x30, 0x30, 0x30));
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The bar is 195 twips wide and centred across the panel; topp and hojd, which Visa copies
    // from the controller, place it in twips from the panel's top, converted with PxF.
    const double x = (width() - PxF(195)) / 2;
    p.fillRect(QRectF(x, PxF(topp), PxF(195), PxF(hojd)), farg);
  }
};

namespace {

QLabel* Skaltext(QWidget* parent, const QString& t, bool rod = false) {
  auto* l = new QLabel(t, parent);
  QFont f = l->font();
  // Scale labels use 85% of the default point size; the red ones are dark red.
  f.setPointSizeF(f.pointSizeF() * 0.85);
  l->setFont(f);
  if (rod) l->setStyleSheet("color: #800000;");
  return l;
}

}  // namespace

DEFWindow::DEFWindow(Simulation& s, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      s_(s),
      ctl_(s) {
  setObjectName("DEF");
  setWindowTitle(Q(s.Text(750)));
  setStyleSheet("#DEF { background: #c9ccc8; }");
  auto* top = new QVBoxLayout(this);

  // The strip and the heart rate.
  auto* ovre = new QHBoxLayout;
  remsa_ = new TraceView(Skala{0, kDefBredd, 0, kDefHojd}, farg::Svart, QSize(400, 110), this);
  remsa_->setObjectName("Bild1");
  remsa_->Canvas().SattLinjeBredd(2);
  remsa_->SattLucka(8);
  ovre->addWidget(remsa_);
  puls_ = new QLabel(this);
  puls_->setObjectName("Panel3D1");
  puls_->setAlignment(Qt::AlignCenter);
  puls_->setFixedSize(110, 110);
  puls_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  puls_->setStyleSheet("background: #000000; color: #00c000; font-family: monospace; font-size: 16pt; font-weight: bold;");
  ovre->addWidget(puls_);
  top->addLayout(ovre);

  auto* nedre = new QHBoxLayout;
  // Energy.
  auto* panel1 = new QFrame(this);
  panel1->setObjectName("SSPanel1");
  panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* eg = new QGridLayout(panel1);
  eg->setVerticalSpacing(0);
  energi_ = new QSlider(Qt::Horizontal, panel1);
  energi_->setObjectName("Slider1");
  energi_->setRange(kDefEnergiMin, kDefEnergiMax);
  energi_->setSingleStep(10);
  energi_->setPageStep(50);
  energi_->setTickInterval(25);
  energi_->setTickPosition(QSlider::TicksBothSides);
  energi_->setToolTip("Choose energy");
  energi_->setFixedWidth(220);
  auto* ext = Skaltext(panel1, "EXT", true);
  eg->addWidget(ext, 0, 0);
  // The scale follows the slider: 50 to 100 J is half as far as 100 to 200 and 200 to 300.
  auto* extSkala = new QHBoxLayout;
  extSkala->addWidget(Skaltext(panel1, "50"));
  extSkala->addStretch(1);
  extSkala->addWidget(Skaltext(panel1, "100"));
  extSkala->addStretch(2);
  extSkala->addWidget(Skaltext(panel1, "200"));
  extSkala->addStretch(2);
  extSkala->addWidget(Skaltext(panel1, "300 J"));
  eg->addLayout(extSkala, 0, 1);
  eg->addWidget(energi_, 1, 1);
  auto* intSkala = new QHBoxLayout;
  // Each INT label is followed by an equal stretch, so 10, 20 and 30 sit evenly from the left.
  for (const char* t : {"10", "20", "30"}) {
    intSkala->addWidget(Skaltext(panel1, t, true));
    intSkala->addStretch(1);
  }
  eg->addWidget(Skaltext(panel1, "INT", true), 2, 0);
  eg->addLayout(intSkala, 2, 1);
  nedre->addWidget(panel1);

  energiText_ = new QLabel(this);
  energiText_->setObjectName("SSPanel2");
  energiText_->setToolTip("Energy");
  energiText_->setAlignment(Qt::AlignCenter);
  energiText_->setFixedSize(80, 34);
  energiText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  energiText_->setStyleSheet("background: #101010; color: #ffd040; font-family: monospace; font-size: 13pt; font-weight: bold;");
  nedre->addWidget(energiText_);

  auto* knappar = new QGridLayout;
  ladda_ = new QPushButton(Q(s.Text(752)), this);
  ladda_->setObjectName("Command1");
  ladda_->setToolTip("Charge");
  stot_ = new QPushButton(Q(s.Text(753)), this);
  stot_->setObjectName("Command2");
  stot_->setToolTip("Shock");
  stot_->setStyleSheet("QPushButton:enabled { background: #c02020; color: white; font-weight: bold; }");
  stapel_ = new LaddStapel(this);
  knappar->addWidget(ladda_, 0, 0);
  knappar->addWidget(stapel_, 0, 1, 2, 1);
  knappar->addWidget(stot_, 1, 0);
  nedre->addLayout(knappar);

  auto* bryt = new QGridLayout;
  synk_ = new QToolButton(this);
  synk_->setObjectName("SSRibbon1");
  synk_->setCheckable(true);
  synk_->setText("SYNC");
  synk_->setToolTip("Synchronized cardioversion");
  synk_->setMinimumWidth(58);
  lampa_ = new QLabel(this);
  lampa_->setObjectName("Shape1");
  lampa_->setFixedSize(14, 14);
  frys_ = new QToolButton(this);
  frys_->setObjectName("SSRibbon3");
  frys_->setCheckable(true);
  frys_->setText("Freeze");
  frys_->setToolTip("Freeze ECG");
  frys_->setMinimumWidth(58);
  bryt->addWidget(synk_, 0, 0);
  bryt->addWidget(lampa_, 0, 1);
  bryt->addWidget(frys_, 1, 0);
  nedre->addLayout(bryt);
  top->addLayout(nedre);

  // Each handler changes the controller first; Visa then copies its new display state onto the
  // widgets.
  connect(energi_, &QSlider::valueChanged, this, [this](int v) {
    ctl_.SattEnergi(v);
    Visa();
  });
  connect(ladda_, &QPushButton::clicked, this, [this] {
    ctl_.Ladda();
    Visa();
  });
  // The timer is started and stopped only in Visa, following ctl_.timerPa; each tick is one
  // LaddningsSteg.
  laddning_.setInterval(kDefLaddningMs);
  connect(&laddning_, &QTimer::timeout, this, [this] {
    ctl_.LaddningsSteg();
    Visa();
  });
  connect(synk_, &QToolButton::toggled, this, [this](bool b) {
    ctl_.Synk(b);
    Visa();
  });
  connect(frys_, &QToolButton::toggled, this, [this](bool b) {
    ctl_.Frys(b);
    Visa();
  });
  connect(stot_, &QPushButton::clicked, this, [this] {
    // Stot draws its artefact on the strip's canvas between Borja and Avsluta.
    TraceCanvas& c = remsa_->Canvas();
    c.Borja();
    ctl_.Stot(&c);
    c.Avsluta(0);
    Visa();
  });

  {
    // Signals are blocked while the widgets take their first values, so loading calls no
    // SattEnergi, Synk or Frys; the slider shows the controller's energy, and the ribbons show the
    // shared DEFSynk and DEFFrys.
    const QSignalBlocker b1(energi_), b2(synk_), b3(frys_);
    energi_->setValue(ctl_.energi);
    synk_->setChecked(s.DEFSynk != 0);
    frys_->setChecked(s.DEFFrys != 0);
  }
  VisaPuls();
  Visa();
  // The window is fixed at the size its finished layout asks for.
  setFixedSize(sizeHint());
}

DEFWindow::~DEFWindow() {
  // stangd_ is set once closeEvent has already unloaded the controller; this branch covers a
  // window destroyed without being closed.
  if (!stangd_) ctl_.Stang();
}

void DEFWindow::AnslutMotor(EngineHost& host) { connect(&host, &EngineHost::Heartbeat, this, &DEFWindow::VisaPuls); }

void DEFWindow::VisaPuls() { puls_->setText(Q(DEFUtmatning(s_))); }

int DEFWindow::Energi() const { return energi_->value(); }
// These setters go through the widgets, so they run the same handlers as the user, controller and
// then Visa, but only when the value actually differs.
void DEFWindow::SattEnergi(int joule) { energi_->setValue(joule); }
bool DEFWindow::SynkNere() const { return synk_->isChecked(); }
void DEFWindow::SattSynk(bool nere) { synk_->setChecked(nere); }
bool DEFWindow::FrysNere() const { return frys_->isChecked(); }
void DEFWindow::SattFrys(bool nere) { frys_->setChecked(nere); }

void DEFWindow::Visa() {
  energiText_->setText(Q(ctl_.energiText));
  ladda_->setEnabled(ctl_.laddaAktiv);
  stot_->setEnabled(ctl_.stotAktiv);
  // A running timer is not restarted, since restarting would reset its interval mid-step.
  if (ctl_.timerPa && !laddning_.isActive()) laddning_.start();
  if (!ctl_.timerPa) laddning_.stop();
  stapel_->topp = ctl_.stapelTopp;
  stapel_->hojd = ctl_.stapelHojd;
  stapel_->farg = FranBGR(ctl_.stapelFarg);
  stapel_->update();
  {
    // The ribbon is set from DEFSynk with its signal blocked, so reflecting the state does not
    // call Synk again.
    const QSignalBlocker b(synk_);
    synk_->setChecked(s_.DEFSynk != 0);
  }
  // A 7-pixel radius on the 14-pixel label draws the lamp as a circle; FranBGR turns the
  // controller's &HBBGGRR colour into a QColor.
  lampa_->setStyleSheet(QString("background: %1; border-radius: 7px; border: 1px solid #222;").arg(FranBGR(ctl_.lampa).name()));
}

void DEFWindow::closeEvent(QCloseEvent* e) {
  // stangd_ keeps the destructor from unloading a second time, and stopping the timer ends the
  // charge ticks before deleteLater destroys the window.
  ctl_.Stang();
  stangd_ = true;
  laddning_.stop();
  e->accept();
  deleteLater();
}

}  // namespace qv
