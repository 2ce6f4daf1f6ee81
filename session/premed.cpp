/*
 * Builds the premedication dialog and carries its choice through to the simulation. A choice
 * button sets val_ and swaps the explanation text; for any choice but none it also shows the dose
 * frame. BedomPremedDos judges the dose both when the box loses focus and on Continue. Continue,
 * Enter or the trainee's close then rejects the dose, warns that it is too high, or hides the
 * window, gives the premedication or records none, and calls klar. Back hides the window and calls
 * tillbaka without touching the simulation.
 */
#include "session/premed.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
constexpr int kHjalpKontext = 2;
}

Premed::Premed(Simulation& s, QString dataDir, Rutor& rutor, std::function<void(int)> hjalp, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      s_(s), rutor_(rutor), hjalp_(std::move(hjalp)) {
  setObjectName("Premed");
  setWindowTitle(Q(s.Text(200)));
  setFixedSize(Px(6420), Px(3400));

  forklaring_ = vag::Panel(this, "SSPanel1", Q(s.Text(201)));
  forklaring_->setGeometry(Px(105), Px(90), Px(6195), Px(1215));
  forklaring_->setWordWrap(true);
  forklaring_->setMargin(6);
  forklaring_->setFont(vag::Typsnitt("Arial", 9, true));
  forklaring_->setAlignment(Qt::AlignCenter);

  // Button i passes i as its PremedVal, so buttons 1..5 follow texts 202..206; slot 0 of
  // val_knappar_ stays empty.
  for (int i = 1; i <= 5; ++i) {
    auto* b = new QRadioButton(Q(s.Text(201 + i)), this);
    b->setObjectName(QString("Option3D%1").arg(i));
    b->setGeometry(Px(180), Px(1380) + (i - 1) * Px(300), Px(2900), Px(285));
    val_knappar_[static_cast<std::size_t>(i)] = b;
    connect(b, &QRadioButton::clicked, this, [this, i] { Valj(static_cast<PremedVal>(i)); });
  }
  // Only the button is ticked here; val_ keeps its default until a choice is clicked.
  val_knappar_[5]->setChecked(true);

  ram_ = new QGroupBox(Q(s.Text(216)), this);
  ram_->setObjectName("Frame3D1");
  ram_->setGeometry(Px(3240), Px(1380), Px(1500), Px(900));
  dos_ = new QLineEdit(ram_);
  dos_->setObjectName("Text2");
  dos_->setGeometry(Px(120), Px(330), Px(1260), Px(450));
  dos_->setFont(vag::Typsnitt("Arial", 12, true));
  dos_->setStyleSheet("QLineEdit { color: #000080; background: white; }");
  dos_->setEnabled(false);
  dos_->installEventFilter(this);
  ram_->hide();

  bild_ = new QLabel(this);
  bild_->setObjectName("FXImage1");
  bild_->setGeometry(Px(4860), Px(1380), Px(1440), Px(1400));
  bild_->setAlignment(Qt::AlignCenter);
  bild_->setPixmap(LaddaBild(dataDir, "Premed.svg", bild_->size(), true));
  bild_->hide();
  // The picture appears 1.5 seconds after construction; Continue and Back stop the timer.
  timer1_.setInterval(1500);
  connect(&timer1_, &QTimer::timeout, bild_, &QWidget::show);
  timer1_.start();

  auto* fortsatt = new QPushButton(Q(s.Text(8)), this);
  fortsatt->setObjectName("Command3D1");
  fortsatt->setGeometry(Px(3240), Px(2880), Px(3060), Px(420));
  fortsatt->setDefault(true);
  connect(fortsatt, &QPushButton::clicked, this, &Premed::BekraftaPremed);
  auto* bak = new QPushButton(Q(s.Text(83)), this);
  bak->setObjectName("SSCommand1");
  bak->setGeometry(Px(105), Px(2880), Px(2500), Px(420));
  bak->setAutoDefault(false);
  connect(bak, &QPushButton::clicked, this, &Premed::Tillbaka);
  auto* hj = new QPushButton("?", this);
  hj->setObjectName("SSCommand2");
  hj->setToolTip(Q(s.Text(504)).remove(QLatin1Char('&')));
  hj->setGeometry(Px(2700), Px(2880), Px(450), Px(420));
  hj->setAutoDefault(false);
  connect(hj, &QPushButton::clicked, this, [this] {
    if (hjalp_) hjalp_(kHjalpKontext);
  });

  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void Premed::Valj(PremedVal val) {
  val_ = val;
  val_knappar_[static_cast<std::size_t>(val)]->setChecked(true);
  if (val == PremedVal::Ingen) {
    forklaring_->setText(Q(s_.Text(201)));
    ram_->hide();
    dos_->setEnabled(false);  // its text stays, but no longer counts
    return;
  }
  const Premedicin& p = PremedData(val);
  forklaring_->setText(Q(s_.Text(p.forklaring)));
  ram_->setTitle(Q(s_.Text(p.ramText)));
  ram_->show();
  dos_->setEnabled(true);
  dos_->setFocus();
}

void Premed::VagraDos() {
  dos_->clear();
  dos_->setFocus();
}

bool Premed::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      BekraftaPremed();
      return true;
    }
    if (k->key() == Qt::Key_F1) {
      if (hjalp_) hjalp_(kHjalpKontext);
      return true;
    }
    if (o == dos_ && k->text() == ",") {  // "7,5" and "7.5" are the same dose
      dos_->insert(".");
      return true;
    }
  }
  // Leaving the dose box with a negative dose clears it and takes focus back; the isVisible check
  // skips the focus loss caused by hiding the dialog.
  if (o == dos_ && e->type() == QEvent::FocusOut && isVisible()) {
    if (BedomPremedDos(val_, dos_->text().toStdString()).utfall == DosUtfall::Negativ)
      QMetaObject::invokeMethod(this, [this] { VagraDos(); }, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(o, e);
}

void Premed::BekraftaPremed() {
  const DosBedomning d = BedomPremedDos(val_, dos_->text().toStdString());
  // A negative dose clears the box; a dose that is too high shows an error box and selects the
  // text for correction. The dialog stays open in both cases.
  if (d.utfall == DosUtfall::Negativ) {
    VagraDos();
    return;
  }
  if (d.utfall == DosUtfall::ForHog) {
    rutor_.Visa(Q(s_.Text(1)), Q(ForHogDosText(s_, val_)), Knappar::Ok, Ikon::Fel, Svar::Ok);
    dos_->selectAll();
    dos_->setFocus();
    return;
  }
  // The choice is accepted from here: the window hides before the simulation is changed and the
  // notice is shown.
  timer1_.stop();
  hide();
  // Ges applies the dose; any other accepted outcome shows its notice and then records that no
  // premedication was given.
  if (d.utfall == DosUtfall::Ges) {
    GePremed(s_, val_, d.dos);
    rutor_.Meddela(Q(s_.Text(1)), Q(s_.Text(208)));
  } else {
    rutor_.Meddela(Q(s_.Text(1)), Q(s_.Text(207)));
    IngenPremed(s_);
  }
  if (klar) klar();
}

void Premed::Tillbaka() {
  timer1_.stop();
  hide();
  if (tillbaka) tillbaka();
}

void Premed::closeEvent(QCloseEvent* e) {
  // The trainee closing the window confirms the choice; the program's own close goes through.
  if (e->spontaneous() && isVisible()) {
    // Ignoring the event keeps the window; BekraftaPremed hides it itself once the dose is
    // accepted.
    e->ignore();
    BekraftaPremed();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace qv
