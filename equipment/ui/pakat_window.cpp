/*
 * Builds the pulmonary-artery catheter window: the heart picture on the left and, on the right,
 * the insertion box, a depth scroll bar of 0 to 50 cm, the wedge-balloon button, the maximum-flow
 * box and Close. Each control's signal hands its value to the controller ctl_ and then calls Visa,
 * which writes all of the controller's state back onto the widgets. Activating the window runs
 * ctl_.Aktivera before Visa. Any close ends in closeEvent, which runs ctl_.Stang unless
 * StangFranKod came first, and then deletes the window.
 */
#include "equipment/ui/pakat_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "drugs/ui/message_fragor.h"
#include "engine/simulation.h"
#include "equipment/ui/bild.h"
#include "equipment/ui/utrustning_ui.h"

namespace qv {

namespace {
// The picture label's fixed size; Visa loads the image 4 pixels smaller each way, 256 by 226, so
// it fits inside the label's sunken frame.
constexpr QSize kHjartbild(260, 230);

// The wedge balloon's face: a catheter tip with its balloon let down or filled.
QIcon BallongIkon() {
  QIcon ikon;
  // One pixmap per state: the let-down balloon goes in as Off and the filled one as On, so the
  // checkable button shows the filled balloon while it is checked.
  for (bool fylld : {false, true}) {
    QPixmap p(40, 24);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(230, 230, 90), 3));
    m.drawLine(QPointF(2, 12), QPointF(26, 12));
    m.setPen(QPen(QColor(120, 60, 40), 1.2));
    m.setBrush(fylld ? QColor(240, 170, 150) : QColor(230, 230, 90));
    // Filled, the balloon is a 16 by 18 ellipse over the tip; let down, it is a 7 by 6 bead on the
    // line.
    if (fylld) m.drawEllipse(QRectF(22, 3, 16, 18));
    else m.drawEllipse(QRectF(25, 9, 7, 6));
    ikon.addPixmap(p, QIcon::Normal, fylld ? QIcon::On : QIcon::Off);
  }
  return ikon;
}
}  // namespace

PAKatWindow::PAKatWindow(Simulation& s, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      s_(s),
      ctl_(s) {
  setObjectName("PAKat");
  setWindowTitle(Q(s.Text(1450)));
  auto* top = new QHBoxLayout(this);
  bild_ = new QLabel(this);
  bild_->setObjectName("Image1");
  bild_->setFixedSize(kHjartbild);
  bild_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bild_->setAlignment(Qt::AlignCenter);
  bild_->setStyleSheet("background: #ffffff;");
  top->addWidget(bild_, 0, Qt::AlignTop);

  auto* hoger = new QVBoxLayout;
  top->addLayout(hoger, 1);
  auto* rad1 = new QHBoxLayout;
  check1_ = new QCheckBox(this);
  check1_->setObjectName("Check1");
  auto* check1Text = new QLabel(Q(s.Text(1451)), this);
  check1Text->setWordWrap(true);
  check1Text->setFixedWidth(250);
  check1Text->setBuddy(check1_);
  rad1->addWidget(check1_, 0, Qt::AlignTop);
  rad1->addWidget(check1Text, 1);
  hoger->addLayout(rad1);

  panel_ = new QFrame(this);
  panel_->setObjectName("SSPanel1");
  // panel_ is held as a QWidget, so reaching setFrameStyle needs the cast to the QFrame it was
  // made as.
  static_cast<QFrame*>(panel_)->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* pg = new QGridLayout(panel_);
  auto* pos = new QLabel(Q(s.Text(1455)), panel_);
  pos->setObjectName("Label1");
  djupText_ = new QLabel(panel_);
  djupText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pg->addWidget(pos, 0, 0, 1, 3);
  pg->addWidget(djupText_, 0, 3, 1, 3);
  djup_ = new QScrollBar(Qt::Horizontal, panel_);
  djup_->setObjectName("HScroll1");
  // The range 0 to 50 matches the six scale marks below it, 0, 10, ... 50, one per grid column.
  djup_->setRange(0, 50);
  djup_->setSingleStep(1);
  djup_->setPageStep(5);
  pg->addWidget(djup_, 1, 0, 1, 6);
  for (int i = 0; i <= 5; ++i) {
    auto* l = new QLabel(QString::number(i * 10), panel_);
    l->setAlignment(i == 0 ? Qt::AlignLeft : i == 5 ? Qt::AlignRight : Qt::AlignHCenter);
    pg->addWidget(l, 2, i);
  }
  hoger->addWidget(panel_);

  ballongRuta_ = new QWidget(this);
  auto* br = new QHBoxLayout(ballongRuta_);
  br->setContentsMargins(0, 0, 0, 0);
  ballong_ = new QToolButton(ballongRuta_);
  ballong_->setObjectName("SSRibbon1");
  ballong_->setCheckable(true);
  ballong_->setToolTip("Fill wedge balloon");
  ballong_->setIcon(BallongIkon());
  ballong_->setIconSize(QSize(40, 24));
  auto* text1 = new QLabel(Q(s.Text(1452)), ballongRuta_);
  text1->setObjectName("Text1");
  text1->setWordWrap(true);
  br->addWidget(ballong_, 0, Qt::AlignTop);
  br->addWidget(text1, 1);
  hoger->addWidget(ballongRuta_);

  hoger->addStretch(1);
  auto* label8 = new QLabel(Q(s.Text(1305)), this);
  label8->setObjectName("Label8");
  label8->setAlignment(Qt::AlignCenter);
  hoger->addWidget(label8);
  text2_ = VardeRuta(this, "Maximum total flow", 130);
  text2_->setObjectName("Text2");
  hoger->addWidget(text2_, 0, Qt::AlignHCenter);
  auto* stang = new QPushButton(Q(s.Text(1453)), this);
  stang->setObjectName("SSCommand2");
  stang->setToolTip("OK");
  hoger->addWidget(stang, 0, Qt::AlignRight);

  // clicked comes only from the trainee, never from setChecked.
  connect(check1_, &QCheckBox::clicked, this, [this](bool b) {
    ctl_.KlickaCheck1(b);
    Visa();
  });
  // valueChanged also fires for setValue, which is why Visa blocks djup_'s signals.
  connect(djup_, &QScrollBar::valueChanged, this, [this](int v) {
    ctl_.SattDjup(v);
    Visa();
  });
  // toggled also fires for setChecked, so Visa must block ballong_ or its own write would call
  // ctl_.Ballong again.
  connect(ballong_, &QToolButton::toggled, this, [this](bool b) {
    ctl_.Ballong(b);
    Visa();
  });
  // Close goes through close(), so it takes the same closeEvent path as the window's own close
  // button.
  connect(stang, &QPushButton::clicked, this, [this] { close(); });
  Visa();
  // The size is fixed after the first Visa, from the panels that state shows.
  setFixedSize(sizeHint());
}

void PAKatWindow::Visa() {
  // The blockers last until Visa returns, so none of the writes below reaches ctl_.
  const QSignalBlocker b1(check1_), b2(djup_), b3(ballong_);
  check1_->setChecked(ctl_.inlagd);
  panel_->setVisible(ctl_.kontrollerSynliga);
  ballongRuta_->setVisible(ctl_.kontrollerSynliga);
  djup_->setValue(ctl_.djup);
  djupText_->setText(QString::number(ctl_.djup) + " cm");
  ballong_->setChecked(ctl_.ballongNere);
  text2_->setText(Q(ctl_.maxFlode));
  // The picture is reloaded only when its name differs from the last one loaded.
  if (ctl_.bild != visadBild_) {
    visadBild_ = ctl_.bild;
    bild_->setPixmap(LaddaBild(visadBild_, kHjartbild - QSize(4, 4), devicePixelRatioF()));
  }
}

void PAKatWindow::changeEvent(QEvent* e) {
  // ActivationChange fires on gaining and on losing activation; isActiveWindow keeps only the
  // gain, so the controller is refreshed each time the trainee comes back.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    ctl_.Aktivera();
    Visa();
  }
  QWidget::changeEvent(e);
}

void PAKatWindow::Stang() { close(); }

void PAKatWindow::StangFranKod() {
  // Setting stangd_ first makes closeEvent skip ctl_.Stang.
  stangd_ = true;
  close();
}

void PAKatWindow::closeEvent(QCloseEvent* e) {
  // stangd_ lets ctl_.Stang run at most once, with a message-box asker parented to this window.
  if (!stangd_) {
    stangd_ = true;
    MessageBoxFragor f(this);
    ctl_.Stang(f);
  }
  e->accept();
  // Every accepted close deletes the window, so no one may use the pointer after it closes.
  deleteLater();
}

}  // namespace qv
