#include "views/ansikte_fonster.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/twips.h"
#include "engine/simulation.h"
#include "views/bilder.h"

namespace qv {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The window is laid out in twips of its design but drawn half as large again as the other
// windows (10 twips a pixel, not 15): what it is read for is the pupils' width and the lids'
// opening, and at the design's own size a pupil is only a few pixels across.
constexpr double kAnsiktsSkala = 1.5;
constexpr double kTwipsPerPx = kTwipsPerPixel / kAnsiktsSkala;
constexpr double kBredd = 4440, kHojd = 2415;
// The face picture (left) and the depth column (right).
constexpr double kBildBredd = 2760;
constexpr double kKolumnX = 2840, kKolumnY = 60, kKolumnB = 1540;
// The eyes' click areas.
constexpr double kOgaTopp = 1620, kOgaBredd = 1095, kOgaHojd = 495;
constexpr double kOgaVanster[] = {60, 1560};

QLabel* Text(QWidget* f, const char* namn, const QString& text, double x, double y, const char* stil) {
  auto* l = new QLabel(text, f);
  l->setObjectName(namn);
  l->setStyleSheet(stil);
  l->adjustSize();
  l->move(static_cast<int>(x / kTwipsPerPx), static_cast<int>(y / kTwipsPerPx));
  return l;
}

}  // namespace

Ansikte::Ansikte(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("Ansikte");
  // Closing the face unloads it (deleted once its handler has returned).
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Q(s_.Text(656)));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(sizeHint());

  // The depth column: the scale's marks from awake at the top to deep at the bottom.
  const char* markStil = "color: #1a1a1a; font-size: 8pt; background: transparent;";
  Text(this, "Label4", Q(s_.Text(657)), kKolumnX + 60, kKolumnY + 20, "color: #1a1a1a; font-weight: bold; background: transparent;");
  const std::tuple<const char*, int, double> marken[] = {{"Label5", 658, 360},  {"Label1", 662, 615},
                                                         {"Label2", 663, 855},  {"Label7", 664, 1035},
                                                         {"Label8", 665, 1275}, {"Label6", 666, 1575}};
  for (const auto& [namn, nr, topp] : marken) {
    QLabel* l = Text(this, namn, Q(s_.Text(nr)), kKolumnX + 520, kKolumnY + topp - 60, markStil);
    if (nr == 665) l->hide();  // "Good" lies where the bar's top moves and is not shown
  }

  Text(this, "Label3", "  BIS: ", kKolumnX + 60, 1975, "color: #e0e0e0; font-weight: bold; background: transparent;");
  bis_ = Text(this, "Label9", "", kKolumnX + 700, 1940, "color: #80ff80; font-size: 15pt; font-weight: bold; background: transparent;");
  bis_->setFixedWidth(80);

  status_ = new QLabel(this);
  status_->setObjectName("StatusBar1");
  status_->setStyleSheet("background: #e8e8e8; color: #202020; border-top: 1px solid #a0a0a0; padding-left: 4px;");
  status_->setGeometry(0, static_cast<int>(kHojd / kTwipsPerPx), width(), height() - static_cast<int>(kHojd / kTwipsPerPx));

  ogonTimer_.setInterval(5000);
  connect(&ogonTimer_, &QTimer::timeout, this, [this] { s_.gOgonkontroll = 0; });

  s_.gAnsikteOppen = -1;
  const std::string forsta = s_.gPatientNr == 14 ? "Ansikte14_1.gif" : "AnsikteVit1.gif";
  LaddaBild(forsta);
  s_.AnsiktsBildNamn = forsta;
  visning_.pupillerSynliga = false;
  visning_.hud = {200, 120, 120};
  visning_.stapelTopp = 450;
  visning_.stapelHojd = 1295;
  visning_.stapelFarg = {0, 220, 0};
}

Ansikte::~Ansikte() { s_.gAnsikteOppen = 0; }

QSize Ansikte::sizeHint() const { return QSize(static_cast<int>(kBredd / kTwipsPerPx), static_cast<int>(kHojd / kTwipsPerPx) + 22); }

QRectF Ansikte::Twips(double x, double y, double b, double h) const {
  return QRectF(x / kTwipsPerPx, y / kTwipsPerPx, b / kTwipsPerPx, h / kTwipsPerPx);
}

QRect Ansikte::Ogonen() const {
  QRectF ut;
  for (double vanster : kOgaVanster) ut |= Twips(vanster, kOgaTopp, kOgaBredd, kOgaHojd);
  return ut.toAlignedRect();
}

void Ansikte::LaddaBild(const std::string& namn) {
  bildNamn_ = namn;
  bild_ = AnsiktsBild(namn, Twips(0, 0, kBildBredd, kHojd).size().toSize(), devicePixelRatioF());
  update();
}

void Ansikte::OgonKontroll() {
  s_.gOgonkontroll = -1;
  // Each click gives a full five seconds to look.
  ogonTimer_.start();
}

void Ansikte::SattStatus(const QString& text) { status_->setText(text); }
QString Ansikte::Status() const { return status_->text(); }

void Ansikte::Refresh() {
  const AnsiktsVisning forra = visning_;
  visning_ = AnsikteUtmatning(s_);
  if (visning_.nyBild) LaddaBild(visning_.bildNamn);
  bis_->setText(Q(visning_.bis));
  SattStatus(Q(visning_.status));
  // The index and the status are labels that repaint themselves. Of the picture, the refresh
  // repaints only what changed: most seconds nothing or the pupils alone.
  const AnsiktsVisning& v = visning_;
  if (v.hud != forra.hud || v.stapelTopp != forra.stapelTopp || v.stapelHojd != forra.stapelHojd ||
      v.stapelFarg != forra.stapelFarg) {
    update();
  } else if (v.pupillerSynliga != forra.pupillerSynliga || v.pupillBredd != forra.pupillBredd ||
             v.vansterLeft != forra.vansterLeft || v.hogerLeft != forra.hogerLeft) {
    QRectF yta;
    for (const AnsiktsVisning* a : {&forra, &v})
      for (double vanster : {a->vansterLeft, a->hogerLeft}) yta |= Twips(vanster, 1570, a->pupillBredd, 585);
    update(yta.toAlignedRect().adjusted(-2, -2, 2, 2));
  }
}

void Ansikte::mousePressEvent(QMouseEvent* e) {
  for (double vanster : kOgaVanster) {
    if (Twips(vanster, kOgaTopp, kOgaBredd, kOgaHojd).contains(e->position())) {
      OgonKontroll();
      return;
    }
  }
  QWidget::mousePressEvent(e);
}

void Ansikte::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(212, 208, 200));
  if (bild_.devicePixelRatio() != devicePixelRatioF()) LaddaBild(bildNamn_);
  p.drawPixmap(QPointF(0, 0), bild_);

  // The skin-colour patch: the inner rim of both lower lids, where pallor and cyanosis show.
  const Rgb h = visning_.hud;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(h.r, h.g, h.b));
  for (double cx : {620.0, 2120.0}) {
    QPainterPath kant;
    kant.moveTo((cx - 380) / kTwipsPerPx, 1990 / kTwipsPerPx);
    kant.cubicTo((cx - 150) / kTwipsPerPx, 2120 / kTwipsPerPx, (cx + 150) / kTwipsPerPx, 2120 / kTwipsPerPx,
                 (cx + 400) / kTwipsPerPx, 1970 / kTwipsPerPx);
    kant.cubicTo((cx + 150) / kTwipsPerPx, 2070 / kTwipsPerPx, (cx - 150) / kTwipsPerPx, 2075 / kTwipsPerPx,
                 (cx - 380) / kTwipsPerPx, 1990 / kTwipsPerPx);
    p.drawPath(kant);
  }

  // The pupils (a circle as wide as its shape, at the shape's centre).
  if (visning_.pupillerSynliga) {
    p.setBrush(QColor(8, 8, 8));
    for (double vanster : {visning_.vansterLeft, visning_.hogerLeft}) {
      const QRectF r = Twips(vanster, 1570, visning_.pupillBredd, 585);
      const double d = std::min(r.width(), r.height());
      p.drawEllipse(r.center(), d / 2, d / 2);
    }
  }

  // The depth column and its scale background.
  p.setBrush(QColor(190, 196, 204));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.drawRoundedRect(Twips(kKolumnX, kKolumnY, kKolumnB, 1830), 4, 4);
  QLinearGradient skala(Twips(0, kKolumnY + 300, 1, 1).topLeft(), Twips(0, kKolumnY + 1745, 1, 1).topLeft());
  skala.setColorAt(0, QColor(200, 235, 200));
  skala.setColorAt(1, QColor(170, 180, 225));
  p.setBrush(skala);
  p.setPen(Qt::NoPen);
  p.drawRect(Twips(kKolumnX + 60, kKolumnY + 300, kKolumnB - 120, 1450));
  // The depth bar: its bottom stays put while its top falls with the depth.
  const Rgb f = visning_.stapelFarg;
  p.setBrush(QColor(f.r, f.g, f.b));
  p.setPen(QPen(QColor(48, 48, 48), 1));
  p.drawRect(Twips(kKolumnX + 100, kKolumnY + visning_.stapelTopp, 360, visning_.stapelHojd));
  p.setPen(Qt::NoPen);
  // BIS panel.
  p.setBrush(QColor(30, 34, 38));
  p.drawRoundedRect(Twips(kKolumnX, 1930, kKolumnB, 440), 4, 4);
}

}  // namespace qv
