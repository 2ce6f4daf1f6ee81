/*
 * Qt front end for giving an injected drug dose: a dialog with dose and time boxes, a unit choice
 * and an animated syringe, plus the builder of the bolus menu that opens it. Every user action,
 * key and timer tick goes to the controller ctl_ and then through Efter. Efter redraws from the
 * controller via Visa, starts or stops the two timers to match the controller's flags, and closes
 * the dialog once the controller reports it is no longer visible. Ge opens the controller for one
 * menu entry and runs the dialog modally, while ByggBolusMeny and UppdateraBolusMeny create the
 * menu actions and refresh their texts from the simulation.
 */
#include "drugs/ui/lminput_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "drugs/ui/message_fragor.h"
#include "engine/simulation.h"

namespace qv {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The drawing's part of the dialog, twips, and its scale on screen.
constexpr int kVanster = 3140, kTopp = 300, kBredd = 560, kHojd = 2080;
// The drawing covers x 3140..3700 and y 300..2380 twips; at one pixel per 11 twips that is about
// 51 by 189 pixels.
constexpr double kSkala = 1.0 / 11.0;

// Keeps the cursor where it was when the controller rewrites a box (a comma became a point).
void SattText(QLineEdit* e, const std::string& text) {
  const QString t = Q(text);
  // Identical text is skipped so the cursor does not move on each redraw; otherwise the old cursor
  // position is kept, clipped to the new text's length.
  if (e->text() == t) return;
  const int pos = e->cursorPosition();
  e->setText(t);
  e->setCursorPosition(std::min(pos, static_cast<int>(t.size())));
}

}  // namespace

// ---------------------------------------------------------------------------------------

Spruta::Spruta(QWidget* parent) : QWidget(parent) {
  setFixedSize(sizeHint());
  setToolTip("Syringe");
}

QSize Spruta::sizeHint() const {
  // 560/11 truncates to 50 and 2080/11 to 189, so with the 2-pixel margin the widget is 52 by 191.
  return {static_cast<int>(kBredd * kSkala) + 2, static_cast<int>(kHojd * kSkala) + 2};
}

void Spruta::Satt(int shape2Hojd, int line1Y1, int line2Y) {
  // Repaints only when one of the three positions changes, since Visa calls this after every
  // action and timer tick.
  if (shape2Hojd == shape2Hojd_ && line1Y1 == line1Y1_ && line2Y == line2Y_) return;
  shape2Hojd_ = shape2Hojd;
  line1Y1_ = line1Y1;
  line2Y_ = line2Y;
  update();
}

void Spruta::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Scaling first and then translating means the drawing below uses twip coordinates directly: x
  // 3140, y 300 maps to pixel 0, 0.
  p.scale(kSkala, kSkala);
  p.translate(-kVanster, -kTopp);
  const double tunn = 1.0 / kSkala;  // one screen pixel, in twips

  // Needle end (Image3) first, so the barrel's tip covers its top.
  const QRectF nal(3360, 1920, 135, 405);
  p.setPen(QPen(QColor(90, 90, 96), tunn));
  p.setBrush(QColor(226, 230, 236));
  // The upper 160 twips of the needle end are a filled hub; a thick line continues from there to
  // the needle's bottom.
  p.drawRect(QRectF(nal.left(), nal.top(), nal.width(), 160));
  p.setPen(QPen(QColor(120, 124, 130), 2.4 * tunn, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(nal.center().x(), nal.top() + 160), QPointF(nal.center().x(), nal.bottom()));

  // Barrel (Image2) with the drug in it.
  const QRectF pipa(3240, 960, 375, 1125);
  QLinearGradient glas(pipa.topLeft(), pipa.topRight());
  glas.setColorAt(0, QColor(236, 244, 250));
  glas.setColorAt(0.35, QColor(255, 255, 255));
  glas.setColorAt(1, QColor(214, 226, 236));
  p.setPen(QPen(QColor(70, 80, 92), tunn));
  p.setBrush(glas);
  p.drawRect(pipa);
  // kolv is the lower edge of the plunger rubber: the barrel top plus the emptied height, never
  // below the barrel bottom. Example: a height of 300 puts it at 1260, leaving 1260..2085 filled;
  // a height of 2000 is clamped to 2085, an empty barrel.
  const double kolv = std::min(pipa.top() + shape2Hojd_, pipa.bottom());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 238, 200, 220));
  p.drawRect(QRectF(pipa.left() + tunn, kolv, pipa.width() - 2 * tunn, pipa.bottom() - kolv));
  // The emptied part (Shape2) ends at the plunger's rubber.
  p.setPen(QPen(QColor(70, 80, 92), tunn));
  p.setBrush(QColor(246, 248, 250, 160));
  p.drawRect(QRectF(pipa.left(), pipa.top(), pipa.width(), kolv - pipa.top()));
  p.setBrush(QColor(40, 40, 44));
  // The rubber is a 60-twip dark band just above kolv, and the rod ends at its top.
  p.drawRect(QRectF(pipa.left() + tunn, kolv - 60, pipa.width() - 2 * tunn, 60));
  // Scale marks.
  p.setPen(QPen(QColor(60, 70, 84), tunn));
  // Nine marks at tenths of the barrel's height; the fifth is longer, 150 twips instead of 90.
  for (int i = 1; i < 10; ++i) {
    const double y = pipa.top() + i * pipa.height() / 10.0;
    p.drawLine(QPointF(pipa.left(), y), QPointF(pipa.left() + (i % 5 == 0 ? 150 : 90), y));
  }
  // Finger flange.
  p.setBrush(QColor(214, 222, 230));
  p.drawRect(QRectF(pipa.left() - 90, pipa.top() - 40, pipa.width() + 180, 40));

  // Plunger rod (Line1) from its moving upper end to the rubber, thumb rest (Line2).
  p.setPen(QPen(QColor(60, 62, 70), 4 * tunn, Qt::SolidLine, Qt::FlatCap));
  // The rod runs from line1Y1_, which the controller moves, down to the rubber's top.
  p.drawLine(QPointF(3420, line1Y1_), QPointF(3420, kolv - 60));
  p.setPen(QPen(QColor(60, 62, 70), 4 * tunn, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3240, line2Y_), QPointF(3600, line2Y_));
}

// ---------------------------------------------------------------------------------------

LMInputDialog::LMInputDialog(Simulation& s, QWidget* parent, std::function<void(int)> help)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      s_(s),
      help_(std::move(help)),
      fragor_(std::make_unique<MessageBoxFragor>(this)),
      ctl_(s, fragor_.get()) {
  setModal(true);
  QFont f("Arial", 9);
  f.setBold(true);
  setFont(f);
  setStyleSheet(
      "QDialog, QLabel, QRadioButton, QPushButton { color: #000080; }"
      "QRadioButton:disabled, QPushButton:disabled { color: #9098a8; }"
      "QLabel#panel { border: 1px solid #7d8894; background: #e3e8ee; padding: 2px 6px; }"
      "QFrame#dosram { border: 2px inset #7d8894; background: white; }"
      "QLineEdit#dos { border: none; background: white; color: #800000; }"
      "QLineEdit#tid { color: #ff0000; }");

  auto* yttre = new QVBoxLayout(this);
  rubrik_ = new QLabel(this);
  rubrik_->setObjectName("rubrik");
  rubrik_->setFont(QFont("Arial", 11, QFont::Bold));
  yttre->addWidget(rubrik_);
  auto* top = new QHBoxLayout;
  yttre->addLayout(top);
  auto* vanster = new QVBoxLayout;
  auto* rad1 = new QHBoxLayout;
  auto* dosRubrik = new QLabel(Q(s.Text(1201)), this);  // Panel3D2
  dosRubrik->setObjectName("panel");
  rad1->addWidget(dosRubrik);
  auto* ram = new QFrame(this);  // Panel3D1
  ram->setObjectName("dosram");
  auto* rl = new QHBoxLayout(ram);
  rl->setContentsMargins(2, 2, 2, 2);
  dos_ = new QLineEdit(ram);
  dos_->setObjectName("dos");
  QFont stor("Arial", 18);
  stor.setBold(true);
  dos_->setFont(stor);
  dos_->setAlignment(Qt::AlignCenter);
  dos_->setToolTip("Dose");
  dos_->setMaximumWidth(130);
  rl->addWidget(dos_);
  rad1->addWidget(ram, 1);
  enhet_ = new QLabel(this);  // Panel3D3
  enhet_->setObjectName("panel");
  enhet_->setMinimumWidth(64);
  enhet_->setAlignment(Qt::AlignCenter);
  rad1->addWidget(enhet_);
  vanster->addLayout(rad1);

  auto* rad2 = new QHBoxLayout;
  mg_ = new QRadioButton("mg", this);
  ug_ = new QRadioButton("µg", this);
  rad2->addStretch(1);
  rad2->addWidget(mg_);
  rad2->addWidget(ug_);
  vanster->addLayout(rad2);

  auto* rad3 = new QHBoxLayout;
  rad3->addWidget(new QLabel(Q(s.Text(1206)), this));
  tid_ = new QLineEdit(this);
  tid_->setObjectName("tid");
  QFont mellan("Arial", 12);
  mellan.setBold(true);
  tid_->setFont(mellan);
  tid_->setAlignment(Qt::AlignCenter);
  tid_->setToolTip("Injection time");
  tid_->setFixedWidth(52);
  rad3->addWidget(tid_);
  rad3->addWidget(new QLabel(Q(s.Text(1207)), this));
  rad3->addStretch(1);
  vanster->addLayout(rad3);

  auto* rad4 = new QHBoxLayout;
  ok_ = new QPushButton(Q(s.Text(1203)), this);
  ok_->setToolTip("OK");
  auto* avbryt = new QPushButton(Q(s.Text(1204)), this);
  avbryt->setToolTip("Cancel");
  auto* info = new QPushButton(Q(s.Text(1205)), this);
  info->setToolTip("Drug information");
  // No button is auto-default, so Return reaches keyPressEvent and the controller's Enter instead
  // of clicking a button.
  for (QPushButton* b : {ok_, avbryt, info}) b->setAutoDefault(false);
  ok_->setObjectName("Command3D1");
  avbryt->setObjectName("Command3D2");
  mg_->setObjectName("Option1");
  ug_->setObjectName("Option2");
  rad4->addWidget(ok_);
  rad4->addWidget(avbryt);
  vanster->addLayout(rad4);
  vanster->addWidget(info);
  top->addLayout(vanster, 1);
  spruta_ = new Spruta(this);
  top->addWidget(spruta_, 0, Qt::AlignTop);

  // textEdited fires only on typing, not on the setText inside SattText, so the controller's
  // rewrite of a box does not feed back into it.
  connect(dos_, &QLineEdit::textEdited, this, [this](const QString& t) { ctl_.SattDosText(t.toStdString()); Efter(); });
  connect(tid_, &QLineEdit::textEdited, this, [this](const QString& t) { ctl_.SattTidText(t.toStdString()); Efter(); });
  connect(mg_, &QRadioButton::clicked, this, [this] { ctl_.ValjMg(); Efter(); });
  connect(ug_, &QRadioButton::clicked, this, [this] { ctl_.ValjUg(); Efter(); });
  connect(ok_, &QPushButton::clicked, this, [this] { ctl_.StartaInjektion(); Efter(); });
  connect(avbryt, &QPushButton::clicked, this, [this] { ctl_.Avbryt(); Efter(); });
  connect(info, &QPushButton::clicked, this, [this] { if (help_) help_(ctl_.HjalpKontext()); });
  // timer2_ ticks once a second while the controller asks for it; timer1_ is one-shot and gets its
  // interval from the controller whenever Efter starts it.
  timer2_.setInterval(1000);
  connect(&timer2_, &QTimer::timeout, this, [this] { ctl_.Timer2Tick(); Efter(); });
  timer1_.setSingleShot(true);
  connect(&timer1_, &QTimer::timeout, this, [this] { ctl_.Timer1Tick(); Efter(); });
  Visa();
  // Fixed to the size the first texts need; Ge refits it for each drug.
  setFixedSize(sizeHint());
}

LMInputDialog::~LMInputDialog() = default;

void LMInputDialog::Ge(const LMMenyPost& post) {
  ctl_.Oppna(post);
  Visa();
  // As wide as the drug's name needs (a renamed drug may be long).
  setFixedSize(sizeHint());
  dos_->setFocus();
  if (parentWidget()) {
    // Centred on the parent's geometry.
    const QRect r = parentWidget()->geometry();
    move(r.center() - rect().center());
  }
  // exec blocks until Efter calls done(0) once the controller hides; the close box cannot end it
  // because reject does nothing.
  exec();
  // Tells the controller the window is gone, then redraws from its closed state.
  ctl_.Stangd();
  Visa();
}

void LMInputDialog::Efter() {
  Visa();
  // A timer changes only when the controller's flag differs from its state, so an action does not
  // restart a running timer and reset its countdown.
  if (ctl_.Timer2Pa() != timer2_.isActive()) {
    if (ctl_.Timer2Pa()) timer2_.start(); else timer2_.stop();
  }
  if (ctl_.Timer1Pa() != timer1_.isActive()) {
    if (ctl_.Timer1Pa()) timer1_.start(ctl_.Timer1Intervall()); else timer1_.stop();
  }
  // done ends the exec in Ge; the isVisible test keeps it from being called while the dialog is
  // not shown.
  if (!ctl_.Synlig() && isVisible()) done(0);
}

void LMInputDialog::Visa() {
  setWindowTitle(Q(ctl_.Titel()));
  rubrik_->setText(Q(ctl_.Titel()));
  SattText(dos_, ctl_.DosText());
  SattText(tid_, ctl_.TidText());
  dos_->setReadOnly(ctl_.RutorLasta());
  tid_->setReadOnly(ctl_.RutorLasta());
  enhet_->setText(Q(ctl_.EnhetText()));
  // The first option's label comes from the controller as Latin-1 text; the second keeps its fixed
  // label.
  mg_->setText(QString::fromLatin1(ctl_.ForstaEnhet()));
  mg_->setChecked(!ctl_.Ug());
  ug_->setChecked(ctl_.Ug());
  mg_->setEnabled(ctl_.OptionerPa());
  // The second unit is offered only when the options are enabled and the dose is not a volume
  // dose.
  ug_->setEnabled(ctl_.OptionerPa() && !ctl_.VolymDos());
  ok_->setEnabled(ctl_.OKPa());
  spruta_->Satt(ctl_.Shape2Hojd(), ctl_.Line1Y1(), ctl_.Line2Y());
}

void LMInputDialog::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    // Return and Enter go to the controller, not to a default button.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ctl_.Enter();
      Efter();
      return;
    case Qt::Key_Escape:
      // The trainee's way out of a dialog: as Cancel, which records what was given.
      ctl_.Avbryt();
      Efter();
      return;
    // F1 opens help for the controller's current context, as the information button does.
    case Qt::Key_F1:
      if (help_) help_(ctl_.HjalpKontext());
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

// Does nothing, so QDialog's own reject paths, such as the close box, leave the dialog open; it
// closes only through done in Efter.
void LMInputDialog::reject() {}

// ---------------------------------------------------------------------------------------

BolusMeny ByggBolusMeny(QMenu* topp, const Simulation& s, const std::function<void(const LMMenyPost&)>& klick) {
  BolusMeny m;
  topp->setTitle(Q(s.Text(kLMBolusMenyText)));
  // One submenu per group, in table order, so LMMenyPost::grupp below indexes the right submenu.
  for (std::size_t g = 0; g < kLMMenyGrupper.size(); ++g) {
    m.grupper[g] = topp->addMenu(Q(s.Text(kLMMenyGrupper[g].text)));
    m.grupper[g]->setObjectName(kLMMenyGrupper[g].meny);
  }
  for (std::size_t i = 0; i < kLMMeny.size(); ++i) {
    const LMMenyPost& post = kLMMeny[i];
    // Actions start with empty text; UppdateraBolusMeny fills them in.
    QAction* a = m.grupper[static_cast<std::size_t>(post.grupp)]->addAction(QString());
    a->setObjectName(post.meny);
    // The lambda keeps a reference to the table entry and runs with the action as its context, so
    // the connection ends when the action is deleted.
    QObject::connect(a, &QAction::triggered, a, [klick, &post] { klick(post); });
    // poster[i] pairs with kLMMeny[i], the pairing UppdateraBolusMeny relies on.
    m.poster[i] = a;
  }
  UppdateraBolusMeny(m, s);
  return m;
}

void UppdateraBolusMeny(BolusMeny& meny, const Simulation& s) {
  // Null entries are skipped; each text comes from LMMenyText for the entry's drug, so calling
  // this again picks up changed names.
  for (std::size_t i = 0; i < kLMMeny.size(); ++i)
    if (meny.poster[i]) meny.poster[i]->setText(Q(LMMenyText(s, kLMMeny[i].lm)));
}

}  // namespace qv
