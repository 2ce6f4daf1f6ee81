/*
 * Builds the evaluation window: a heading panel, twelve framed percentage boxes laid out in three
 * rows of four, and panels for total score, simulated time and score per minute. The constructor
 * sets gPoangFormOppen to -1. The Close button and the destructor both set it back to 0. Refresh
 * copies the texts of PoangUtmatning into the labels.
 */
#include "session/evaluation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "common/twips.h"
#include "engine/simulation.h"
#include "session/road_style.h"
#include "views/logic/vagen.h"

namespace qv {

using vag::Q;

namespace {
QRect T(int x, int y, int b, int h) { return {Px(x), Px(y), Px(b), Px(h)}; }
// The boxes' widths, three rows of four in counter order.
constexpr int kBredd[13] = {0, 1455, 1455, 1455, 1455, 1755, 1755, 1155, 1155, 1335, 1335, 1275, 1875};
}  // namespace

PoangForm::PoangForm(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName(QString::fromUtf8("PoängForm"));
  setWindowTitle(Q(s.Text(1400)));
  setFixedSize(Px(6615), Px(4920));
  setFont(vag::Typsnitt("MS Sans Serif", 8.25, true));
  setStyleSheet("QLabel, QGroupBox { color: #800000; }");

  auto* rubrik = vag::Panel(this, "Panel3D1", Q(s.Text(1413)));
  rubrik->setGeometry(T(120, 60, 6375, 855));
  rubrik->setWordWrap(true);
  rubrik->setMargin(4);

  auto* ruta = vag::Panel(this, "Panel3D2", {});
  ruta->setGeometry(T(120, 960, 6375, 3315));
  // Overwritten before the first box, since box 1 starts a row.
  int x = 120;
  for (int i = 1; i <= 12; ++i) {
    const int rad = (i - 1) / 4;
    // Each row restarts at x = 60 and advances by the box's width, so box 2 starts at 60 + 1455 =
    // 1515.
    if ((i - 1) % 4 == 0) x = 60;
    auto* ram = new QGroupBox(Q(s.Text(1400 + i)), ruta);
    ram->setObjectName(QString("Frame3D%1").arg(i));
    ram->setFont(vag::Typsnitt("Arial", 7.5, true));  // the longest captions fit their boxes
    // The width minus 60 leaves a 60-wide gap before the next box. Rows are 840 apart, so the
    // third row starts at y = 1800 and ends above the totals at 2640.
    ram->setGeometry(T(x, 120 + rad * 840, kBredd[i] - 60, 735));
    x += kBredd[i];
    auto* l = new QLabel(ram);
    l->setObjectName(QString("Label1_%1").arg(i - 1));
    l->setGeometry(T(30, 240, kBredd[i] - 120, 450));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(vag::Typsnitt("MS Sans Serif", 13.5, true));
    procent_[static_cast<std::size_t>(i)] = l;
  }
  totalt_ = vag::Panel(ruta, "Panel3D4", {});
  totalt_->setGeometry(T(120, 2640, 2055, 555));
  tid_ = vag::Panel(ruta, "Panel3D3", {});
  tid_->setGeometry(T(2220, 2640, 1635, 555));
  perMinut_ = vag::Panel(this, "Panel3D5", {});
  perMinut_->setGeometry(T(4020, 3600, 2355, 555));

  auto* stang = new QPushButton(Q(s.Text(1414)), this);
  stang->setObjectName("Command3D1");
  stang->setToolTip("Close");
  stang->setGeometry(T(120, 4320, 6375, 495));
  connect(stang, &QPushButton::clicked, this, [this] {
    // The flag is cleared before the callback runs, so it is already 0 whatever the callback then
    // does to the window.
    s_.gPoangFormOppen = 0;
    if (this->stang) this->stang();
  });
  s_.gPoangFormOppen = -1;
  // The figures as they stand: during a pause no refresh would come to fill the boxes.
  Refresh();
}

PoangForm::~PoangForm() { s_.gPoangFormOppen = 0; }

void PoangForm::Refresh() {
  // A decimal point outside Latin-1 becomes 0 here, and then '.' is used instead.
  const char dec = QLocale().decimalPoint().at(0).toLatin1();
  const auto t = PoangUtmatning(s_, dec ? dec : '.');
  // When there are no figures, every label keeps the text it already has.
  if (!t) return;
  // Box i shows procent[i], skipping index 0 just as procent_ does.
  for (std::size_t i = 1; i <= 12; ++i) procent_[i]->setText(Q(t->procent[i]));
  tid_->setText(Q(t->tid));
  totalt_->setText(Q(t->totalt));
  perMinut_->setText(Q(t->perMinut));
}

QString PoangForm::Procent(int kategori) const { return procent_[static_cast<std::size_t>(kategori)]->text(); }
QString PoangForm::Tid() const { return tid_->text(); }
QString PoangForm::Totalt() const { return totalt_->text(); }
QString PoangForm::PerMinut() const { return perMinut_->text(); }

}  // namespace qv
