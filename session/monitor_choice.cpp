/*
 * Builds the monitoring choice dialog: three option buttons, eleven check boxes split over two
 * panels, a picture panel, and the Continue, Cancel and help buttons. Choosing an option resets
 * boxes 7..11 from ExtraRutor and shows that option's picture; clicking box 7..11 shows that box's
 * picture instead, whether it was ticked or unticked. Continue reads the ticked extras, hides the
 * dialog and hands the option and extras to starta. An event filter on the dialog and on each
 * child catches Enter and F1, so they act the same whatever widget has focus.
 */
#include "session/monitor_choice.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/twips.h"
#include "engine/simulation.h"
#include "session/boxes.h"
#include "session/picture.h"
#include "session/road_style.h"

namespace qv {

using vag::Q;

namespace {
constexpr int kHjalpKontext = 3;
}

MonitorVal::MonitorVal(Simulation& s, QString dataDir, Rutor& rutor, std::function<void(int)> hjalp, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      s_(s), dir_(std::move(dataDir)), rutor_(rutor), hjalp_(std::move(hjalp)) {
  setObjectName("MonitorVal");
  setWindowTitle(Q(s.Text(1550)));
  setFixedSize(Px(6555), Px(6165));
  setFont(vag::Typsnitt("Arial", 9, true));

  auto* p1 = vag::Panel(this, "SSPanel1", {});
  p1->setGeometry(Px(120), Px(120), Px(2700), Px(1200));
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(Q(s.Text(1562 + i)), p1);
    b->setObjectName(QString("Option3D1_%1").arg(i));
    b->setGeometry(Px(150), Px(90) + i * Px(360), Px(2400), Px(330));
    alternativ_[static_cast<std::size_t>(i)] = b;
    // Each button passes its index as the choice, so the order of texts 1562..1564 must match
    // UtrustningsVal values 0..2.
    connect(b, &QRadioButton::clicked, this, [this, i] { ValjAlternativ(static_cast<UtrustningsVal>(i)); });
  }
  auto* p2 = vag::Panel(this, "SSPanel2", {});
  p2->setGeometry(Px(120), Px(1440), Px(2700), Px(2280));
  auto* p3 = vag::Panel(this, "SSPanel3", {});
  p3->setGeometry(Px(120), Px(3840), Px(2700), Px(1860));
  // Boxes 1..6 go in the upper panel on rows 0..5 and boxes 7..11 in the lower panel on rows 0..4;
  // box 8, for example, lands on row 1 of SSPanel3.
  for (int nr = 1; nr <= 11; ++nr) {
    QWidget* i = nr <= 6 ? p2 : p3;
    const int rad = nr <= 6 ? nr - 1 : nr - 7;
    auto* c = new QCheckBox(Q(s.Text(1550 + nr)), i);
    c->setObjectName(QString("Check%1").arg(nr));
    c->setFont(vag::Typsnitt("Arial", 8.5, false));
    c->setGeometry(Px(150), Px(75) + rad * Px(360), Px(2500), Px(330));
    rutor7_11_[static_cast<std::size_t>(nr)] = c;
    if (nr >= 7) connect(c, &QCheckBox::clicked, this, [this, nr] { VisaBild(ExtraBild(nr)); });
  }

  auto* p4 = vag::Panel(this, "SSPanel4", {}, true);
  p4->setGeometry(Px(2940), Px(120), Px(3495), Px(5580));
  bild_ = new QLabel(p4);
  bild_->setObjectName("FXImage1");
  bild_->setGeometry(4, 4, p4->width() - 8, p4->height() - 8);
  bild_->setAlignment(Qt::AlignCenter);
  // The picture label stays hidden until showEvent shows it.
  bild_->hide();

  auto* fortsatt = new QPushButton(Q(s.Text(1566)), this);
  fortsatt->setObjectName("SSCommand3");
  fortsatt->setGeometry(Px(3840), Px(5760), Px(2595), Px(330));
  fortsatt->setDefault(true);
  connect(fortsatt, &QPushButton::clicked, this, &MonitorVal::StartaSimulering);
  auto* avbryt = new QPushButton(Q(s.Text(7)), this);
  avbryt->setObjectName("SSCommand2");
  avbryt->setGeometry(Px(120), Px(5760), Px(2100), Px(330));
  avbryt->setAutoDefault(false);
  connect(avbryt, &QPushButton::clicked, this, &MonitorVal::Avbryt);
  auto* hj = new QPushButton("?", this);
  hj->setObjectName("SSCommand1");
  hj->setToolTip(Q(s.Text(504)).remove(QLatin1Char('&')));
  hj->setGeometry(Px(2340), Px(5760), Px(480), Px(330));
  hj->setAutoDefault(false);
  connect(hj, &QPushButton::clicked, this, [this] {
    if (hjalp_) hjalp_(kHjalpKontext);
  });

  // Sets every box and the first picture, so all boxes and the label must be built before this
  // call.
  ValjAlternativ(UtrustningsVal::Standard);
  installEventFilter(this);
  // Only widgets that exist now get the filter, so this must come after every child is created.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void MonitorVal::ValjAlternativ(UtrustningsVal val) {
  val_ = val;
  alternativ_[static_cast<std::size_t>(val)]->setChecked(true);
  // Boxes 1..6 are the standard monitoring: they are always ticked and greyed out, whatever the
  // option.
  for (int nr = 1; nr <= 6; ++nr) {
    QCheckBox* c = rutor7_11_[static_cast<std::size_t>(nr)];
    c->setChecked(true);
    c->setEnabled(false);
    c->setVisible(true);
  }
  const auto lage = ExtraRutor(val);
  for (int nr = 7; nr <= 11; ++nr) {
    const RutaLage& l = lage[static_cast<std::size_t>(nr - 7)];
    QCheckBox* c = rutor7_11_[static_cast<std::size_t>(nr)];
    c->setChecked(l.ikryssad);
    c->setEnabled(l.aktiv);
    c->setVisible(l.synlig);
  }
  VisaBild(UtrustningsBild(val));
}

void MonitorVal::KlickaExtra(int ruta) {
  if (ruta < 7 || ruta > 11) return;
  QCheckBox* c = rutor7_11_[static_cast<std::size_t>(ruta)];
  // A hidden or disabled box cannot be toggled this way; click() toggles the box and emits
  // clicked, so its picture shows just as for a real click.
  if (!c->isEnabled() || !c->isVisible()) return;
  c->click();
}

Extrautrustning MonitorVal::Extra() const {
  auto t = [this](int nr) { return rutor7_11_[static_cast<std::size_t>(nr)]->isChecked(); };
  return {t(7), t(8), t(9), t(10), t(11)};
}

void MonitorVal::VisaBild(const std::string& namn) {
  bildNamn_ = Q(namn);
  bild_->setPixmap(LaddaBild(dir_, bildNamn_, bild_->size(), true));
}

void MonitorVal::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  bild_->show();
}

bool MonitorVal::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      StartaSimulering();
      // Returning true swallows the key, so the focused widget never sees it.
      return true;
    }
    if (k->key() == Qt::Key_F1) {
      if (hjalp_) hjalp_(kHjalpKontext);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void MonitorVal::StartaSimulering() {
  // The extras are read before hide(), and starta runs with the dialog already hidden.
  const Extrautrustning e = Extra();
  hide();
  if (starta) starta(val_, e);
}

void MonitorVal::Avbryt() {
  // Cancel asks a yes/no question that defaults to No; the program ends only on Yes with avsluta
  // set, otherwise the dialog stays open.
  if (rutor_.Visa(Q(s_.Text(1)), Q(s_.Text(12)), Knappar::JaNej, Ikon::Fraga, Svar::Nej) == Svar::Ja && avsluta)
    avsluta();
}

}  // namespace qv
