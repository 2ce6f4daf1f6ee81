/*
 * Builds the heart-lung machine's window. Each panel button or slider move calls a method of the
 * ECCKontroll ctl_ and then Visa(). Visa copies the controller's and the Simulation's texts, bars,
 * suction colour and gas setting into the widgets, and re-syncs the timers. ECCRitning draws the
 * machine from the Simulation's shared fields and from colours the window pushes into it. timer1_
 * and timer2_ turn the drawn pumps, and timer3_ calls ctl_.Timer3 every 5 s. A close by the
 * trainee must pass ctl_.BegarStang, while a close from code unloads through ctl_.Stang.
 */
#include "equipment/ui/ecc_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/twips.h"
#include "drugs/ui/message_fragor.h"
#include "engine/control_limits.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "equipment/ui/utrustning_ui.h"
#include "record/readouts.h"

namespace qv {

// The machine as a drawing: the patient above, the venous line through its clamp into the
// reservoir, the main pump and the oxygenator back to the patient, the suction from the wound
// through its pump and filter into the reservoir, and the gas line into the oxygenator.
class ECCRitning : public QWidget {
 public:
  // The size is fixed because every k-rectangle below is in this widget's pixels; a resize would
  // not move them.
  ECCRitning(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
    setFixedSize(310, 440);
    setObjectName("ECCRitning");
  }
  // The window writes these colours from Uppdatera and Visa; until then the tubing is painted
  // grey.
  QColor venos{0xE0, 0xE0, 0xE0}, arteriell{0xE0, 0xE0, 0xE0}, reservoar{200, 180, 180};
  QColor sug{0xE0, 0xE0, 0xE0};
  QString reservoarTips;
  // The window's blink timers flip these, and Pump draws the rollers at 45° when true and 0° when
  // false.
  bool pumpFas = false, sugFas = false;

 protected:
  // Tooltips are answered here from the hovered spot; returning true keeps Qt from showing any
  // other tip, and an empty Tips result hides a tip already shown.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      auto* h = static_cast<QHelpEvent*>(e);
      const QString t = Tips(h->pos());
      if (t.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(h->globalPos(), t, this);
      return true;
    }
    return QWidget::event(e);
  }

  // Paint order matters: the tubing goes down before the clamp, reservoir, pumps, filter and
  // oxygenator, so those parts cover the tube ends.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xD8, 0xDC, 0xD8));
    // The machine's cabinet.
    p.setPen(QPen(QColor(120, 128, 124), 1));
    p.setBrush(QColor(0xC4, 0xCA, 0xC6));
    p.drawRoundedRect(QRectF(14, 118, 282, 314), 8, 8);

    // Patient.
    p.setBrush(QColor(250, 230, 210));
    p.setPen(QPen(QColor(120, 90, 70), 1.5));
    p.drawRoundedRect(kPatient, 10, 10);
    p.setPen(QColor(80, 60, 50));
    p.drawText(kPatient.adjusted(0, 0, 0, -14), Qt::AlignCenter, "Patient");
    Hjarta(p, QPointF(kPatient.center().x(), kPatient.bottom() - 13));

    // Tubing.
    Slang(p, {{100, 30}, {32, 30}, {32, 240}, {62, 240}}, venos);
    Slang(p, {{96, 396}, {96, 414}, {176, 414}}, venos);
    // Arterial path: main pump up into the oxygenator, then oxygenator top back to the patient.
    Slang(p, {{220, 414}, {262, 414}, {262, 330}}, arteriell);
    Slang(p, {{262, 244}, {262, 84}, {262, 30}, {200, 30}}, arteriell);
    // Suction path in three pieces, interrupted where the suction pump and filter are drawn,
    // ending at the reservoir's top.
    Slang(p, {{150, 52}, {150, 90}}, sug);
    Slang(p, {{150, 126}, {150, 138}}, sug);
    Slang(p, {{150, 150}, {150, 158}, {118, 158}, {118, 168}}, sug);
    // The gas line is thinner (4 px) and a fixed light blue, entering the oxygenator's right side.
    Slang(p, {{296, 300}, {284, 300}}, QColor(150, 200, 235), 4);

    Klamma(p);
    Reservoar(p);
    // A pump's bar is blue only while its flow field is above zero and grey otherwise, whatever
    // its blink phase.
    Pump(p, kHuvudpump, pumpFas, s_.gECCFlode > 0);
    Pump(p, kSugpump, sugFas, s_.gECCSug > 0);
    // The suction filter.
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(sug);
    p.drawRect(kFilter);
    // Oxygenator with its heat exchanger.
    p.setBrush(arteriell);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawRoundedRect(kOxygenator, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    // i runs from 1 to 7, giving seven lines that split the oxygenator into eight equal bands.
    for (int i = 1; i < 8; ++i) {
      const double y = kOxygenator.top() + i * kOxygenator.height() / 8;
      p.drawLine(QPointF(kOxygenator.left() + 6, y), QPointF(kOxygenator.right() - 6, y));
    }
    p.setPen(QColor(30, 30, 30));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    p.setFont(f);
    p.drawText(QRectF(kOxygenator.left() - 60, kOxygenator.bottom() + 2, 120, 16), Qt::AlignCenter, "Oxygenator");
    p.drawText(QRectF(kHuvudpump.center().x() - 40, kHuvudpump.top() - 17, 80, 14), Qt::AlignCenter, "Main pump");
    p.drawText(QRectF(kSugpump.right() + 4, kSugpump.top() + 2, 70, 14), Qt::AlignLeft, "Suction");
    p.drawText(QRectF(282, 284, 28, 14), Qt::AlignLeft, "Gas");
  }

 private:
  // Used both to draw and, in Tips, to hit-test the pointer.
  static constexpr QRectF kPatient{100, 6, 100, 50};
  static constexpr QRectF kReservoar{62, 168, 68, 228};
  static constexpr QRectF kHuvudpump{176, 392, 44, 44};
  static constexpr QRectF kSugpump{136, 90, 28, 36};
  static constexpr QRectF kFilter{140, 138, 20, 12};
  static constexpr QRectF kOxygenator{240, 244, 44, 86};
  static constexpr QRectF kKlamma{14, 120, 36, 40};

  // The first match wins, which settles overlaps. (30,140) lies in both the clamp and the venous
  // tubing strip and reports "Venous clamp". A point inside the oxygenator also lies in the
  // arterial strip and reports "Oxygenator". The reservoir's area is widened 30 px right so its ml
  // labels count too.
  QString Tips(QPoint pos) const {
    const QPointF q = pos;
    if (kReservoar.adjusted(-2, -2, 30, 2).contains(q)) return reservoarTips;
    if (kKlamma.contains(q)) return "Venous clamp";
    if (kHuvudpump.contains(q)) return "Main pump";
    if (kSugpump.contains(q) || kFilter.contains(q)) return "Suction pump";
    if (kOxygenator.contains(q)) return "Oxygenator";
    if (QRectF(284, 294, 16, 12).contains(q)) return "Gas tubing";
    if (QRectF(254, 20, 16, 400).contains(q) || QRectF(196, 24, 70, 12).contains(q)) return "Arterial tubing";
    if (QRectF(24, 24, 80, 12).contains(q) || QRectF(24, 24, 16, 222).contains(q)) return "Venous tubing";
    return {};
  }

  // The path is stroked twice, first 2 px wider in dark grey and then in the blood colour, so each
  // tube gets an outline. An empty point list gives an empty path and draws nothing.
  void Slang(QPainter& p, std::initializer_list<QPointF> punkter, QColor farg, double bredd = 7) {
    QPainterPath v;
    bool forsta = true;
    for (const QPointF& pt : punkter) {
      if (forsta) v.moveTo(pt);
      else v.lineTo(pt);
      forsta = false;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 90, 90), bredd + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(v);
    p.setPen(QPen(farg, bredd, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(v);
  }

  // Two cubic curves run from the bottom tip to the notch at c.y()-4 and back, forming a filled
  // red heart.
  void Hjarta(QPainter& p, QPointF c) {
    QPainterPath h;
    h.moveTo(c.x(), c.y() + 7);
    h.cubicTo(c.x() - 12, c.y() - 2, c.x() - 6, c.y() - 10, c.x(), c.y() - 4);
    h.cubicTo(c.x() + 6, c.y() - 10, c.x() + 12, c.y() - 2, c.x(), c.y() + 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 40));
    p.drawPath(h);
  }

  // The clamp's jaws across the venous line: as wide as its panel (330 twips shut, 230 open).
  void Klamma(QPainter& p) {
    // oppning maps the panel width to 0 (shut) through 1 (open). 330 gives 0 and a 1 px gap, 280
    // gives 0.5 and a 4 px gap, and 230 or less gives 1 and a 7 px gap. Widths above 330 stay
    // shut.
    const double bredd = PxF(s_.ECCSSPanel17Bredd);
    const double oppning = std::clamp((330.0 - s_.ECCSSPanel17Bredd) / 100.0, 0.0, 1.0);
    const double x = kKlamma.center().x();
    const double gap = 1.0 + 6.0 * oppning;
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(110, 116, 130));
    // The upper jaw's lower edge sits at 134-gap and the lower jaw's top at 134+gap, so the gap is
    // twice gap around y 134.
    p.drawRoundedRect(QRectF(x - bredd / 2, 134 - gap - 6, bredd, 6), 2, 2);
    p.drawRoundedRect(QRectF(x - bredd / 2, 134 + gap, bredd, 6), 2, 2);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(x + bredd / 2 + 2, 126, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, "Clamp");
  }

  // The venous reservoir: the blood column from its top (0 full, 1335 empty) with marks
  // every 500 ml (2 ml a twip).
  void Reservoar(QPainter& p) {
    const QRectF r = kReservoar;
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(245, 248, 250));
    p.drawRoundedRect(r, 6, 6);
    // skala converts reservoir units to pixels. The level is clamped to 0..1335 before use, so the
    // blood never starts above the reservoir's top.
    const double skala = r.height() / kECCReservoarHojd;
    const double topp = std::clamp(static_cast<double>(s_.ECCReservoarNiva), 0.0, 1335.0);
    QRectF blod(r.left() + 3, r.top() + topp * skala, r.width() - 6, r.height() - topp * skala - 3);
    // Near an empty level the rectangle's height (minus the 3 px bottom margin) can reach zero or
    // below, and then no blood is drawn.
    if (blod.height() > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(reservoar);
      p.drawRoundedRect(blod, 4, 4);
    }
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    p.setFont(f);
    for (int ml = 0; ml <= 2000; ml += 500) {
      // At 2 ml a unit, 500 ml sits 250 units above the bottom, scaled by skala like the level.
      // Only the 2000 mark carries "ml".
      const double y = r.bottom() - ml / 2.0 * skala;
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.drawLine(QPointF(r.right() - 10, y), QPointF(r.right(), y));
      p.drawText(QRectF(r.right() + 3, y - 7, 50, 14), Qt::AlignLeft | Qt::AlignVCenter,
                 ml == 2000 ? QString("2000 ml") : QString::number(ml));
    }
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(r.left(), r.top() + 4, r.width(), 14), Qt::AlignCenter, "Reservoir");
  }

  // A roller pump; its rollers stand in one of two positions, so the blink timer turns it.
  void Pump(QPainter& p, const QRectF& r, bool fas, bool igang) {
    p.setPen(QPen(QColor(50, 50, 50), 1.5));
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawEllipse(r);
    const QPointF c = r.center();
    // Roller arm half-length: the main pump (44 px) gets 17 px and the suction pump (28×36) gets 9
    // px.
    const double rad = std::min(r.width(), r.height()) / 2 - 5;
    const double vinkel = fas ? M_PI / 4 : 0;
    p.setPen(QPen(igang ? QColor(40, 90, 160) : QColor(120, 120, 120), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF a(c.x() + rad * std::cos(vinkel), c.y() + rad * std::sin(vinkel));
    const QPointF b(c.x() - rad * std::cos(vinkel), c.y() - rad * std::sin(vinkel));
    p.drawLine(a, b);
    p.setBrush(QColor(230, 230, 230));
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.drawEllipse(a, 3.5, 3.5);
    p.drawEllipse(b, 3.5, 3.5);
  }

  Simulation& s_;
};

namespace {

QColor FranFarg(const Farg& f) { return QColor(f.r, f.g, f.b); }

// Every heading gets an object name so it can be found by name.
QLabel* Rubrik(QWidget* parent, const QString& text, const char* namn) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(namn);
  return l;
}

}  // namespace

// Three columns: pump and suction panels on the left, the drawing in the middle, gas, temperature
// and read-outs on the right.
ECCWindow::ECCWindow(Simulation& s, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      s_(s),
      ctl_(s, Decimaltecken()) {
  setObjectName("ECC");
  setWindowTitle(Q(s.Text(800)));
  auto* top = new QHBoxLayout(this);

  // ---- left: the two pumps ----
  auto* vanster = new QVBoxLayout;
  auto* pump = new QGroupBox(this);
  pumpPanel_ = pump;
  auto* pg = new QGridLayout(pump);
  pg->addWidget(Rubrik(pump, Q(s.Text(801)), "Label1"), 0, 0, 1, 3);
  text1_ = VardeRuta(pump, {}, 70);
  text1_->setObjectName("Text1");
  pg->addWidget(text1_, 1, 0);
  // Coarse and fine steps of the main pump; each click goes to the controller and the window is
  // refreshed at once.
  pg->addWidget(SpinKnapp(pump, "Main pump", "+1", "-1", [this] { ctl_.HuvudPump(1); Visa(); },
                          [this] { ctl_.HuvudPump(-1); Visa(); }), 1, 1);
  pg->addWidget(SpinKnapp(pump, "Main pump", "+0.1", "-0.1", [this] { ctl_.HuvudPump(0.1); Visa(); },
                          [this] { ctl_.HuvudPump(-0.1); Visa(); }), 1, 2);
  bar1_ = new QProgressBar(pump);
  bar1_->setObjectName("ProgressBar1");
  bar1_->setToolTip("ECC output");
  // The range is 0..100 because Visa multiplies ECCProgressBar1 by ten; 4.5 shows as 45.
  bar1_->setRange(0, 100);
  bar1_->setTextVisible(false);
  pg->addWidget(bar1_, 2, 0, 1, 3);
  vanster->addWidget(pump);

  auto* sug = new QGroupBox(this);
  sugPanel_ = sug;
  auto* sg = new QGridLayout(sug);
  sg->addWidget(Rubrik(sug, Q(s.Text(802)), "Label2"), 0, 0, 1, 3);
  text2_ = VardeRuta(sug, {}, 70);
  text2_->setObjectName("Text2");
  sg->addWidget(text2_, 1, 0);
  // A MessageBoxFragor is made per click with this window as parent, so the controller can ask the
  // user during the suction change.
  sg->addWidget(SpinKnapp(sug, "Suction pump", "+100", "-100", [this] { MessageBoxFragor f(this); ctl_.Sug(100, f); Visa(); },
                          [this] { MessageBoxFragor f(this); ctl_.Sug(-100, f); Visa(); }), 1, 1);
  sg->addWidget(SpinKnapp(sug, "Suction pump", "+10", "-10", [this] { MessageBoxFragor f(this); ctl_.Sug(10, f); Visa(); },
                          [this] { MessageBoxFragor f(this); ctl_.Sug(-10, f); Visa(); }), 1, 2);
  bar2_ = new QProgressBar(sug);
  bar2_->setObjectName("ProgressBar2");
  bar2_->setToolTip("Suction");
  // The range is the suction maximum itself, so Visa sets sugStapel without scaling.
  bar2_->setRange(0, static_cast<int>(kECCSugMax));
  bar2_->setTextVisible(false);
  sg->addWidget(bar2_, 2, 0, 1, 3);
  sg->addWidget(Rubrik(sug, "Total", "Label23"), 3, 0);
  text7_ = VardeRuta(sug, {}, 70);
  text7_->setObjectName("Text7");
  sg->addWidget(text7_, 3, 1, 1, 2, Qt::AlignLeft);
  vanster->addWidget(sug);

  auto* ven = new QGroupBox(this);
  auto* vg = new QGridLayout(ven);
  vg->addWidget(Rubrik(ven, Q(s.Text(806)), "Label17"), 0, 0, 1, 2);
  text6_ = VardeRuta(ven, "Venous flow", 70);
  text6_->setObjectName("Text6");
  vg->addWidget(text6_, 1, 0);
  // The first callback passes true to VenosKlamma and the second false.
  vg->addWidget(SpinKnapp(ven, "Venous clamp", {}, {}, [this] { ctl_.VenosKlamma(true); Visa(); },
                          [this] { ctl_.VenosKlamma(false); Visa(); }), 1, 1, Qt::AlignLeft);
  vanster->addWidget(ven);
  vanster->addStretch(1);
  top->addLayout(vanster);

  // ---- middle: the drawing ----
  ritning_ = new ECCRitning(s, this);
  top->addWidget(ritning_, 0, Qt::AlignTop);

  // ---- right: oxygenator gas, temperature, read-outs ----
  auto* hoger = new QVBoxLayout;
  auto* gas = new QGroupBox(this);
  auto* gg = new QGridLayout(gas);
  gg->addWidget(Rubrik(gas, Q(s.Text(803)), "Label5"), 0, 0, 1, 3);
  gas_ = new QSlider(Qt::Horizontal, gas);
  gas_->setObjectName("Slider1");
  gas_->setRange(0, kECCGasReglageMax);
  gas_->setSingleStep(2);
  gas_->setPageStep(10);
  gas_->setTickInterval(10);
  gas_->setTickPosition(QSlider::TicksBelow);
  // A drag moves the gas once, where it ends; keys and the wheel move it step by step, and
  // the record waits until they pause.
  gas_->setTracking(false);
  gg->addWidget(gas_, 1, 0, 1, 3);
  auto* skala = new QHBoxLayout;
  skala->addWidget(new QLabel("0", gas));
  skala->addStretch(1);
  skala->addWidget(new QLabel("5", gas));
  skala->addWidget(new QLabel("l/min", gas));
  gg->addLayout(skala, 2, 0, 1, 3);
  text3_ = VardeRuta(gas, {}, 70);
  text3_->setObjectName("Text3");
  gg->addWidget(text3_, 3, 0, 1, 3, Qt::AlignHCenter);
  gg->addWidget(Rubrik(gas, "O2", "Label26"), 4, 0);
  gg->addWidget(SpinKnapp(gas, {}, {}, {}, [this] { ctl_.Syrgas(true); Visa(); }, [this] { ctl_.Syrgas(false); Visa(); }, false),
                4, 1);
  text10_ = VardeRuta(gas, {}, 60);
  text10_->setObjectName("Text10");
  gg->addWidget(text10_, 4, 2);
  gg->addWidget(Rubrik(gas, Q(s.Text(804)), "Etikett4"), 5, 0);
  gg->addWidget(SpinKnapp(gas, {}, {}, {}, [this] { ctl_.Isofluran(true); Visa(); },
                          [this] { ctl_.Isofluran(false); Visa(); }, false), 5, 1);
  text4_ = VardeRuta(gas, {}, 60);
  text4_->setObjectName("Text4");
  gg->addWidget(text4_, 5, 2);
  hoger->addWidget(gas);

  auto* temp = new QGroupBox(this);
  auto* tg = new QGridLayout(temp);
  tg->addWidget(Rubrik(temp, Q(s.Text(805)), "Label16"), 0, 0);
  tg->addWidget(SpinKnapp(temp, {}, {}, {}, [this] { ctl_.Temperatur(true); Visa(); },
                          [this] { ctl_.Temperatur(false); Visa(); }, false), 0, 1);
  text5_ = VardeRuta(temp, "Blood temperature", 60);
  text5_->setObjectName("Text5");
  tg->addWidget(text5_, 0, 2);
  hoger->addWidget(temp);

  auto* matt = new QGroupBox(this);
  auto* mg = new QGridLayout(matt);
  mg->addWidget(Rubrik(matt, "SvO2", "Label8"), 0, 0);
  text8_ = VardeRuta(matt, "Mixed venous oxygen saturation", 60);
  text8_->setObjectName("Text8");
  mg->addWidget(text8_, 0, 1);
  mg->addWidget(Rubrik(matt, "Cardiac Index", "Label9"), 1, 0);
  text9_ = VardeRuta(matt, "CI", 60);
  text9_->setObjectName("Text9");
  mg->addWidget(text9_, 1, 1);
  hoger->addWidget(matt);
  hoger->addStretch(1);
  top->addLayout(hoger);

  // Each reported value goes to the controller at once and restarts gasVila_. GasReglageVilar
  // therefore runs once, kGasVilaMs after the last of a series of moves.
  connect(gas_, &QSlider::valueChanged, this, [this](int v) {
    ctl_.GasReglage(v);
    Visa();
    gasVila_.start();
  });
  // Longer than a key's autorepeat delay, so a held arrow key is one move.
  gasVila_.setSingleShot(true);
  gasVila_.setInterval(kGasVilaMs);
  connect(&gasVila_, &QTimer::timeout, this, [this] { ctl_.GasReglageVilar(); });
  // Each tick flips a pump's phase and repaints, so the rollers alternate between two angles at
  // the timer's interval.
  connect(&timer1_, &QTimer::timeout, this, [this] {
    ritning_->pumpFas = !ritning_->pumpFas;
    ritning_->update();
  });
  connect(&timer2_, &QTimer::timeout, this, [this] {
    ritning_->sugFas = !ritning_->sugFas;
    ritning_->update();
  });
  timer3_.setInterval(5000);
  connect(&timer3_, &QTimer::timeout, this, [this] { ctl_.Timer3(); });

  // Ladda must come first: the tooltip and the slider position are read from fields it fills. The
  // blocker keeps that initial setValue from counting as a user move and starting gasVila_.
  ctl_.Ladda();
  ritning_->reservoarTips = Q(ctl_.reservoarTips);
  {
    const QSignalBlocker b(gas_);
    gas_->setValue(ctl_.gasReglage);
  }
  // Visa then syncs timer1_ and timer2_ through SynkaTimrar; the size is fixed from the finished
  // layout.
  timer3_.start();
  Visa();
  setFixedSize(sizeHint());
}

// The union of both panels' frames, mapped from each panel's own origin into window coordinates.
QRegion ECCWindow::Reglagen() const {
  QRegion r;
  for (const QWidget* w : {pumpPanel_, sugPanel_}) r += QRect(w->mapTo(this, QPoint(0, 0)), w->size());
  return r;
}

ECCWindow::~ECCWindow() {
  // closeEvent sets stangd_ after unloading, so the controller is unloaded only once.
  if (!stangd_) ctl_.Stang();
}

// Each Stepped signal from the engine host refreshes the window and the drawing.
void ECCWindow::AnslutMotor(EngineHost& host) { connect(&host, &EngineHost::Stepped, this, &ECCWindow::VisaTillstand); }

void ECCWindow::Uppdatera() {
  const ECCVisning v = ECCUtmatning(s_);
  const char dec = Decimaltecken();
  auto komma = [dec](std::string t) {
    if (dec != '.') std::replace(t.begin(), t.end(), '.', dec);
    return Q(t);
  };
  text9_->setText(komma(v.flodesIndex));
  // Saturation and venous/reservoir colours change only when the output marks them new; otherwise
  // the last colours stay drawn.
  if (v.venosNy) {
    text8_->setText(Q(v.svO2));
    ritning_->venos = FranFarg(v.venos);
    ritning_->reservoar = FranFarg(v.reservoar);
  }
  if (v.arteriellNy) ritning_->arteriell = FranFarg(v.arteriell);
  // The tooltip is set on every refresh, unlike the colours.
  ritning_->reservoarTips = Q(v.reservoarTips);
  VisaTillstand();
}

void ECCWindow::VisaTillstand() {
  Visa();
  ritning_->update();
}

void ECCWindow::VisaAterstallt() {
  // The controller rebuilds its texts from the restored settings before they are shown.
  ctl_.VisaInstallningar();
  VisaTillstand();
}

void ECCWindow::Visa() {
  // The engine writes the pump's texts with a point; the window shows the user's separator.
  const char dec = Decimaltecken();
  auto komma = [dec](std::string t) {
    if (dec != '.') std::replace(t.begin(), t.end(), '.', dec);
    return Q(t);
  };
  // "2.4" becomes "2,4" under a comma separator; text7_ and the controller's texts are shown as
  // they come.
  text1_->setText(komma(s_.ECCText1));
  bar1_->setValue(static_cast<int>(std::lround(s_.ECCProgressBar1 * 10.0f)));
  text2_->setText(Q(ctl_.sug));
  bar2_->setValue(static_cast<int>(std::lround(ctl_.sugStapel)));
  text3_->setText(Q(ctl_.gasflode));
  text4_->setText(Q(ctl_.isofluran));
  text5_->setText(Q(ctl_.temperatur));
  text6_->setText(komma(s_.ECCText6));
  text7_->setText(Q(s_.ECCText7));
  text10_->setText(Q(ctl_.syrgas));
  ritning_->sug = FranBGR(ctl_.sugFarg);
  // The slider is set only when it differs, with signals blocked, so mirroring the controller
  // never calls GasReglage again or restarts gasVila_.
  if (gas_->value() != ctl_.gasReglage) {
    const QSignalBlocker b(gas_);
    gas_->setValue(ctl_.gasReglage);
  }
  SynkaTimrar();
  ritning_->update();
}

// A timer stops when its interval is zero or less or the timers are paused. setInterval restarts a
// running QTimer, so it is called only on a real change to keep the blink steady across frequent
// Visa calls.
void ECCWindow::SynkaTimrar() {
  auto satt = [this](QTimer& t, int ms) {
    if (ms <= 0 || !timrarPa_) {
      t.stop();
      return;
    }
    if (t.interval() != ms) t.setInterval(ms);
    if (!t.isActive()) t.start();
  };
  satt(timer1_, s_.ECCTimer1Intervall);
  satt(timer2_, ctl_.sugBlinkIntervall);
  // timer3_ keeps its fixed 5 s interval and is only switched on or off.
  if (!timrarPa_) timer3_.stop();
  else if (!timer3_.isActive()) timer3_.start();
}

void ECCWindow::SattTimrar(bool pa) {
  timrarPa_ = pa;
  // A pause or a save takes the gas flow's line with it, rather than leaving it waiting.
  if (!pa && gasVila_.isActive()) {
    // A pending gas move is settled at once instead of firing later.
    gasVila_.stop();
    ctl_.GasReglageVilar();
  }
  SynkaTimrar();
}

void ECCWindow::StangFranKod() {
  // franKod_ makes closeEvent skip the trainee's question and unload directly.
  franKod_ = true;
  close();
}

void ECCWindow::closeEvent(QCloseEvent* e) {
  if (!franKod_) {
    MessageBoxFragor f(this);
    // A refusal leaves the window open and the timers running.
    if (!ctl_.BegarStang(f)) {
      e->ignore();
      return;
    }
  } else {
    ctl_.Stang();
  }
  // All timers stop before deletion so none reaches the unloaded controller. stangd_ keeps the
  // destructor from unloading a second time.
  stangd_ = true;
  timer1_.stop();
  timer2_.stop();
  timer3_.stop();
  gasVila_.stop();
  e->accept();
  deleteLater();
}

}  // namespace qv
