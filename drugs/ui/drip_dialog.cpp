/*
 * Qt front end for the DroppDialog controller: it builds the fluid list, the bag's value panels,
 * the rate buttons and a drawn drip chamber, forwards each click to the controller, then calls
 * Visa to copy the controller's texts and flags onto the widgets. The window switches between two
 * states set by the controller's listlage: picking a fluid from the list, or a hung bag with its
 * rate controls. A timer drives the drop animation, with its next interval taken from the
 * controller each tick. Every close goes through done, which lets the dialog close only when the
 * controller is already closed or confirms the infusion.
 */
#include "drugs/ui/drip_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/twips.h"
#include "engine/simulation.h"

namespace qv {

namespace {

// The drip chamber with its falling drop, drawn in the dialog's twip coordinates
// (chamber at 60..675 x 1560..3375).
class DripChamber : public QWidget {
 public:
  // Fixed pixel size; the chamber drawing maps twips through PxF, while the stand drawing uses
  // these pixels directly.
  explicit DripChamber(QWidget* parent) : QWidget(parent) { setFixedSize(56, 132); }
  // These fields are copied from the controller by DripDialog::Visa before each repaint; topp is
  // the drop's top edge in twips.
  bool synlig = false;
  int topp = 1600;
  QColor farg = QColor(0xE0, 0xE0, 0xE0);
  bool stativ = true;  // fluid-list state: the drip stand drawing

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // X shifts two pixels left and Y subtracts 1500 twips, so the chamber's top at 1560 twips
    // lands 60 twips below the widget's top.
    auto X = [](double tw) { return PxF(tw) - 2; };
    auto Y = [](double tw) { return PxF(tw - 1500); };
    if (stativ) {
      // A drip stand with a hanging bag and its line.
      p.setPen(QPen(QColor(90, 90, 90), 2));
      p.drawLine(QPointF(28, 4), QPointF(28, 128));
      p.drawLine(QPointF(14, 6), QPointF(42, 6));
      p.setBrush(QColor(225, 240, 255));
      p.setPen(QPen(QColor(80, 110, 160), 1.5));
      p.drawRoundedRect(QRectF(16, 10, 24, 38), 4, 4);
      p.setPen(QPen(QColor(80, 110, 160), 1));
      p.drawLine(QPointF(28, 48), QPointF(28, 60));
      p.drawRect(QRectF(24, 60, 8, 14));
      p.drawLine(QPointF(28, 74), QPointF(20, 126));
      return;
    }
    // Bag state with no drop to show: nothing is drawn.
    if (!synlig) return;
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(X(60), Y(1560), PxF(615), PxF(1815)));
    p.setPen(Qt::NoPen);
    p.setBrush(farg);
    // The fluid fills the lower part of the chamber; the grey nozzle is then drawn over the
    // chamber's top edge, and last the drop, in a darker shade of the fluid colour, at its current
    // height.
    p.drawRect(QRectF(X(60), Y(2860), PxF(600), PxF(495)));
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(QRectF(X(240), Y(1540), PxF(255), PxF(195)));
    p.setBrush(farg.darker(110));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawEllipse(QRectF(X(240), Y(topp), PxF(255), PxF(375)));
  }
};

// A sunken, centred value panel with a tooltip, used for the fluid name and the three volume and
// rate values.
QLabel* Panel(QWidget* parent, const QString& tip) {
  auto* l = new QLabel(parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(90);
  l->setToolTip(tip);
  return l;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// fragor_ is declared before ctl_, so it is already built when the controller receives a reference
// to it; reordering those declarations would hand the controller an unconstructed object.
DripDialog::DripDialog(Simulation& s, QWidget* parent, std::function<void(int)> help)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      s_(s),
      fragor_(this, help),
      ctl_(std::make_unique<DroppDialog>(s, fragor_)),
      help_(std::move(help)) {
  setModal(true);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  setStyleSheet("QLabel, QGroupBox { color: #000080; }");

  auto* top = new QVBoxLayout(this);
  rubrik_ = new QLabel(this);
  rubrik_->setObjectName("rubrik");
  QFont rf = font();
  rf.setPointSizeF(rf.pointSizeF() * 1.2);
  rubrik_->setFont(rf);
  top->addWidget(rubrik_);
  auto* upper = new QHBoxLayout;
  kammare_ = new DripChamber(this);
  upper->addWidget(kammare_);
  auto* right = new QVBoxLayout;
  list_ = new QListWidget(this);
  list_->setStyleSheet("color: #800000;");
  // The rows follow kVatskeSorter order, so the clicked row index passed to ValjVatska is an index
  // into that table.
  for (const VatskeSort& k : kVatskeSorter) list_->addItem(Q(s_.Text(k.textNr)));
  list_->setMinimumHeight(190);
  namn_ = Panel(this, "Name");
  right->addWidget(list_);
  right->addWidget(namn_);
  frame1_ = new QGroupBox(Q(s_.Text(66)), this);
  frame2_ = new QGroupBox(Q(s_.Text(68)), this);
  frame3_ = new QGroupBox(Q(s_.Text(67)), this);
  label4_ = Panel(frame1_, "Infused volume");
  label5_ = Panel(frame2_, "Remaining volume");
  label6_ = Panel(frame3_, "Speed of infusion");
  // Each value panel sits alone in its group box, and the boxes stack under the list in the right
  // column.
  for (auto [box, lab] : {std::pair{frame1_, label4_}, {frame2_, label5_}, {frame3_, label6_}}) {
    auto* l = new QHBoxLayout(box);
    l->addWidget(lab);
    right->addWidget(box);
  }
  upper->addLayout(right, 1);
  top->addLayout(upper);

  rateRow_ = new QWidget(this);
  auto* rate = new QHBoxLayout(rateRow_);
  rate->setContentsMargins(0, 0, 0, 0);
  struct Step { int ml; const char* tip; } steps[] = {{1000, "+/-1000 ml/h"}, {100, "+/-100 ml/h"}, {10, "+/-10 ml/h"}, {1, "+/- 1 ml/h"}};
  for (auto st : steps) {
    auto* col = new QVBoxLayout;
    auto* up = new QToolButton(rateRow_);
    auto* down = new QToolButton(rateRow_);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setToolTip(st.tip);
    down->setToolTip(st.tip);
    // Auto-repeat lets a held arrow keep changing the rate; each repeat goes through the
    // controller and then Visa.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    // Copied so that each lambda keeps its own step size.
    int ml = st.ml;
    connect(up, &QToolButton::clicked, this, [this, ml] { ctl_->SpinUpp(ml); Visa(); });
    connect(down, &QToolButton::clicked, this, [this, ml] { ctl_->SpinNed(ml); Visa(); });
    col->addWidget(up);
    col->addWidget(down);
    auto* lab = new QLabel(QString::number(ml), rateRow_);
    lab->setAlignment(Qt::AlignCenter);
    col->addWidget(lab);
    rate->addLayout(col);
  }
  auto* noll = new QPushButton("0", rateRow_);
  noll->setToolTip("0 ml/h");
  auto* max = new QPushButton("Max", rateRow_);
  max->setToolTip("Maximum flow");
  connect(noll, &QPushButton::clicked, this, [this] { ctl_->NollTakt(); Visa(); });
  connect(max, &QPushButton::clicked, this, [this] { ctl_->MaxTakt(); Visa(); });
  rate->addWidget(noll);
  rate->addWidget(max);
  top->addWidget(rateRow_);

  label1_ = new QLabel(this);
  label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setWordWrap(true);
  label1_->setMinimumHeight(40);
  top->addWidget(label1_);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(Q(s_.Text(69)), this);
  ok_->setToolTip("OK");
  ny_ = new QPushButton(Q(s_.Text(71)), this);
  ny_->setToolTip("New infusion");
  // Cancel, as the empty bag's message names it, in both states.
  avbryt_ = new QPushButton(Q(s_.Text(70)), this);
  avbryt_->setObjectName("Command3D3");
  avbryt_->setToolTip("Cancel");
  auto* hjalp = new QPushButton(Q(s_.Text(72)), this);
  hjalp->setToolTip("Help");
  buttons->addWidget(ok_);
  buttons->addWidget(ny_);
  buttons->addWidget(avbryt_);
  buttons->addWidget(hjalp);
  top->addLayout(buttons);
  ok_->setDefault(true);

  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    ctl_->ValjVatska(list_->row(it));
    Visa();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  // The selection is cleared so the list shows no row picked when it returns for a new infusion.
  connect(ny_, &QPushButton::clicked, this, [this] { ctl_->PaborjaNyInfusion(); list_->clearSelection(); Visa(); });
  connect(hjalp, &QPushButton::clicked, this, [this] { if (help_) help_(ctl_->hjalpKontext); });
  // reject goes through the overridden done, so Cancel closes the window only if the controller is
  // closed after Avbryt or confirms the infusion.
  connect(avbryt_, &QPushButton::clicked, this, [this] {
    ctl_->Avbryt();
    reject();
  });

  // The controller is opened before the first Visa, so the widgets start from its initial state.
  ctl_->Oppna();
  anim_.setInterval(100);
  connect(&anim_, &QTimer::timeout, this, &DripDialog::Animera);
  anim_.start();
  Visa();
  // Only with a parent is the dialog sized and centred over the parent's top-level window.
  if (parent) {
    adjustSize();
    QWidget* w = parent->window();
    move(w->geometry().center() - rect().center());
  }
}

DripDialog::~DripDialog() {
  // Closes the controller if no close path has already done so, so it is not left open after the
  // dialog is destroyed.
  if (!ctl_->stangd) ctl_->Stang();
}

void DripDialog::Ok() {
  // A failed confirmation keeps the window open and shows the controller's new instruction text.
  if (ctl_->BekraftaInfusion()) accept();
  else Visa();
}

void DripDialog::done(int r) {
  // The window closes only through OK; Escape and the close box do what OK does.
  if (!ctl_->stangd && !ctl_->BekraftaInfusion()) {
    Visa();
    return;
  }
  // The animation stops only once the dialog really closes.
  anim_.stop();
  QDialog::done(r);
}

void DripDialog::keyPressEvent(QKeyEvent* e) {
  // Escape is swallowed so that QDialog does not turn it into reject.
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

void DripDialog::Uppdatera() {
  ctl_->Uppdatera();
  Visa();
}

void DripDialog::Animera() {
  // The timer is re-armed with whatever interval the controller returns for its next step.
  int next = ctl_->AnimationSteg();
  anim_.setInterval(next);
  Visa();
}

void DripDialog::Visa() {
  const DroppDialog& c = *ctl_;
  setWindowTitle(Q(c.caption));
  rubrik_->setText(Q(c.caption));
  // bag is true when a fluid is hung: the list hides, and the name panel, the value groups, the
  // rate row and the New button show.
  bool bag = !c.listlage;
  list_->setVisible(!bag);
  list_->setEnabled(!bag);
  namn_->setVisible(bag);
  namn_->setText(Q(c.panelNamn));
  for (QWidget* w : {static_cast<QWidget*>(frame1_), static_cast<QWidget*>(frame2_), static_cast<QWidget*>(frame3_),
                     rateRow_, static_cast<QWidget*>(ny_)})
    w->setVisible(bag);
  label1_->setText(Q(c.instruktion));
  // From the bag to the list and back ("New infusion", a bag hung) the window takes the size
  // of what it now shows: the list and the bag's controls shown at once for a moment would
  // otherwise leave it at the height of both, with the hidden part's space empty.
  if (listlageVisat_ && *listlageVisat_ != c.listlage) {
    layout()->activate();
    adjustSize();
  }
  // Recorded after the comparison; on the first call it is still empty, so no resize happens then.
  listlageVisat_ = c.listlage;
  label4_->setText(Q(c.infunderatText));
  label5_->setText(Q(c.kvarText));
  label6_->setText(Q(c.taktText));
  auto* k = static_cast<DripChamber*>(kammare_);
  // The stand drawing shows in the list state; the chamber and drop show only in the bag state.
  k->stativ = !bag;
  k->synlig = c.droppSynlig;
  k->topp = c.droppTopp;
  // The controller's colour is in BGR order and is converted by FranBGR.
  k->farg = FranBGR(c.droppFarg);
  k->update();
}

}  // namespace qv
