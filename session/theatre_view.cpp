#include "session/theatre_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QToolButton>

#include <cmath>
#include <functional>

#include "common/twips.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "session/picture.h"
#include "session/road_style.h"
#include "views/logic/vagen.h"

namespace qv {

using vag::Q;

namespace {

QColor FranBGR(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
QRect T(int x, int y, int b, int h) { return {Px(x), Px(y), Px(b), Px(h)}; }

const QColor kGra(0xE0, 0xE0, 0xE0);
constexpr int kDroppX = 1000, kDroppY = 1160, kDroppSteg = 560, kDroppBredd = 500;

// A table-position button's symbol: the table top tilted as the button sets it.
QIcon Bordsikon(int lutning) {
  QPixmap pm(34, 18);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 8 + lutning), QPointF(30, 8 - lutning));
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
  p.drawLine(QPointF(17, 9), QPointF(17, 16));
  p.drawLine(QPointF(11, 16), QPointF(23, 16));
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.drawEllipse(QPointF(6, 5 + lutning), 2.5, 2.5);  // the head
  return QIcon(pm);
}

// The place on the pole where a drip's full bag hangs: a bag of less than a litre is drawn
// shorter, and the rest of its place still opens the drip, so a click where the bag was (or
// where a litre would hang) is never lost. It paints nothing: the theatre shows through.
class DroppPlats : public QWidget {
 public:
  DroppPlats(QWidget* parent, std::function<void()> klick) : QWidget(parent), klick_(std::move(klick)) {
    setCursor(Qt::PointingHandCursor);
  }
  Nivabild* pase = nullptr;  // the bag hanging here; its tooltip is this place's too

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (klick_) klick_();
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip && pase) {
      if (pase->foreTips) pase->foreTips();
      setToolTip(pase->toolTip());
    }
    return QWidget::event(e);
  }

 private:
  std::function<void()> klick_;
};

}  // namespace

// ---- level pictures ----

Nivabild::Nivabild(QColor bakgrund, QColor fyllning, bool franToppen, QWidget* parent)
    : QWidget(parent), bakgrund_(bakgrund), fyllning_(fyllning), franToppen_(franToppen) {
  setCursor(Qt::PointingHandCursor);
  // Its painting covers every pixel, edge included: a new level repaints the picture alone,
  // not the theatre behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Nivabild::SattNiva(double andel) {
  andel = std::clamp(std::isfinite(andel) ? andel : 0.0, 0.0, 1.0);
  if (andel == andel_) return;
  andel_ = andel;
  update();
}

void Nivabild::SattBakgrund(QColor c) {
  if (c == bakgrund_) return;
  bakgrund_ = c;
  update();
}

void Nivabild::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect().adjusted(1, 1, -1, -1);
  p.fillRect(r, bakgrund_);
  const int h = static_cast<int>(std::lround(r.height() * andel_));
  if (h > 0) {
    if (franToppen_) {
      p.fillRect(QRect(r.left(), r.top(), r.width(), h), fyllning_);
    } else {
      p.fillRect(QRect(r.left(), r.bottom() - h + 1, r.width(), h), fyllning_);
    }
  }
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Nivabild::mousePressEvent(QMouseEvent*) {
  if (klick) klick();
}

bool Nivabild::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && foreTips) foreTips();
  return QWidget::event(e);
}

// ---- seconds dial ----

Sekundvisare::Sekundvisare(QWidget* parent) : QWidget(parent) {
  // The corners outside the dial are the window's colour, filled by the dial itself, so that the
  // hand moving every simulated second repaints the dial alone and not the panel and the
  // theatre under it.
  setAutoFillBackground(true);
}

void Sekundvisare::SattVarde(int v) {
  if (v == varde_) return;
  varde_ = v;
  update();
}

void Sekundvisare::paintEvent(QPaintEvent*) {
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const QPointF c = r.center();
  const double rad = r.width() / 2;
  // The hand moves every simulated second; the smoothed circle and marks under it, and the
  // hub over it, are drawn once into pictures of the dial's size.
  const qreal dpr = devicePixelRatioF();
  const QColor rod(0xC0, 0x10, 0x10);
  if (tavla_.size() != size() * dpr || tavla_.devicePixelRatio() != dpr) {
    auto bild = [&](auto rita) {
      QPixmap b(size() * dpr);
      b.setDevicePixelRatio(dpr);
      b.fill(Qt::transparent);
      QPainter t(&b);
      t.setRenderHint(QPainter::Antialiasing);
      rita(t);
      return b;
    };
    tavla_ = bild([&](QPainter& t) {
      t.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
      t.setBrush(QColor(0xFA, 0xFA, 0xF2));
      t.drawEllipse(r);
      for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        t.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * rad * 0.78, c + QPointF(std::sin(a), -std::cos(a)) * rad);
      }
    });
    nav_ = bild([&](QPainter& t) {
      t.setPen(QPen(rod, 1.6));
      t.setBrush(rod);
      t.drawEllipse(c, 1.8, 1.8);
    });
  }
  QPainter p(this);
  p.drawPixmap(0, 0, tavla_);
  p.setRenderHint(QPainter::Antialiasing);
  // The value runs a quarter turn ahead: 15 points straight up at second 0. The hand's inner
  // end lies under the hub; its outer end is flat, which at this width looks as a round one.
  const double a = (varde_ - 15) * M_PI / 30;
  p.setPen(QPen(rod, 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * rad * 0.85);
  p.drawPixmap(0, 0, nav_);
}

// ---- the view ----

QLabel* PatientVy::Bild(const char* namn, const QRect& r, const QString& tips) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromLatin1(namn));
  l->setGeometry(r);
  l->setScaledContents(true);
  if (!tips.isEmpty()) l->setToolTip(tips);
  return l;
}

PatientVy::PatientVy(Simulation& s, QString dataDir, QWidget* parent) : QWidget(parent), s_(s), dir_(std::move(dataDir)) {
  s_.gPatientOppen = -1;
  setObjectName("Patient");
  setWindowTitle(Q(s.Text(1500)));
  setFixedSize(Px(4440), Px(4770));
  setAttribute(Qt::WA_OpaquePaintEvent);

  // Time and phase.
  auto* tid = vag::Panel(this, "Panel3D1", Q(s.Text(1501)));
  tid->setGeometry(T(60, 60, 1800, 720));
  tid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  tid->setIndent(4);
  tid->setFont(vag::Typsnitt("Arial", 7, false));
  etikett53_ = new QLabel("00:00", tid);
  etikett53_->setObjectName("Etikett53");
  etikett53_->setGeometry(T(60, 260, 1140, 390));
  etikett53_->setAlignment(Qt::AlignCenter);
  etikett53_->setFont(vag::Typsnitt("Arial", 12, true));
  // The clock changes every simulated second (ten times a second at the highest speed). It
  // and its panel fill their own background (the window's colour, as under them), the clock
  // lies below the panel's title and keeps its size: a new time repaints the clock alone, not
  // the panel or the theatre under it, and asks for no new layout.
  tid->setAutoFillBackground(true);
  etikett53_->setAutoFillBackground(true);
  etikett53_->setFixedSize(etikett53_->size());
  gauge1_ = new Sekundvisare(tid);
  gauge1_->setObjectName("Gauge1");
  gauge1_->setGeometry(T(1230, 150, 495, 495));
  auto* fas = vag::Panel(this, "SSPanel2", Q(s.Text(1503)));
  fas->setGeometry(T(1920, 60, 2460, 720));
  fas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  fas->setIndent(4);
  fas->setFont(vag::Typsnitt("Arial", 7, false));
  label6_ = new QLabel(Q(s.Text(kFasForberedelse)), fas);
  label6_->setObjectName("Label6");
  label6_->setGeometry(T(60, 230, 2340, 420));
  label6_->setAlignment(Qt::AlignCenter);
  label6_->setFont(vag::Typsnitt("Arial", 12, true));

  // The machine at the head end, the surgeon, the patient on the table.
  image3_ = Bild("Image3", T(60, 1560, 860, 2300), "Anaesthetic machine");
  image3_->setPixmap(LaddaBild(dir_, "OpApparat.svg", image3_->size() * 2));
  image3_->setCursor(Qt::PointingHandCursor);
  image2_ = Bild("Image2", T(3330, 960, 1000, 1500), "The surgeon is preparing himself");
  image2_->setPixmap(LaddaBild(dir_, "PREOP.WMF", image2_->size() * 2));
  image2_->setCursor(Qt::PointingHandCursor);
  image1_ = Bild("Image1", T(3120, 1280, 1200, 1765));
  image1_->setPixmap(LaddaBild(dir_, "KIRURG.WMF", image1_->size() * 2));
  image1_->setCursor(Qt::PointingHandCursor);
  image1_->hide();
  const char* patientNamn[] = {"PatientNeutral", "PatientNed", "PatientUpp"};
  for (std::size_t i = 0; i < 3; ++i) {
    patient_[i] = Bild(patientNamn[i], T(900, 2300, 2940, 1100));
    patient_[i]->setVisible(i == 0);
  }
  LaddaPatientbilder();

  // The drips on their pole.
  for (int i = 1; i <= 4; ++i) {
    const auto u = static_cast<std::size_t>(i);
    // Made first, so the bag itself lies over it.
    auto* plats = new DroppPlats(this, [this, i] { Klicka(QString("Dropp%1").arg(i)); });
    plats->setObjectName(QString("DroppPlats%1").arg(i));
    plats->setGeometry(T(kDroppX + (i - 1) * kDroppSteg, kDroppY, kDroppBredd, 1250));
    auto* d = new Nivabild(kGra, palette().color(QPalette::Button), true, this);
    plats->pase = d;
    d->setObjectName(QString("Dropp%1").arg(i));
    d->setGeometry(T(kDroppX + (i - 1) * kDroppSteg, kDroppY, kDroppBredd, 1250));
    d->setToolTip(QString("Infusion %1").arg(i));
    d->klick = [this, i] {
      s_.gDroppNr = static_cast<int16_t>(i);
      if (oppnaDropp) oppnaDropp();
    };
    d->foreTips = [this, d, i] {
      if (const auto t = DroppTips(s_, i)) d->setToolTip(Q(*t));
    };
    dropp_[u] = d;
    auto* l = new QLabel(QString("Infusion %1").arg(i), this);
    l->setObjectName(QString("Label%1").arg(i));
    l->setGeometry(T(kDroppX - 30 + (i - 1) * kDroppSteg, 930, kDroppSteg, 210));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(vag::Typsnitt("Arial", 5.5, false));
    droppEtikett_[u] = l;
  }

  // Suction, urine flow and urinary bag.
  picture3_ = new Nivabild(kGra, FranBGR(0x000080), false, this);
  picture3_->setObjectName("Picture3");
  picture3_->setToolTip("Suction");
  picture3_->setGeometry(T(3780, 3060, 550, 840));
  picture3_->klick = [this] { Klicka("Picture3"); };
  picture8_ = new Nivabild(kGra, FranBGR(0x0080FFFF), false, this);
  picture8_->setObjectName("Picture8");
  picture8_->setToolTip("Urine");
  picture8_->setGeometry(T(2160, 3480, 225, 420));
  picture8_->klick = [this] { Klicka("Picture8"); };
  picture9_ = new Nivabild(kGra, FranBGR(0x0000FFFF), false, this);
  picture9_->setObjectName("Picture9");
  picture9_->setToolTip("Urinary bag");
  picture9_->setGeometry(T(2550, 3480, 405, 420));
  picture9_->klick = [this] { Klicka("Picture9"); };
  picture8_->hide();
  picture9_->hide();

  // Drapes and light over the table while surgery goes on; clicks pass through it.
  image4_ = Bild("Image4", T(780, 840, 3600, 3100));
  image4_->setPixmap(LaddaBild(dir_, "OpLjus.svg", image4_->size() * 2));
  image4_->setAttribute(Qt::WA_TransparentForMouseEvents);
  image4_->hide();
  image2_->raise();

  // The table buttons and the breathing marker.
  auto* bord = vag::Panel(this, "Panel3D4", {});
  bord->setGeometry(T(60, 4020, 2700, 690));
  auto* grupp = new QButtonGroup(this);
  const char* tips[] = {"Normal position", "Head down", "Head up"};
  const int lutning[] = {0, -4, 4};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(bord);
    b->setObjectName(QString("GroupPush3D%1").arg(i + 1));
    b->setCheckable(true);
    b->setToolTip(QString::fromLatin1(tips[i]));
    b->setIcon(Bordsikon(lutning[i]));
    b->setIconSize(QSize(34, 18));
    b->setGeometry(T(60 + i * 870, 60, 840, 570));
    grupp->addButton(b, i + 1);
    lage_[static_cast<std::size_t>(i)] = b;
    connect(b, &QToolButton::clicked, this, [this, i] { SattLage(i + 1); });
  }
  lage_[0]->setChecked(true);
  auto* balg = vag::Panel(this, "SSPanel1", {}, true);
  balg->setGeometry(T(3960, 4020, 360, 690));
  balg->setToolTip(Q(s.Text(1600)));
  // The marker moves with every breath phase: the panel fills its own background, so the move
  // repaints the panel alone, not the theatre under it.
  balg->setAutoFillBackground(true);
  shape4_ = new QWidget(balg);
  shape4_->setObjectName("Shape4");
  shape4_->setAutoFillBackground(true);
  QPalette pal = shape4_->palette();
  pal.setColor(QPalette::Window, FranBGR(0x404040));
  shape4_->setPalette(pal);
  shape4_->setGeometry(T(45, 30, 255, 615));

  for (QLabel* l : {image1_, image2_, image3_}) l->installEventFilter(this);
  Refresh();
  VisaKlocka();
}

PatientVy::~PatientVy() { s_.gPatientOppen = 0; }

void PatientVy::AnslutMotor(EngineHost& host) {
  connect(&host, &EngineHost::Stepped, this, &PatientVy::VisaKlocka);
  connect(&host, &EngineHost::BreathPhaseDone, this, &PatientVy::VisaAndning);
}

void PatientVy::LaddaPatientbilder() {
  patientBild_ = Q(s_.PatientBild);
  const char* andelse[] = {".wmf", "N.wmf", "U.wmf"};
  for (std::size_t i = 0; i < 3; ++i)
    patient_[i]->setPixmap(LaddaBild(dir_, patientBild_ + andelse[i], patient_[i]->size() * 2));
}

void PatientVy::VisaKlocka() {
  etikett53_->setText(Q(s_.KlockTextVy));
  gauge1_->SattVarde(s_.OpSalGauge1);
}

void PatientVy::VisaAndning() {
  shape4_->move(shape4_->x(), Px(30) + Px(std::clamp<int>(s_.PatientBalgTopp, 0, 600)));
}

void PatientVy::SattLage(int knapp) {
  s_.gLage = knapp == 2 ? 4.0f : knapp == 3 ? -4.0f : 0.0f;
  Refresh();
}

void PatientVy::Refresh() {
  // What the engine and the dialogs keep for the view.
  VisaKlocka();
  VisaAndning();
  label6_->setText(Q(s_.Text(s_.PatientFasTextNr)));
  image1_->setVisible(s_.PatientKirurgSynlig != 0);
  image2_->setVisible(s_.PatientKirurgForberedSynlig != 0);
  image4_->setVisible(s_.PatientImage4Synlig != 0);
  if (Q(s_.PatientBild) != patientBild_) LaddaPatientbilder();
  const std::size_t lage = s_.gLage > 0.0f ? 1 : s_.gLage < 0.0f ? 2 : 0;
  for (std::size_t i = 0; i < 3; ++i) {
    patient_[i]->setVisible(i == lage);
    if (i == lage && !lage_[i]->isChecked()) lage_[i]->setChecked(true);
  }
  const bool kad = s_.gKADInlagd != 0;
  if (picture8_->isVisible() != kad) {
    picture8_->setVisible(kad);
    picture9_->setVisible(kad);
    update();  // the catheter tubing
  }

  // PatientUtmatning: the three levels and the part of each bag that has run in.
  const OpSalFyllnad f = PatientUtmatning(s_);
  picture8_->SattNiva(f.urinflode);
  picture9_->SattNiva(f.urinpase);
  picture3_->SattNiva(f.sug);
  for (int i = 1; i <= 4; ++i) {
    const auto u = static_cast<std::size_t>(i);
    DroppVy& v = s_.PatientDropp[u];
    if (f.tack[u] >= 0) v.tackHojd = static_cast<int>(std::lround(f.tack[u]));
    Nivabild* d = dropp_[u];
    const int hojd = std::clamp(v.hojd, 250, 1250);
    if (d->height() != Px(hojd)) d->resize(d->width(), Px(hojd));
    d->SattBakgrund(FranBGR(v.farg));
    d->SattNiva(v.skalHojd > 0 ? static_cast<double>(v.tackHojd) / v.skalHojd : 0.0);
    const QString namn = v.caption.empty() ? QString("Infusion %1").arg(i) : Q(v.caption);
    // A long fluid name is shortened over its narrow bag; the whole name is in the tooltip.
    const QString text = droppEtikett_[u]->fontMetrics().elidedText(namn, Qt::ElideRight, droppEtikett_[u]->width());
    if (droppEtikett_[u]->text() != text) droppEtikett_[u]->setText(text);
    droppEtikett_[u]->setToolTip(namn);
  }
}

void PatientVy::Klicka(const QString& namn) {
  OpSalMeddelande m;
  if (namn == "Image1" || namn == "Image2") {
    m = KirurgMeddelande(s_);
  } else if (namn == "Picture3") {
    m = BlodningMeddelande(s_);
  } else if (namn == "Picture8") {
    m = UrinflodeMeddelande(s_);
  } else if (namn == "Picture9") {
    m = UrinpaseMeddelande(s_);
  } else if (namn == "Image3") {
    if (oppnaApparat) oppnaApparat();
    return;
  } else if (namn.startsWith("Dropp")) {
    const int i = namn.mid(5).toInt();
    if (i >= 1 && i <= 4 && dropp_[static_cast<std::size_t>(i)]->klick) dropp_[static_cast<std::size_t>(i)]->klick();
    return;
  } else {
    return;
  }
  if (meddela) meddela(Q(m.titel), Q(m.text), Q(m.bild));
}

bool PatientVy::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && (o == image1_ || o == image2_ || o == image3_)) {
    Klicka(o->objectName());
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void PatientVy::Aterstall() {
  s_.PatientFasTextNr = kFasForberedelse;
  s_.gLage = 0.0f;
  s_.PatientKirurgSynlig = 0;
  s_.PatientImage4Synlig = 0;
  s_.PatientKirurgForberedSynlig = -1;
  for (int i = 1; i <= 4; ++i) {
    DroppVy& v = s_.PatientDropp[static_cast<std::size_t>(i)];
    v = DroppVy{};
    v.caption = "Infusion " + std::to_string(i);
  }
  Refresh();
}

void PatientVy::Avsluta() {
  avslutas_ = true;
  if (auto* ram = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    ram->close();
    ram->deleteLater();
  } else {
    close();
    deleteLater();
  }
}

void PatientVy::closeEvent(QCloseEvent* e) {
  if (avslutas_) {
    e->accept();
    return;
  }
  // The trainee's close only hides the theatre; the clock on it keeps running.
  QWidget* ram = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  ram->hide();
  e->ignore();
}

void PatientVy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Wall, floor and the drip pole.
  p.fillRect(rect(), palette().color(QPalette::Window));
  const QRect scen = T(60, 840, 4320, 3120);
  p.fillRect(scen, QColor(0xCF, 0xE3, 0xDD));
  p.fillRect(QRect(scen.left(), Px(3300), scen.width(), scen.bottom() - Px(3300)), QColor(0x9D, 0xB1, 0xB8));
  p.setPen(QPen(QColor(0x80, 0x88, 0x8C), 1));
  p.drawRect(scen.adjusted(0, 0, -1, -1));
  p.setPen(QPen(QColor(0x70, 0x78, 0x7C), 2));
  p.drawLine(Px(kDroppX - 60), Px(kDroppY - 30), Px(kDroppX + 3 * kDroppSteg + kDroppBredd + 60), Px(kDroppY - 30));
  // The infusion lines run from each bag to the patient's arm.
  p.setPen(QPen(QColor(0x90, 0xA8, 0xC0), 1));
  for (int i = 1; i <= 4; ++i) {
    const QWidget* d = dropp_[static_cast<std::size_t>(i)];
    p.drawLine(QPointF(d->geometry().center().x(), d->geometry().bottom()), QPointF(Px(1730), Px(2900)));
  }
  // The urinary catheter's tubing, while the catheter is in.
  if (s_.gKADInlagd != 0) {
    p.setPen(QPen(QColor(0xE0, 0xC0, 0x00), 2));
    p.drawLine(QPointF(Px(2400), Px(2920)), QPointF(picture8_->geometry().center().x(), picture8_->y()));  // Line1
    p.drawLine(QPointF(picture8_->geometry().right(), picture8_->geometry().center().y()),
               QPointF(picture9_->x(), picture9_->geometry().center().y()));  // Line2
  }
}

}  // namespace qv
