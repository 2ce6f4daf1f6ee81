/*
 * A teaching window with three tabs: every drug's effect, one drug's compartment diagram, and one
 * agent's path from breathing system to brain. Farmakologi builds the tabs through ByggFlikKropp
 * and records its value labels by object name in etiketter_. FarmakologiUtmatning refreshes only
 * the tab on show from the simulation's formatting functions. KinetikVy and SkissVy draw on fixed
 * logical pages that Sida scales whole to the widget, and they stay white until given values. The
 * window's open flag is -1 from construction and 0 after close or destruction.
 */
#include "views/teaching/farmakologi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "common/text.h"
#include "engine/simulation.h"
#include "views/teaching/teaching_widgets.h"

namespace qv {

namespace {

// The drawings are laid out on a fixed logical page that is scaled, whole, to the widget.
struct Sida {
  // f is the scale factor; dx and dy centre the scaled page in the widget.
  double f = 1, dx = 0, dy = 0;
  // The smaller ratio keeps the page's aspect and fits it whole. For example, a 620×165 widget
  // with a 620×330 page gives f = 0.5, dx = (620 − 310) / 2 = 155 and dy = 0.
  Sida(QSizeF widget, QSizeF sida) {
    f = std::min(widget.width() / sida.width(), widget.height() / sida.height());
    dx = (widget.width() - sida.width() * f) / 2;
    dy = (widget.height() - sida.height() * f) / 2;
  }
  // Translating before scaling keeps dx and dy in widget pixels; in the other order they would be
  // scaled too.
  void Anvand(QPainter& p) const {
    p.translate(dx, dy);
    p.scale(f, f);
  }
};

QColor Gra(int g) { return QColor(g, g, g); }

// A label's text colour; the style is touched only when it changes (each change re-polishes).
void SattFarg(QLabel* l, Rgb c) {
  const QString stil = QString("color: %1;").arg(QFarg(c).name());
  if (l->styleSheet() != stil) l->setStyleSheet(stil);
}
// Text on a grey box: white on the dark greys, black on the light.
QColor TextPa(int g) { return g < 128 ? Qt::white : Qt::black; }

// Draws a shaft and a filled head of two points 9 units back from the tip, each 0.45 rad off the
// shaft. An optional caption is centred in a 120×18 box around textVid.
void Pil(QPainter& p, QPointF a, QPointF b, const QString& text = {}, QPointF textVid = {}) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.drawLine(a, b);
  const double vinkel = std::atan2(b.y() - a.y(), b.x() - a.x());
  const double l = 9, w = 0.45;
  QPolygonF spets;
  spets << b << QPointF(b.x() - l * std::cos(vinkel - w), b.y() - l * std::sin(vinkel - w))
        << QPointF(b.x() - l * std::cos(vinkel + w), b.y() - l * std::sin(vinkel + w));
  p.setBrush(QColor(40, 40, 40));
  p.drawPolygon(spets);
  // Resetting the brush keeps later shapes from being filled with the arrow colour.
  p.setBrush(Qt::NoBrush);
  if (!text.isEmpty()) {
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRectF(textVid.x() - 60, textVid.y() - 9, 120, 18), Qt::AlignCenter, text);
  }
}

// A box filled with a grey, its caption inside.
void GraRuta(QPainter& p, QRectF r, int g, const QString& rad1, const QString& rad2 = {}, QColor kant = QColor(30, 30, 30)) {
  p.setPen(QPen(kant, 2));
  p.setBrush(Gra(g));
  p.drawRoundedRect(r, 6, 6);
  p.setBrush(Qt::NoBrush);
  p.setPen(TextPa(g));
  // A second caption row, when given, goes on its own line.
  p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, rad2.isEmpty() ? rad1 : rad1 + "\n" + rad2);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tab 2's diagram.

namespace {
// The logical page all kinetics coordinates below are in.
constexpr QSizeF kKinetikSida{620, 330};
constexpr double kStapelHojd = 107;  // the 1605-twip bar panel on the page
const QRectF kEffektRuta{250, 30, 120, 70};
const QRectF kCentralRuta{250, 165, 120, 70};
const QRectF kV2Ruta{30, 165, 120, 70};
const QRectF kV3Ruta{460, 165, 120, 70};
const QRectF kEffektEtikett{412, 54, 92, 24};  // EffektLabel1, beside the effect site's bar
}  // namespace

KinetikVy::KinetikVy(const Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("KinetikVy");
  setMinimumSize(310, 165);
}

// Reparented onto the view so the label floats over the drawing; resizeEvent places it.
void KinetikVy::SattEffektEtikett(QLabel* l) {
  effektEtikett_ = l;
  l->setParent(this);
}

// Maps the label's page rectangle through the same Sida transform that paintEvent uses, so it
// stays beside the effect site's bar at any size. Nothing happens until a label is set.
void KinetikVy::resizeEvent(QResizeEvent*) {
  if (!effektEtikett_) return;
  const Sida sida(size(), kKinetikSida);
  effektEtikett_->setGeometry(QRectF(sida.dx + kEffektEtikett.left() * sida.f, sida.dy + kEffektEtikett.top() * sida.f,
                                     kEffektEtikett.width() * sida.f, kEffektEtikett.height() * sida.f)
                                  .toRect());
}

// satt_ switches the boxes and bars from their white design look to the drug's values on the next
// paint.
void KinetikVy::Satt(const FarmKinetik& k) {
  k_ = k;
  satt_ = true;
  update();
}

void KinetikVy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  Sida(size(), kKinetikSida).Anvand(p);
  QFont f = font();
  f.setPointSizeF(8.5);
  p.setFont(f);
  auto T = [this](int n) { return Q(s_.Text(n)); };
  // Until a drug is chosen the boxes keep their design look: white and empty.
  auto gra = [this](const Kompartment& k) { return satt_ ? k.gra : 255; };

  // The bar beside a box: the coloured part rises from the bottom of its panel.
  auto stapel = [&](const QRectF& ruta, const Kompartment& k, QColor c) {
    // The bar panel sits 8 units right of its box and ends 10 units below the box's bottom edge.
    const QRectF panel(ruta.right() + 8, ruta.bottom() - kStapelHojd + 10, 21, kStapelHojd);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(panel);
    // Before a drug is chosen the top is 1600. The filled height is (kStapelPanelHojd − topp) /
    // kStapelPanelHojd of the panel, clamped to 0..1, so a top of 0 fills the bar and a top at the
    // panel height leaves it empty.
    const double topp = satt_ ? k.stapelTopp : 1600;
    const double synlig = std::clamp((kStapelPanelHojd - topp) / kStapelPanelHojd, 0.0, 1.0) * panel.height();
    if (synlig > 0) p.fillRect(QRectF(panel.left() + 1, panel.bottom() - synlig, panel.width() - 2, synlig), c);
    p.setBrush(Qt::NoBrush);
  };

  // Injection into the central box and elimination out of it.
  const QRectF injektion(40, 40, 150, 34);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(228, 232, 238));
  p.drawRoundedRect(injektion, 4, 4);
  p.setPen(Qt::black);
  p.drawText(injektion, Qt::AlignCenter, T(864));
  // The injection arrow ends 10 units in from the central box's left edge at its top.
  Pil(p, {injektion.center().x(), injektion.bottom()}, {kCentralRuta.left() + 10, kCentralRuta.top()});
  const QRectF eliminering(250, 286, 120, 32);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(228, 232, 238));
  p.drawRoundedRect(eliminering, 4, 4);
  p.setPen(Qt::black);
  p.drawText(eliminering, Qt::AlignCenter, T(866));
  Pil(p, {kCentralRuta.center().x(), kCentralRuta.bottom()}, {eliminering.center().x(), eliminering.top()}, "K10",
      {kCentralRuta.center().x() + 30, (kCentralRuta.bottom() + eliminering.top()) / 2});

  // Exchange with the peripheral compartments and the slow way to the effect site.
  const double y1 = kCentralRuta.top() + 22, y2 = kCentralRuta.bottom() - 22;
  // The arrows stop 34 units right of the V2 box and start 34 units right of the central box. That
  // clears each box's bar, which spans from 8 to 29 units beyond its right edge.
  const double v2x = kV2Ruta.right() + 34, v2mitt = (v2x + kCentralRuta.left()) / 2;
  Pil(p, {kCentralRuta.left(), y1}, {v2x, y1}, "K12", {v2mitt, y1 - 12});
  Pil(p, {v2x, y2}, {kCentralRuta.left(), y2}, "K21", {v2mitt, y2 + 12});
  Pil(p, {kCentralRuta.right() + 34, y1}, {kV3Ruta.left(), y1}, "K13",
      {(kCentralRuta.right() + 34 + kV3Ruta.left()) / 2, y1 - 12});
  Pil(p, {kV3Ruta.left(), y2}, {kCentralRuta.right() + 34, y2}, "K31",
      {(kCentralRuta.right() + 34 + kV3Ruta.left()) / 2, y2 + 12});
  Pil(p, {kCentralRuta.center().x(), kCentralRuta.top()}, {kEffektRuta.center().x(), kEffektRuta.bottom()}, "Ke0",
      {kEffektRuta.center().x() + 30, (kCentralRuta.top() + kEffektRuta.bottom()) / 2});

  // Boxes are drawn after the arrows and bars after the boxes, so each paints over what lies under
  // it.
  GraRuta(p, kEffektRuta, gra(k_.effekt), T(861));
  GraRuta(p, kCentralRuta, gra(k_.central), T(863), "Vc");
  GraRuta(p, kV2Ruta, gra(k_.v2), T(862), "V2");
  GraRuta(p, kV3Ruta, gra(k_.v3), T(860), "V3");
  stapel(kEffektRuta, k_.effekt, QColor(255, 128, 0));
  stapel(kCentralRuta, k_.central, QColor(192, 0, 0));
  stapel(kV2Ruta, k_.v2, QColor(0, 192, 0));
  stapel(kV3Ruta, k_.v3, QColor(0, 0, 255));
}

// ---------------------------------------------------------------------------------------------
// Tab 3's sketch.

namespace {
constexpr QSizeF kSkissSida{540, 300};
}

SkissVy::SkissVy(const Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("Frame12");
  setMinimumSize(270, 150);
}

// Replaces which parts of the breathing system are drawn and repaints.
void SkissVy::SattDelar(const SkissDelar& d) {
  delar_ = d;
  update();
}

// Stores the levels; nivaer_ turns the boxes from white to their greys on the next paint.
void SkissVy::SattNivaer(const FarmGasKinetik& g) {
  g_ = g;
  nivaer_ = true;
  update();
}

void SkissVy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Filled before the page transform, so the margins outside the scaled page get the same colour.
  p.fillRect(rect(), QColor(246, 246, 242));
  Sida(size(), kSkissSida).Anvand(p);
  QFont f = font();
  f.setPointSizeF(8.5);
  p.setFont(f);
  auto T = [this](int n) { return Q(s_.Text(n)); };
  // Before any levels arrive, every box is white.
  auto gra = [this](int g) { return nivaer_ ? g : 255; };
  const QPen slang(QColor(70, 110, 160), 5, Qt::SolidLine, Qt::RoundCap);
  const QPointF y(170, 70);  // the Y-connector at the mask or tube

  // Shape23: the bag's tube to the Y-connector, and Shape15x: the airway down to the lung.
  p.setPen(slang);
  p.drawLine(QPointF(60, 190), QPointF(60, 150));
  p.drawLine(QPointF(60, 150), y);
  p.drawLine(y, QPointF(y.x(), 125));
  // Frame17 with Shape13: the bag.
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(70, 70, 80));
  p.drawEllipse(QRectF(28, 190, 64, 86));
  p.setPen(Qt::black);
  p.drawText(QRectF(10, 278, 100, 18), Qt::AlignCenter, T(881));
  // Image2: the Y-connector.
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(200, 200, 210));
  p.drawEllipse(y, 9, 9);

  // Each part below is drawn only when its flag in delar_ is set.
  if (delar_.absorber) {  // the circle's absorber canister
    const QRectF burk(20, 40, 44, 72);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(235, 225, 255));
    p.drawRoundedRect(burk, 5, 5);
    p.setPen(QPen(QColor(150, 120, 200), 1));
    for (double yy = burk.top() + 10; yy < burk.bottom() - 4; yy += 10)
      for (double xx = burk.left() + 8; xx < burk.right() - 4; xx += 10) p.drawEllipse(QPointF(xx, yy), 2.5, 2.5);
  }
  if (delar_.inspSlang) {  // inspiratory limb
    p.setPen(QPen(QColor(210, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 52), QPointF(y.x() - 8, 52));
    p.drawLine(QPointF(y.x() - 8, 52), y);
  }
  if (delar_.expSlang) {  // expiratory limb
    p.setPen(QPen(QColor(60, 90, 210), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(y, QPointF(y.x() + 8, 28));
    p.drawLine(QPointF(y.x() + 8, 28), QPointF(42, 28));
    p.drawLine(QPointF(42, 28), QPointF(42, 40));
  }
  if (delar_.backventiler) {  // the one-way valves
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    for (const QPointF c : {QPointF(110, 52), QPointF(110, 28)}) {
      p.drawEllipse(c, 7, 7);
      p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    }
  }
  // A thick dark stroke with a thin light stroke on top gives the coaxial look. It is drawn over
  // the plain tube drawn at the start.
  if (delar_.bainSlang) {  // the Bain's coaxial tube
    p.setPen(QPen(QColor(70, 110, 160), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 150), y);
    p.setPen(QPen(QColor(230, 240, 255), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 150), y);
  }
  if (delar_.bainInlopp) {  // the Bain's fresh-gas inlet
    Pil(p, QPointF(20, 128), QPointF(54, 150));
  }

  // The lung, the heart and the circulation to the tissue groups and the brain.
  const QRectF lunga(130, 125, 80, 64), lv(250, 150, 36, 30), rv(250, 188, 36, 30);
  const QRectF hog(410, 26, 110, 54), muskel(410, 118, 110, 54), fett(410, 210, 110, 54), hjarna(262, 20, 84, 48);
  // Read once because the brain's grey sets both the connecting lines and the box border.
  const int gHjarna = gra(g_.hjarna);
  // The lung's blood goes to the left heart; the aorta branches to each tissue group and the
  // veins gather them back to the right heart.
  const double aorta = 372, halven = 392;
  p.setPen(QPen(QColor(200, 40, 40), 3));
  p.drawLine(QPointF(lunga.right(), lunga.top() + 20), QPointF(lv.left(), lv.center().y()));
  p.drawLine(QPointF(lv.right(), lv.center().y()), QPointF(aorta, lv.center().y()));
  p.drawLine(QPointF(aorta, hog.center().y() - 10), QPointF(aorta, fett.center().y() - 10));
  for (const QRectF& r : {hog, muskel, fett})
    p.drawLine(QPointF(aorta, r.center().y() - 10), QPointF(r.left(), r.center().y() - 10));
  p.setPen(QPen(QColor(40, 70, 200), 3));
  for (const QRectF& r : {hog, muskel, fett})
    p.drawLine(QPointF(r.left(), r.center().y() + 10), QPointF(halven, r.center().y() + 10));
  p.drawLine(QPointF(halven, hog.center().y() + 10), QPointF(halven, fett.center().y() + 10));
  p.drawLine(QPointF(halven, rv.center().y()), QPointF(rv.right(), rv.center().y()));
  p.drawLine(QPointF(rv.left(), rv.center().y()), QPointF(lunga.right(), lunga.bottom() - 14));
  // Line11..13: the brain hangs on the well-perfused group; they take the brain's grey.
  p.setPen(QPen(Gra(std::min(gHjarna, 220)), 3));
  p.drawLine(hjarna.right(), hjarna.center().y() - 10, hog.left(), hog.top() + 10);
  p.drawLine(hjarna.right(), hjarna.center().y(), hog.left(), hog.center().y());
  p.drawLine(hjarna.right(), hjarna.center().y() + 10, hog.left(), hog.bottom() - 10);
  // The boxes come after the vessels, so the vessel ends tuck under the box edges.
  GraRuta(p, lunga, gra(g_.lunga), T(882));
  p.setPen(QPen(QColor(120, 20, 20), 2));
  p.setBrush(QColor(220, 120, 120));
  p.drawRoundedRect(lv, 5, 5);
  p.drawRoundedRect(rv, 5, 5);
  p.setPen(Qt::black);
  p.drawText(lv, Qt::AlignCenter, "LV");
  p.drawText(rv, Qt::AlignCenter, "RV");
  GraRuta(p, hog, gra(g_.hogPerfusion), T(885));
  GraRuta(p, muskel, gra(g_.muskel), T(886));
  GraRuta(p, fett, gra(g_.fett), T(887));
  GraRuta(p, hjarna, gHjarna, T(884), {}, Gra(std::min(gHjarna, 220)));
}

// ---------------------------------------------------------------------------------------------

Farmakologi::Farmakologi(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  // -1 marks the window as open; closeEvent and the destructor set the flag back to 0.
  s_.gFarmakologiOppen = -1;
  // The three tab pages are built as arguments, before ByggFlikKropp runs, so kinetik_, skiss_,
  // the combos and the labels exist when the constructor continues.
  const FlikKropp k =
      ByggFlikKropp(this, "Farmakologi", T(850), {T(851), T(852), T(867)}, {ByggEffekter(), ByggKinetik(), ByggGas()});
  flikar_ = k.flikar;
  ramar_ = k.ramar;
  flikar_->setExpanding(true);
  setFixedSize(900, 500);
  // A tab change runs the click. The click signal on the already current tab runs it as well,
  // since setting the same index emits no change; a click on another tab is left to
  // currentChanged, so it runs only once.
  connect(flikar_, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
  connect(flikar_, &QTabBar::tabBarClicked, this, [this](int i) {
    if (i >= 0 && i == flikar_->currentIndex()) TabStrip1_Click();
  });
}

Farmakologi::~Farmakologi() { s_.gFarmakologiOppen = 0; }

// Closing is the unload: neither the refresh nor the machine reaches the window again.
void Farmakologi::closeEvent(QCloseEvent* e) {
  s_.gFarmakologiOppen = 0;
  QWidget::closeEvent(e);
}

QString Farmakologi::T(int n) const { return Q(s_.Text(n)); }

// Registers the label under its name; a second Box with the same name replaces the map entry.
QLabel* Farmakologi::Box(const QString& namn, const QString& start, int bredd) {
  QLabel* l = VardeRuta(namn, start, bredd);
  etiketter_[namn] = l;
  return l;
}

// Returns nullptr for a name that was never registered, so callers skip unknown labels.
QLabel* Farmakologi::Etikett(const QString& namn) const {
  auto it = etiketter_.find(namn);
  return it == etiketter_.end() ? nullptr : it->second;
}

QString Farmakologi::Text(const QString& namn) const {
  QLabel* l = Etikett(namn);
  return l ? l->text() : QString();
}

void Farmakologi::SattText(const QString& namn, const std::string& text) {
  if (QLabel* l = Etikett(namn)) l->setText(Q(text));
}

// Tabs are numbered from 1; with no current tab this gives 0.
int Farmakologi::Flik() const { return flikar_->currentIndex() + 1; }

// Tab numbers outside 1..3 are ignored. Re-selecting the current tab emits no currentChanged, so
// the click is called directly.
void Farmakologi::ValjFlik(int flik) {
  if (flik < 1 || flik > 3) return;
  if (flikar_->currentIndex() == flik - 1)
    TabStrip1_Click();
  else
    flikar_->setCurrentIndex(flik - 1);  // runs the tab strip's click
}

// Shows the chosen tab's frame; for tab 3 it also matches the sketch to the simulation's current
// breathing system.
void Farmakologi::TabStrip1_Click() {
  const int flik = Flik();
  if (flik < 1 || flik > 3) return;
  ramar_->setCurrentIndex(flik - 1);
  if (flik != 3) return;
  const auto delar = SkissFor(s_.RESPFlik);
  // When SkissFor has no parts for this system, skissFlik_ stays unchanged. The refresh's check
  // then retries on every tick.
  if (!delar) return;
  skissFlik_ = s_.RESPFlik;
  skiss_->SattDelar(*delar);
  // The fresh-gas box Text53 and its unit Label73 are shown only when the breathing system uses
  // them.
  const std::pair<const char*, bool> farskgas[] = {{"Text53", delar->farskgas}, {"Label73", delar->farskgasEnhet}};
  for (const auto& [n, synlig] : farskgas)
    if (QLabel* l = Etikett(n)) l->setVisible(synlig);
}

// ---------------------------------------------------------------------------------------------
// Tab 1: every drug's effect and every agent's MAC multiple, grouped as the menus group them.

QWidget* Farmakologi::ByggEffekter() {
  auto* ram = new QWidget;
  ram->setObjectName("Frame1");
  auto* v = new QVBoxLayout(ram);
  auto* kolumner = new QHBoxLayout;
  kolumner->setSpacing(18);
  // Group headers are numbered Rubrik1, Rubrik2 and so on, across all columns in order; a group
  // with text 0 gets no header.
  int rubrikNr = 1;
  for (const auto& kolumn : kFarmKolumner) {
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(6);
    int r = 0;
    for (const FarmRubrik& grupp : kolumn) {
      if (grupp.text != 0) {
        auto* rubrik = new QLabel(T(grupp.text));
        rubrik->setObjectName(QString("Rubrik%1").arg(rubrikNr++));
        rubrik->setStyleSheet("font-weight: bold; color: #1c2a44; padding-top: 4px;");
        g->addWidget(rubrik, r++, 0, 1, 2);
      }
      for (int lm : grupp.lm) {
        auto* namn = new QLabel(Q(RTrim(s_.gLMNamn[static_cast<std::size_t>(lm)])));
        // Drug panels and value boxes are numbered from 0, as lm − 1.
        namn->setObjectName(QString("Panel3D1_%1").arg(lm - 1));
        namn->setStyleSheet("background: #e4e8ee; border: 1px solid #b0b8c4; padding: 1px 4px;");
        g->addWidget(namn, r, 0);
        // The agent index is the drug's position in kGasLMNr; it is used only for the drugs
        // ArAnestesigas reports as gases.
        const int agent = static_cast<int>(std::find(kGasLMNr.begin(), kGasLMNr.end(), lm) - kGasLMNr.begin());
        // Gases get GasLabel_ names and other drugs Label1_ names. FarmakologiUtmatning looks them
        // up by these same names.
        const QString etikett = ArAnestesigas(lm) ? QString("GasLabel_%1").arg(agent) : QString("Label1_%1").arg(lm - 1);
        // Gas boxes start empty; other drugs start at "0 %".
        QLabel* e = Box(etikett, ArAnestesigas(lm) ? QString() : QString("0 %"), 78);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(e, r, 1);
        ++r;
      }
    }
    // A stretch row after the last entry keeps each column's rows packed at the top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(0, 1);
    kolumner->addLayout(g, 1);
  }
  v->addLayout(kolumner, 1);
  QLabel* not_ = Rubrik(T(853), "Label10");
  v->addWidget(not_);
  return ram;
}

// ---------------------------------------------------------------------------------------------
// Tab 2: one drug's compartments.

QWidget* Farmakologi::ByggKinetik() {
  auto* ram = new QWidget;
  ram->setObjectName("Frame2");
  auto* g = new QGridLayout(ram);
  auto* namn = Box("SSPanel7", {}, 260);
  namn->setStyleSheet("font-size: 11pt;");
  g->addWidget(namn, 0, 0, 1, 2, Qt::AlignHCenter);
  kinetik_ = new KinetikVy(s_);
  g->addWidget(kinetik_, 1, 0, 1, 2);
  // The effect label is handed to the view, which reparents it and keeps it beside the effect
  // site's bar.
  QLabel* effekt = Box("EffektLabel1", "0 %", 60);
  effekt->setToolTip(T(861));
  kinetik_->SattEffektEtikett(effekt);
  // combo1_ stays hidden and lists drugs in table order, so index i is drug i + 1. The visible
  // combo2_ lists them sorted, and a choice there is mapped back through the name to combo1_.
  combo1_ = new QComboBox;
  combo1_->setObjectName("Combo1");
  combo1_->hide();
  combo2_ = new QComboBox;
  combo2_->setObjectName("Combo2");
  combo2_->setMinimumWidth(260);
  // Every name, with its trailing blanks, as the drug-name table holds it.
  for (int i = 1; i <= kAntalLM; ++i) combo1_->addItem(Q(s_.gLMNamn[static_cast<std::size_t>(i)]));
  // combo2LM_ holds the drug numbers in the order combo2_ shows them.
  combo2LM_ = SorteradLista(s_.gLMNamn);
  for (int lm : combo2LM_) combo2_->addItem(Q(s_.gLMNamn[static_cast<std::size_t>(lm)]));
  combo1_->setCurrentIndex(-1);
  combo2_->setCurrentIndex(-1);
  connect(combo1_, &QComboBox::activated, this, &Farmakologi::Combo1_Click);
  connect(combo2_, &QComboBox::activated, this, &Farmakologi::Combo2_Click);
  // Both combos share one grid cell; only combo2_ is visible.
  g->addWidget(combo1_, 2, 1, Qt::AlignRight);
  g->addWidget(combo2_, 2, 1, Qt::AlignRight);
  g->setRowStretch(1, 1);
  return ram;
}

// Index i selects drug i + 1, for example index 0 gives drug 1. The hidden combo is kept in step,
// the name box shows the trimmed name, and tab 2's refresh reads valtLM_.
void Farmakologi::Combo1_Click(int index) {
  if (index < 0 || index >= kAntalLM) return;
  if (combo1_->currentIndex() != index) combo1_->setCurrentIndex(index);
  valtLM_ = index + 1;
  SattText("SSPanel7", RTrim(s_.gLMNamn[static_cast<std::size_t>(valtLM_)]));
}

void Farmakologi::Combo2_Click(int index) {
  if (index < 0 || index >= combo2_->count()) return;
  if (combo2_->currentIndex() != index) combo2_->setCurrentIndex(index);
  // The hidden list is searched by the visible text; with two equal names the last one wins.
  const int lm = LMForNamn(s_.gLMNamn, combo2_->itemText(index).toStdString());
  // A name not found in the table selects nothing.
  if (lm > 0) Combo1_Click(lm - 1);
}

// ---------------------------------------------------------------------------------------------
// Tab 3: one agent from the breathing system to the brain.

QWidget* Farmakologi::ByggGas() {
  auto* ram = new QWidget;
  ram->setObjectName("Frame3");
  auto* g = new QGridLayout(ram);
  skiss_ = new SkissVy(s_);
  g->addWidget(skiss_, 0, 0, 2, 1);

  // One row per value: a right-aligned caption, a value box starting at "---", and its unit.
  auto rad = [this](QGridLayout* l, int r, QLabel* rubrik, const char* box, const QString& enhet) {
    rubrik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(rubrik, r, 0);
    l->addWidget(Box(box, "---", 70), r, 1);
    auto* e = new QLabel(enhet);
    e->setProperty("roll", "not");
    l->addWidget(e, r, 2);
  };
  auto* effekt = new QGroupBox(T(888));
  effekt->setObjectName("Frame4");
  auto* ge = new QGridLayout(effekt);
  rad(ge, 0, Rubrik("MAC", "lblCalc_6"), "Text1", "%");
  rad(ge, 1, Rubrik(T(889), "lblCalc_7"), "Text2", "%");
  rad(ge, 2, Rubrik(T(890), "lblCalc_8"), "Text3", "MAC");
  auto* beraknat = new QGroupBox(T(891));
  beraknat->setObjectName("Frame15");
  auto* gb = new QGridLayout(beraknat);
  const std::pair<int, const char*> varden[] = {{892, "Text24"}, {893, "Text47"}, {894, "Text48"},
                                                {895, "Text49"}, {896, "Text50"}, {897, "Text51"}};
  int r = 0;
  for (const auto& [text, box] : varden) {
    rad(gb, r, Rubrik(T(text), QString("lblCalc_%1").arg(r)), box, "%");
    ++r;
  }
  auto* hoger = new QVBoxLayout;
  anestesigas_ = new QComboBox;
  anestesigas_->setObjectName("Anestesigas");
  // Combo index + 1 is the agent number that tab 3's refresh passes to FarmakologiGasKinetik.
  for (int n : {1747, 1748, 1749, 1750, 1746}) anestesigas_->addItem(T(n));
  anestesigas_->setCurrentIndex(-1);
  connect(anestesigas_, &QComboBox::activated, this, &Farmakologi::ValjGas);
  hoger->addWidget(anestesigas_);
  hoger->addWidget(effekt);
  hoger->addWidget(beraknat);
  hoger->addStretch(1);
  g->addLayout(hoger, 0, 1, 2, 1);

  // Rebreathing and fresh gas under the sketch.
  auto* gas = new QHBoxLayout;
  gas->addWidget(Rubrik(T(880), "Label52"));
  gas->addWidget(Box("Text54", "---", 50));
  gas->addWidget(new QLabel("%"));
  gas->addSpacing(24);
  gas->addWidget(Rubrik(T(883), "Label122"));
  gas->addWidget(Box("Text53", "4.0", 50));
  auto* lpm = new QLabel("l/min");
  lpm->setObjectName("Label73");
  // Registered by hand and not through Box, so TabStrip1_Click can find it to show or hide it.
  etiketter_["Label73"] = lpm;
  gas->addWidget(lpm);
  gas->addStretch(1);
  g->addLayout(gas, 2, 0);
  g->setColumnStretch(0, 1);
  g->setRowStretch(0, 1);
  // The sketch's design state, until tab 3 is first chosen.
  skiss_->SattDelar(SkissDelar{});
  return ram;
}

// Only keeps the selection in step; the values appear at the next refresh of tab 3.
void Farmakologi::ValjGas(int index) {
  if (index < 0 || index >= kAntalGaser) return;
  if (anestesigas_->currentIndex() != index) anestesigas_->setCurrentIndex(index);
}

// ---------------------------------------------------------------------------------------------
// The once-a-second refresh of the tab on show.

void Farmakologi::FarmakologiUtmatning() {
  // The decimal character used by every formatting call below.
  const char dec = DecimalTecken();
  // The machine may have changed its breathing system without telling this window.
  if (Flik() == 3 && skissFlik_ != s_.RESPFlik) TabStrip1_Click();
  switch (Flik()) {
    case 1: {
      const FarmEffekter t = FarmakologiEffekter(s_, dec);
      for (int i = 1; i <= kAntalLM; ++i) {
        // Gases have no Label1_ box; their values come from t.gas below.
        if (ArAnestesigas(i)) continue;
        if (QLabel* l = Etikett(QString("Label1_%1").arg(i - 1))) {
          l->setText(Q(t.effekt[static_cast<std::size_t>(i)]));
          SattFarg(l, t.effektFarg[static_cast<std::size_t>(i)]);
        }
      }
      for (std::size_t k = 1; k <= kAntalGaser; ++k) {
        QLabel* l = Etikett(QString("GasLabel_%1").arg(k));
        if (!l) continue;
        // The text changes only when the engine supplies one, but the colour is always set.
        if (t.gas[k]) l->setText(Q(*t.gas[k]));
        SattFarg(l, t.gasFarg[k]);
      }
      SattText("Text54", t.aterandning);
      break;
    }
    case 2: {
      // Nothing is drawn until a drug has been chosen.
      if (valtLM_ == 0) break;
      const FarmKinetik t = FarmakologiKinetik(s_, valtLM_, dec);
      kinetik_->Satt(t);
      SattText("EffektLabel1", t.effektProcent);
      break;
    }
    case 3: {
      const int agent = anestesigas_->currentIndex() + 1;
      // With no agent chosen the index is −1, so the agent number is 0 and the tab is left as it
      // is.
      if (agent < 1) break;
      const FarmGasKinetik t = FarmakologiGasKinetik(s_, agent, dec);
      SattText("Text24", t.alveolar);
      SattText("Text47", t.arteriell);
      SattText("Text48", t.vavnad1);
      SattText("Text49", t.vavnad2);
      SattText("Text50", t.vavnad3);
      SattText("Text51", t.venos);
      SattText("Text1", t.mac);
      SattText("Text2", t.hjarnNiva);
      // Text3 keeps its last text when the engine gives no brain-per-MAC value.
      if (t.hjarnaPerMac) SattText("Text3", *t.hjarnaPerMac);
      SattText("Text54", t.aterandning);
      SattText("Text53", t.farskgas);
      skiss_->SattNivaer(t);
      break;
    }
    default: break;
  }
}

}  // namespace qv
