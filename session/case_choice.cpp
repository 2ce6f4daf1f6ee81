#include "session/case_choice.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>

#include "common/files.h"
#include "common/rtf.h"
#include "common/twips.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "session/boxes.h"
#include "session/picture.h"
#include "session/road_style.h"
#include "session/settings_store.h"
#include "views/logic/vagen.h"

namespace qv {

using vag::Q;

namespace {
const QSize kBildStorlek(Px(3060), Px(3720));

// The words in place of a case text or picture that is not there or cannot be read: the page
// names the file once and shows the rest. A missing picture names every file it was looked
// for under, so that any one of them can be put back.
const char* const kFilSaknas = "The file %1 is missing.";
const char* const kBildSaknas = "The picture is missing: none of the files %1 is in %2.";
const char* const kFilOlasbar = "The file %1 cannot be read.";

QString FilFel(const QString& dir, const QString& hittad, const QString& namn) {
  return hittad.isEmpty() ? QString(kFilSaknas).arg(QDir(dir).filePath(namn)) : QString(kFilOlasbar).arg(hittad);
}

// Shows the picture `namn`, or says which files are missing or which one is unreadable.
void VisaBild(QLabel* l, const QString& dir, const QString& namn) {
  const QPixmap bild = LaddaBild(dir, namn, l->size() - QSize(4, 4), true);
  if (!bild.isNull()) {
    l->setPixmap(bild);
    return;
  }
  const QString hittad = BildSokvag(dir, namn);
  l->setText(hittad.isEmpty() ? QString(kBildSaknas).arg(BildNamn(namn).join(", "), QDir(dir).path())
                              : QString(kFilOlasbar).arg(hittad));
}

// Body data as lines of the description's first paragraph.
QString SomHtml(const std::string& text) {
  QString t = Q(text).trimmed().toHtmlEscaped();  // the empty line after it is the paragraph's margin
  t.replace("\r\n", "<br>");
  return "<p style=\"white-space:pre-wrap; margin-bottom:12px;\">" + t + "</p>";
}
}  // namespace

Intro3::Intro3(Simulation& s, QString dataDir, Rutor& rutor, const Installningar& inst, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      s_(s), dir_(std::move(dataDir)), rutor_(rutor), inst_(inst) {
  setObjectName("Intro3");
  setWindowTitle(Q(s.Text(74)));
  setFixedSize(Px(7020), Px(5685));

  auto* ram = vag::Panel(this, "Panel3D1", Q(s.Text(100)));
  ram->setGeometry(Px(60), Px(60), Px(6975) - Px(60), Px(5115));
  ram->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  ram->setFont(vag::Typsnitt("Arial", 9, true));

  lista_ = new QListWidget(ram);
  lista_->setObjectName("List1");
  lista_->setGeometry(Px(60), Px(60), Px(6795), Px(1230));
  // A long operation name is cut at the list's edge rather than given a scroll bar, which
  // would take one of the few rows the list has room for; its tooltip holds the whole row.
  lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lista_->setTextElideMode(Qt::ElideRight);
  for (int rad = 0; rad <= kAntalFall; ++rad) {
    lista_->addItem(Q(FallRadText(s, rad)));
    lista_->item(rad)->setToolTip(lista_->item(rad)->text());
  }
  lista_->setCurrentRow(-1);
  // A row is chosen when it is selected (a click or the arrow keys); the focus alone only
  // puts the list's cursor on the first row and chooses nothing.
  connect(lista_, &QListWidget::itemSelectionChanged, this, [this] {
    const auto valda = lista_->selectedItems();
    if (!valda.isEmpty()) ValjRad(lista_->row(valda.first()));
  });
  connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ValjRad(lista_->row(it)); });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { ValjPatient(); });

  text_ = new QTextBrowser(ram);
  text_->setObjectName("RichTextBox1");
  text_->setGeometry(Px(60), Px(1340), Px(3735), Px(3400));
  text_->setReadOnly(true);
  text_->setFont(vag::Typsnitt("Arial", 9, false));  // the description's own bold shows against plain text
  text_->setOpenLinks(false);
  text_->hide();

  bild_ = new QLabel(ram);
  bild_->setObjectName("FXImage1");
  bild_->setGeometry(Px(3840), Px(1340), Px(2985), Px(3400));
  bild_->setAlignment(Qt::AlignCenter);
  bild_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bild_->setWordWrap(true);
  VisaBild(bild_, dir_, "nurse.bmp");

  auto* fortsatt = new QPushButton(Q(s.Text(8)), this);
  fortsatt->setObjectName("Command1");
  fortsatt->setGeometry(Px(3900), Px(5220), Px(3075) - Px(60), Px(435) - Px(30));
  fortsatt->setDefault(true);
  connect(fortsatt, &QPushButton::clicked, this, &Intro3::ValjPatient);
  auto* avbryt = new QPushButton(Q(s.Text(7)), this);
  avbryt->setObjectName("Command2");
  avbryt->setGeometry(Px(120), Px(5220), Px(3735), Px(435) - Px(30));
  avbryt->setAutoDefault(false);
  connect(avbryt, &QPushButton::clicked, this, &Intro3::Avbryt);

  // Enter anywhere in the window continues; the description takes no keys at all.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  text_->viewport()->installEventFilter(this);
}

bool Intro3::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ValjPatient();
      return true;
    }
    if (o == text_ || o == text_->viewport()) return true;
  }
  return QDialog::eventFilter(o, e);
}

void Intro3::ValjRad(int rad) {
  if (rad < 0 || rad > kAntalFall) return;
  // Row 0 runs the adult of case 4, on which a saved simulation is then opened.
  PatData(s_, rad == 0 ? 4 : rad);
  VisaBild(bild_, dir_, Q(FallBildNamn(rad)) + ".bmp");
  s_.gPatientNr = static_cast<int16_t>(rad);
  vald_ = rad;
  text_->clear();
  if (rad >= 1) {
    std::string rtf;
    const std::string namn = "PATIENT" + std::to_string(rad) + ".rtf";
    const std::string fil = FindFileNoCase(dir_.toStdString(), namn);
    // The body data stay; a description that is missing or not rich text is named instead.
    const QString beskrivning =
        !fil.empty() && ReadWholeFile(fil, rtf) && ArRtf(rtf)
            ? Q(RtfTillHtml(rtf))
            : "<p><i>" + FilFel(dir_, Q(fil), Q(namn)).toHtmlEscaped() + "</i></p>";
    text_->setHtml(SomHtml(FallKroppsdata(s_)) + beskrivning);
  }
  text_->show();
  if (lista_->currentRow() != rad || !lista_->item(rad)->isSelected()) {
    QSignalBlocker b(lista_);
    lista_->setCurrentRow(rad);
  }
}

void Intro3::ValjPatient() {
  if (vald_ < 0) {
    rutor_.Visa(Q(s_.Text(1)), Q(s_.Text(38)), Knappar::Ok, Ikon::Fel, Svar::Ok);
    return;
  }
  // Every case starts from the state of a newly started program: nothing of the last session
  // (its ventilator's pressures, a value that is not a number) reaches this patient.
  StartaFall(s_, vald_, TomtInstallningslager{});
  inst_.LasIn(s_);  // the stored sound switches and pressure unit
  if (vald_ == 0) {
    SimuleraSekund(s_);
    hide();
    if (oppnaSparad) oppnaSparad();
    return;
  }
  hide();
  if (fallStartat) fallStartat();
}

void Intro3::Avbryt() {
  if (rutor_.Visa(Q(s_.Text(1)), Q(s_.Text(12)), Knappar::JaNej, Ikon::Fraga, Svar::Nej) == Svar::Ja && avsluta)
    avsluta();
}

}  // namespace qv
