/*
 * Builds the fixed-size about window from translated texts, with the title, the version and the
 * two pictures hidden until the window is shown or activated. It also builds a clickable home-page
 * label and loads the longer about text from INFO.rtf. OK, the home page and the system
 * information are the only actions. OK hands off through the stang callback and the home page
 * through oppna. The system-information box is assembled from Qt's platform queries and shown
 * through Rutor. The callbacks are public members that the owner sets after construction, and each
 * is checked before use.
 */
#include "session/about_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QTextBrowser>
#include <QThread>

#include "common/files.h"
#include "common/rtf.h"
#include "common/twips.h"
#include "engine/simulation.h"
#include "session/boxes.h"
#include "session/main_window.h"
#include "session/picture.h"
#include "session/program.h"
#include "session/road_style.h"

namespace qv {

using vag::Q;

namespace {
// Passes each of the four layout values through Px.
QRect T(int x, int y, int b, int h) { return {Px(x), Px(y), Px(b), Px(h)}; }
}  // namespace

FrmAbout::FrmAbout(Simulation& s, QString dataDir, Rutor& rutor, std::function<void(const QString&)> spelaLjud,
                   QWidget* parent)
    : QWidget(parent), s_(s), dir_(std::move(dataDir)), rutor_(rutor) {
  setObjectName("frmAbout");
  setWindowTitle(Q(s.Text(505)));
  setFixedSize(Px(5730), Px(5310));

  ml_ = new QLabel(this);
  ml_->setObjectName("FXImageML");
  ml_->setGeometry(T(180, 60, 840, 855));
  ml_->setPixmap(LaddaBild(dir_, "Ikon.svg", ml_->size(), true));
  // Hidden here so that VisaITur can show it later.
  ml_->hide();
  titel_ = new QLabel(Q(s.Text(1)), this);
  titel_->setObjectName("lblTitle");
  titel_->setGeometry(T(1080, 120, 4560, 435));
  titel_->setFont(vag::Typsnitt("Arial", 12, true));
  titel_->setStyleSheet("color: #003070;");
  titel_->setAlignment(Qt::AlignCenter);
  titel_->hide();
  version_ = new QLabel("Version " + ProgramVersion(), this);
  version_->setObjectName("lblVersion");
  version_->setGeometry(T(1080, 600, 4560, 375));
  version_->setFont(vag::Typsnitt("Arial", 9, true));
  version_->setStyleSheet("color: #505050;");
  version_->setAlignment(Qt::AlignCenter);
  version_->hide();

  auto* beskrivning = new QLabel(Q(s.Text(46)), this);
  beskrivning->setObjectName("lblDescription");
  beskrivning->setGeometry(T(360, 1020, 5085, 1170));
  beskrivning->setWordWrap(true);
  auto* linje = new QFrame(this);
  linje->setObjectName("Line1");
  linje->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  linje->setGeometry(T(120, 2210, 5475, 90));
  auto* varning = new QLabel(Q(s.Text(47)), this);
  varning->setObjectName("lblDisclaimer");
  varning->setGeometry(T(120, 2340, 4050, 1005));
  varning->setWordWrap(true);
  varning->setAlignment(Qt::AlignCenter);
  varning->setFont(vag::Typsnitt("Arial", 8.25, false));

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setToolTip("OK");
  ok->setGeometry(T(4320, 2400, 1305, 465));
  ok->setDefault(true);
  // Without a stang callback, OK does nothing.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (stang) stang();
  });
  auto* sys = new QPushButton("&System Info...", this);
  sys->setObjectName("cmdSysInfo");
  sys->setToolTip("System information");
  sys->setGeometry(T(4320, 3060, 1305, 465));
  connect(sys, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);

  lank_ = new QLabel(MDIOpSal::Hemsida().host(), this);
  lank_->setObjectName("Label1");
  QFont f = vag::Typsnitt("MS Sans Serif", 9.75, true);
  f.setUnderline(true);
  lank_->setFont(f);
  lank_->setStyleSheet("color: #0000FF;");
  lank_->setCursor(Qt::PointingHandCursor);
  lank_->adjustSize();
  // Centres the label within the 4095-wide band that starts at 120, the same band the about text
  // uses below it, after adjustSize has fixed its width.
  lank_->move(Px(120) + (Px(4095) - lank_->width()) / 2, Px(3420));
  // The label itself has no click signal, so its mouse releases come through eventFilter.
  lank_->installEventFilter(this);

  text_ = new QTextBrowser(this);
  text_->setObjectName("RichTextBox1");
  text_->setGeometry(T(120, 3720, 4095, 1515));
  text_->setReadOnly(true);
  portratt_ = new QLabel(this);
  portratt_->setObjectName("FXImage1");
  portratt_->setGeometry(T(4380, 3720, 1230, 1515));
  portratt_->setAlignment(Qt::AlignCenter);
  portratt_->hide();

  // Each of these is left out without a word when it is missing.
  portratt_->setPixmap(LaddaBild(dir_, "Om1004.svg", portratt_->size(), true));
  std::string rtf;
  const std::string fil = FindFileNoCase(dir_.toStdString(), "INFO.rtf");
  // The file name is matched regardless of case. When the file is absent or unreadable the text
  // browser stays empty.
  if (!fil.empty() && ReadWholeFile(fil, rtf)) text_->setHtml(Q(RtfTillHtml(rtf)));
  // The sound is requested by name only; without a callback none plays.
  if (spelaLjud) spelaLjud("mb.wav");
}

void FrmAbout::VisaITur() {
  for (QWidget* w : {static_cast<QWidget*>(ml_), static_cast<QWidget*>(titel_), static_cast<QWidget*>(version_),
                     static_cast<QWidget*>(portratt_)}) {
    w->show();
    w->repaint();
  }
}

bool FrmAbout::event(QEvent* e) {
  // Runs on every show and on every activation, so the hidden widgets come back each time.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) VisaITur();
  return QWidget::event(e);
}

bool FrmAbout::eventFilter(QObject* o, QEvent* e) {
  if (o == lank_ && e->type() == QEvent::MouseButtonRelease) {
    KlickaHemsida();
    // Returning true consumes the release, so the label does no further handling of it.
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void FrmAbout::KlickaHemsida() {
  // The message appears both when no oppna callback is set and when it reports failure.
  if (!oppna || !oppna(MDIOpSal::Hemsida())) rutor_.Meddela(Q(s_.Text(1)), Q(s_.Text(691)));
}

QString FrmAbout::Systeminformation(const QString& dataDir) {
  QStringList rader;
  rader << "Quorvane " + ProgramVersion();
  rader << "Operating system: " + QSysInfo::prettyProductName();
  rader << "Kernel: " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion();
  rader << "Processor: " + QSysInfo::currentCpuArchitecture() + ", " + QString::number(QThread::idealThreadCount()) +
               " threads";
  rader << "Qt: " + QString::fromLatin1(qVersion()) + ", platform " + QGuiApplication::platformName();
  // With no primary screen, the screen line is left out.
  if (const QScreen* sc = QGuiApplication::primaryScreen())
    rader << QString("Screen: %1 x %2 pixels, %3 dpi")
                 .arg(sc->size().width())
                 .arg(sc->size().height())
                 .arg(qRound(sc->logicalDotsPerInch()));
  rader << "Data folder: " + dataDir;
  return rader.join("\n");
}

// The program's own account of what it runs on takes the place of an outside information
// program, so nothing is started and nothing can be missing.
void FrmAbout::StartSysInfo() {
  // The box has only OK, so its answer is not used.
  rutor_.Visa(Q(s_.Text(1)), Systeminformation(dir_), Knappar::Ok, Ikon::Information, Svar::Ok);
}

}  // namespace qv
