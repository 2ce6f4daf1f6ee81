#include "drugs/ui/pump_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "drugs/ui/message_fragor.h"
#include "engine/simulation.h"

namespace qv {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QLabel* ValuePanel(QWidget* parent, const QString& tip) {
  auto* l = new QLabel(parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(110);
  l->setToolTip(tip);
  l->setStyleSheet("background: #101010; color: #40ff40; font-family: monospace; font-weight: bold; padding: 2px;");
  return l;
}
}  // namespace

PumpWindow::PumpWindow(Simulation& s, int n, QWidget* parent, std::function<void(int)> help)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      s_(s),
      ctl_(s, n),
      help_(std::move(help)) {
  auto* top = new QVBoxLayout(this);
  auto* row1 = new QHBoxLayout;
  combo_ = new QComboBox(this);
  combo_->setToolTip("Drug name");
  QFont mono("monospace");
  mono.setStyleHint(QFont::TypeWriter);
  combo_->setFont(mono);
  for (int r = 0; r < kAntalPumpLM; ++r) combo_->addItem(Q(ctl_.RadText(r)));
  combo_->setCurrentIndex(-1);
  row1->addWidget(combo_, 1);
  lampa_ = new QLabel(this);
  lampa_->setFixedSize(18, 18);
  row1->addWidget(lampa_);
  start_ = new QPushButton("Start", this);
  stop_ = new QPushButton("Stop", this);
  start_->setToolTip("Start");
  stop_->setToolTip("Stop");
  start_->setCheckable(true);
  stop_->setCheckable(true);
  auto* hjalp = new QPushButton("?", this);
  hjalp->setFixedWidth(28);
  row1->addWidget(start_);
  row1->addWidget(stop_);
  row1->addWidget(hjalp);
  top->addLayout(row1);

  auto* row2 = new QHBoxLayout;
  for (double step : {100.0, 10.0, 1.0, 0.1}) {
    auto* col = new QVBoxLayout;
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    connect(up, &QToolButton::clicked, this, [this, step] { ctl_.Spin(step); Visa(); });
    connect(down, &QToolButton::clicked, this, [this, step] { ctl_.Spin(-step); Visa(); });
    col->addWidget(up);
    col->addWidget(down);
    auto* l = new QLabel(QString::number(step), this);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    row2->addLayout(col);
    spins_ << up << down;
  }
  label1_ = ValuePanel(this, "Rate");
  label2_ = ValuePanel(this, "Dose");
  label3_ = ValuePanel(this, "Infused volume");
  row2->addWidget(label1_);
  row2->addWidget(label2_);
  row2->addWidget(label3_);
  top->addLayout(row2);

  connect(combo_, &QComboBox::activated, this, [this](int i) { ctl_.ValjLakemedel(i); Visa(); });
  connect(start_, &QPushButton::clicked, this, [this] { ctl_.Start(); Visa(); });
  connect(stop_, &QPushButton::clicked, this, [this] { ctl_.Stopp(); Visa(); });
  connect(hjalp, &QPushButton::clicked, this, [this] { if (help_) help_(ctl_.hjalpKontext); });
  blink_.setInterval(500);
  connect(&blink_, &QTimer::timeout, this, [this] { ctl_.Blinka(); Visa(); });
  // The engine writes the infused volume each model second; show it once a second.
  refresh_.setInterval(1000);
  connect(&refresh_, &QTimer::timeout, this, [this] {
    if (s_.gPumpLM[static_cast<std::size_t>(ctl_.Nummer())] * s_.gPumpStartad[static_cast<std::size_t>(ctl_.Nummer())] != 0 &&
        !s_.PumpVolymText[static_cast<std::size_t>(ctl_.Nummer())].empty())
    {
      ctl_.volymText = s_.PumpVolymText[static_cast<std::size_t>(ctl_.Nummer())];
      label3_->setText(Q(ctl_.volymText));
    }
  });
  refresh_.start();
  ctl_.Oppna();
  Visa();
  setFixedSize(sizeHint());
}

PumpWindow::~PumpWindow() {
  if (!stangd_) ctl_.Stang();
}

void PumpWindow::StoppaForAvslut() {
  ctl_.Stopp();
  Visa();
}

void PumpWindow::closeEvent(QCloseEvent* e) {
  if (!ctl_.KanStangas()) {  // a running pump refuses to close, silently
    e->ignore();
    return;
  }
  ctl_.Stang();
  stangd_ = true;
  emit MenyTextAndrad(ctl_.Nummer(), Q(ctl_.menyText));
  e->accept();
}

void PumpWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    if (help_) help_(ctl_.hjalpKontext);
    return;
  }
  QWidget::keyPressEvent(e);
}

void PumpWindow::Visa() {
  setWindowTitle(Q(ctl_.caption));
  combo_->setEnabled(ctl_.comboAktiv);
  if (combo_->currentIndex() != ctl_.valdRad) combo_->setCurrentIndex(ctl_.valdRad);
  start_->setEnabled(ctl_.startAktiv);
  start_->setChecked(ctl_.startNere);
  stop_->setChecked(!ctl_.startNere);
  for (QToolButton* b : spins_) b->setEnabled(ctl_.spinAktiv);
  label1_->setText(Q(ctl_.taktText));
  label2_->setText(Q(ctl_.dosText));
  label3_->setText(Q(ctl_.volymText));
  QColor c = FranBGR(ctl_.lampa);
  lampa_->setStyleSheet(QString("background: %1; border-radius: 9px; border: 1px solid #333;").arg(c.name()));
  if (ctl_.timerPa && !blink_.isActive()) blink_.start();
  if (!ctl_.timerPa) blink_.stop();
  if (!ctl_.menyText.empty()) emit MenyTextAndrad(ctl_.Nummer(), Q(ctl_.menyText));
}

}  // namespace qv
