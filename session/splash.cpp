#include "session/splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "common/twips.h"
#include "session/picture.h"
#include "session/sound.h"

namespace qv {

namespace {

QLabel* Etikett(QWidget* parent, const char* namn, int x, int y, int w, int h, const QString& text, int pt,
                bool fet, Qt::Alignment just) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(namn);
  l->setGeometry(Px(x), Px(y), Px(w), Px(h));
  QFont f("Times New Roman");
  f.setPointSize(pt);
  f.setBold(fet);
  l->setFont(f);
  l->setAlignment(just);
  l->setStyleSheet("color: #f0e6b4; background: transparent;");
  l->hide();
  return l;
}

}  // namespace

Intro1::Intro1(const QString& dataDir, const IntroTexter& texter, LjudTjanst& ljud, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), dir_(dataDir), ljud_(ljud) {
  setObjectName("Intro1");
  setModal(true);
  setFixedSize(Px(6810), Px(3960));
  setStyleSheet("QDialog#Intro1 { background: #000040; }");  // dark blue
  setCursor(Qt::WaitCursor);

  fxImage2_ = new QLabel(this);
  fxImage2_->setObjectName("FXImage2");
  fxImage2_->setGeometry(0, 0, Px(6810), Px(3975));
  fxImage2_->setScaledContents(true);
  fxImage2_->setPixmap(LaddaBild(dir_, "Intro1001.svg", fxImage2_->size()));
  fxImage2_->hide();

  label2_ = Etikett(this, "Label2", 120, 120, 6015, 735, texter.rubrik, 20, true, Qt::AlignCenter);
  label3_ = Etikett(this, "Label3", 240, 3360, 3675, 555, texter.firma, 14, true, Qt::AlignLeft | Qt::AlignVCenter);
  label5_ = Etikett(this, "Label5", 4380, 3660, 2295, 255, texter.version, 8, false, Qt::AlignRight | Qt::AlignVCenter);
  label4_ = Etikett(this, "Label4", 4740, 3300, 1935, 375, texter.datum, 9, false, Qt::AlignRight | Qt::AlignVCenter);

  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setGeometry(Px(6240), Px(60), Px(480), Px(480));
  image1_->setPixmap(LaddaBild(dir_, "Ikon.svg", image1_->size()));

  fxImage1_ = new QLabel(this);
  fxImage1_->setObjectName("FXImage1");
  fxImage1_->setGeometry(Px(2280), Px(240), Px(2370), Px(3525));
  fxImage1_->setPixmap(LaddaBild(dir_, "Laryngoskop.svg", fxImage1_->size()));
  fxImage1_->hide();

  shape1_ = new QLabel(fxImage1_);
  shape1_->setObjectName("Shape1");
  shape1_->setGeometry(Px(1200) - 6, Px(3230) - 6, Px(135) + 12, Px(135) + 12);
  // The lamp: a light yellow disc with a soft glow around it.
  shape1_->setStyleSheet(
      "background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
      " stop:0 #ffff80, stop:0.45 #ffff80, stop:0.55 rgba(255,255,160,150), stop:1 rgba(255,255,160,0));");
  shape1_->hide();

  // Every key reaches the window first, whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  timer_ = new QTimer(this);
  timer_->setInterval(4000);
  connect(timer_, &QTimer::timeout, this, &Intro1::Tick);

  // Centred on the screen.
  if (const QScreen* sc = QApplication::primaryScreen()) {
    const QRect r = sc->availableGeometry();
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
  timer_->start();
}

void Intro1::VisaSteg(QWidget* w) {
  w->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // let it paint before the next
}

void Intro1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (visad_) return;
  visad_ = true;
  // Shown one after the other once the window is up, so each paints before the next.
  QTimer::singleShot(0, this, [this] {
    if (!isVisible() || stadium_ != 0) return;
    for (QWidget* w : {static_cast<QWidget*>(fxImage2_), static_cast<QWidget*>(label2_), static_cast<QWidget*>(label3_),
                       static_cast<QWidget*>(label4_), static_cast<QWidget*>(label5_)}) {
      if (!isVisible()) return;
      VisaSteg(w);
    }
    image1_->raise();
    ljud_.SpelaFristaende("vlkommen.wav");
  });
}

void Intro1::Tick() {
  switch (stadium_) {
    case 0:
      for (QWidget* w : {static_cast<QWidget*>(image1_), static_cast<QWidget*>(label2_), static_cast<QWidget*>(label3_),
                         static_cast<QWidget*>(label4_), static_cast<QWidget*>(label5_)})
        w->hide();
      fxImage2_->show();
      fxImage1_->show();
      fxImage1_->raise();
      stadium_ = 1;
      break;
    case 1:
      timer_->setInterval(3000);
      shape1_->show();
      ljud_.SpelaLjud("snap.wav");
      stadium_ = 2;
      break;
    case 2:
      fxImage1_->hide();
      fxImage2_->setPixmap(LaddaBild(dir_, "Intro1002.svg", fxImage2_->size()));
      fxImage2_->show();
      timer_->setInterval(3000);
      stadium_ = 3;
      break;
    default:
      timer_->stop();
      accept();
      break;
  }
}

bool Intro1::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  if (e->type() == QEvent::MouseButtonPress) {
    mousePressEvent(static_cast<QMouseEvent*>(e));
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void Intro1::keyPressEvent(QKeyEvent* e) {
  // A key that types a character closes the splash; Enter and Escape count as such keys.
  if (!e->text().isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
      e->key() == Qt::Key_Escape) {
    timer_->stop();
    accept();
  }
}

void Intro1::mousePressEvent(QMouseEvent*) {
  timer_->stop();
  accept();
}

}  // namespace qv
