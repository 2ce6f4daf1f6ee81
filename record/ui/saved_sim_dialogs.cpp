#include "record/ui/saved_sim_dialogs.h"

#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/files.h"
#include "common/text.h"
#include "common/twips.h"
#include "engine/init.h"
#include "record/ui/dialog_style.h"
#include "record/ui/record_texts.h"

namespace qv {

using namespace stil;

namespace {

// The case picture: a picture file of the case when one is shipped, else a drawn card with the
// case number.
QPixmap Fallbild(const std::string& dataDir, int fall, QSize storlek) {
  // The case choice's picture of the case ("Patient101" for case 1), in whichever form it ships.
  QPixmap bild;
  if (fall >= 1 && fall <= 20) {
    for (const char* ext : {".png", ".svg", ".gif", ".bmp"}) {
      const std::string p = FindFileNoCase(dataDir, "Patient" + std::to_string(100 + fall) + ext);
      if (!p.empty() && bild.load(Q(p))) return bild.scaled(storlek, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
  }
  bild = QPixmap(storlek);
  bild.fill(QColor(0xE8, 0xEE, 0xF4));
  QPainter m(&bild);
  m.setRenderHint(QPainter::Antialiasing);
  const double w = storlek.width(), h = storlek.height();
  m.setPen(Qt::NoPen);
  m.setBrush(QColor(0x5A, 0x7D, 0xA8));
  m.drawEllipse(QRectF(w * 0.36, h * 0.14, w * 0.28, h * 0.30));     // head
  m.drawRoundedRect(QRectF(w * 0.22, h * 0.48, w * 0.56, h * 0.42), w * 0.1, w * 0.1);  // body
  m.setPen(QColor(0x20, 0x30, 0x50));
  m.setFont(Arial(8, true));
  if (fall >= 1 && fall <= 20) m.drawText(QRectF(0, h * 0.80, w, h * 0.2), Qt::AlignCenter, QString::number(fall));
  return bild;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

SparaForm::SparaForm(Simulation& s, std::string sparfil, std::string dataDir, const FonsterAvlasare* fonster,
                     Fragor& fragor, QWidget* parent)
    : QDialog(parent), s_(s), sparfil_(std::move(sparfil)), fonster_(fonster), fragor_(fragor) {
  setObjectName("SparaForm");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Px(4680), Px(3195));
  setWindowTitle(Q(s_.Text(49)));

  label1_ = new QLabel(Q(s_.Text(48)), this);
  label1_->setObjectName("Label1");
  label1_->setFont(Arial(12, true));
  Farg(label1_, QColor(0x80, 0, 0));
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->setToolTip("Comment");
  text1_->setFont(Arial(9.75, true));
  Farg(text1_, QColor(0, 0, 0x80));
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setFrameShape(QFrame::Box);
  image1_->setFixedSize(96, 96);
  image1_->setPixmap(Fallbild(dataDir, s_.gPatientNr, image1_->size() - QSize(2, 2)));
  command1_ = new QPushButton(Q(s_.Text(69)), this);
  command1_->setObjectName("Command1");
  command1_->setDefault(true);
  command2_ = new QPushButton(Q(s_.Text(70)), this);
  command2_->setObjectName("Command2");
  command2_->setToolTip("CAncel");

  auto* vanster = new QVBoxLayout;
  vanster->addWidget(label1_);
  vanster->addWidget(text1_);
  vanster->addStretch();
  auto* knappar = new QHBoxLayout;
  knappar->addWidget(command1_);
  knappar->addWidget(command2_);
  vanster->addLayout(knappar);
  auto* rad = new QHBoxLayout(this);
  rad->addLayout(vanster, 1);
  rad->addWidget(image1_, 0, Qt::AlignTop);

  kommentarPlats_ = static_cast<int>(KommentarensPlats(s_.gPatientNamn, Datum(), Tid()));
  connect(text1_, &QLineEdit::textChanged, this, [this] { Text1Andrad(); });
  connect(command1_, &QPushButton::clicked, this, [this] { OK(); });
  connect(command2_, &QPushButton::clicked, this, [this] { Avbryt(); });
  Centrera(this);
}

// The description of the record is the date and time of the save; the dialog measures its
// comment's room by those of its opening (the time's width does not change, the date's only
// at a new month or year).
std::string SparaForm::Datum() const {
  return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}
std::string SparaForm::Tid() const { return QLocale().toString(QTime::currentTime(), "HH:mm:ss").toStdString(); }

void SparaForm::Text1Andrad() {
  // Past its room the comment is cut back to it (the cut raises this handler once more, which
  // then finds it fits and does nothing): 25 characters, or fewer where a long name and date
  // leave the description less, which the record would otherwise drop without a word.
  if (text1_->text().size() > kommentarPlats_) {
    text1_->setText(text1_->text().left(kommentarPlats_));
    fragor_.Notis(s_.Text(1), s_.Text(51));
  }
}

void SparaForm::OK() {
  hide();
  std::string beskrivning = SparBeskrivning(s_.gPatientNamn, Datum(), Tid(), text1_->text().toStdString());
  std::string fel;
  int orsak = 0;
  sparad_ = LaggTillSparadPost(sparfil_, ByggSparadPost(s_, beskrivning, fonster_), &fel, &orsak);
  if (!sparad_ && orsak > 0)
    fragor_.Notis(s_.Text(1), std::string(texter::kSparaMisslyckades) + texter::kSparaOppnasInte + s_.Text(orsak) +
                                  texter::kSparaOppnasInteSlut);
  else if (!sparad_)
    fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kSparaMisslyckades, fel));
  else
    fragor_.Notis(s_.Text(1), s_.Text(54) + sparfil_);
  done(sparad_ ? QDialog::Accepted : QDialog::Rejected);
}

void SparaForm::Avbryt() { reject(); }

// ---------------------------------------------------------------------------------------------

QString VisbarBeskrivning(const SparadPostInfo& info) {
  QString t = Q(info.beskrivning);
  for (QChar& c : t)
    if (!c.isPrint()) c = '?';
  return info.skadad ? QString(texter::kSkadad) + t : t;
}

OpenForm::OpenForm(Simulation& s, std::string sparfil, const InstallningsLasare& installningar,
                   FonsterAterstallare* fonster, Fragor& fragor, QWidget* parent)
    : QDialog(parent), s_(s), sparfil_(std::move(sparfil)), installningar_(installningar), fonster_(fonster),
      fragor_(fragor) {
  setObjectName("OpenForm");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Px(7245), Px(3195));
  setWindowTitle(Q(s_.Text(50)));
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setFont(Arial(9.75, true));
  Farg(list1_, QColor(0x80, 0, 0));
  command0_ = new QPushButton(Q(s_.Text(69)), this);
  command0_->setObjectName("Command0");
  command0_->setToolTip("OK");
  command0_->setDefault(true);
  command1_ = new QPushButton(Q(s_.Text(76)), this);
  command1_->setObjectName("Command1");
  command1_->setToolTip("Remove");
  command2_ = new QPushButton(Q(s_.Text(70)), this);
  command2_->setObjectName("Command2");
  command2_->setToolTip("Cancel");
  auto* knappar = new QHBoxLayout;
  knappar->addWidget(command0_);
  knappar->addWidget(command1_);
  knappar->addWidget(command2_);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(list1_);
  lay->addLayout(knappar);
  connect(command0_, &QPushButton::clicked, this, [this] { OK(); });
  connect(command1_, &QPushButton::clicked, this, [this] { TaBort(); });
  connect(command2_, &QPushButton::clicked, this, [this] { Avbryt(); });
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { OK(); });
  // The entry the list marks as its own is the one chosen: the focus coming into the list
  // makes an entry current without selecting it, and a current entry looks chosen.
  connect(list1_, &QListWidget::currentItemChanged, this, [](QListWidgetItem* nu, QListWidgetItem*) {
    if (nu && !nu->isSelected()) nu->setSelected(true);
  });
  Centrera(this);
  LasLista();
  // The list opens with its first entry chosen, so OK opens it at once.
  if (list1_->count() > 0) list1_->setCurrentRow(0);
}

void OpenForm::LasLista() {
  list1_->clear();
  poster_.clear();
  std::string fel;
  if (!ListaSparfil(sparfil_, poster_, &fel)) fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kListaMisslyckades, fel));
  for (const SparadPostInfo& p : poster_) {
    auto* item = new QListWidgetItem(VisbarBeskrivning(p), list1_);
    if (p.skadad) {
      item->setForeground(QColor(0x80, 0x80, 0x80));
      item->setToolTip(Q(SkadadText(s_, p)));
      // The field and its value, for whoever reads the program's log.
      qWarning("%s: saved simulation %d: %s", kSparfilNamn, p.nummer, p.fel.c_str());
    }
  }
  list1_->setCurrentRow(-1);
}

void OpenForm::OK() {
  int rad = list1_->currentRow();
  if (rad < 0 || !list1_->currentItem()->isSelected()) {
    fragor_.Notis(s_.Text(1), s_.Text(52));
    return;
  }
  const SparadPostInfo& info = poster_[static_cast<std::size_t>(rad)];
  if (info.skadad) {
    fragor_.Notis(s_.Text(1), SkadadText(s_, info));
    return;
  }
  hide();
  std::string post, fel;
  if (!LasSparadPost(sparfil_, info.nummer, post, &fel) ||
      !OppnaSparadSimulering(s_, post, installningar_, fonster_, &fel)) {
    fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kOppnaMisslyckades, fel));
    LasLista();
    show();
    return;
  }
  oppnad_ = true;
  accept();
}

void OpenForm::TaBort() {
  int rad = list1_->currentRow();
  if (rad < 0 || !list1_->currentItem()->isSelected()) return;
  if (!fragor_.Fraga(s_.Text(1), texter::kTaBortFraga, 0)) return;
  std::string fel;
  if (!TaBortSparadPost(sparfil_, poster_[static_cast<std::size_t>(rad)].nummer, &fel))
    fragor_.Notis(s_.Text(1), texter::MedOrsak(texter::kTaBortMisslyckades, fel));
  LasLista();
}

void OpenForm::Avbryt() { reject(); }

}  // namespace qv
