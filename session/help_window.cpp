#include "session/help_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "session/main_window.h"

namespace qv {

HjalpFonster::HjalpFonster(const QString& dataDir, const QString& titel, const QString& saknas, QWidget* parent)
    : QWidget(parent, Qt::Window), hjalpDir_(QDir(dataDir).filePath("help")), saknas_(saknas) {
  setObjectName("Hjalp");
  setWindowTitle(titel);
  resize(640, 560);
  lasare_ = new QTextBrowser(this);
  lasare_->setSearchPaths({hjalpDir_});
  // Links between help pages stay in this window; no address is ever handed to the shell.
  lasare_->setOpenExternalLinks(false);
  lasare_->setOpenLinks(true);
  // A close button of its own: where no window manager draws a frame there is no other.
  auto* knappar = new QDialogButtonBox(QDialogButtonBox::Close, this);
  knappar->setObjectName("HjalpKnappar");
  connect(knappar, &QDialogButtonBox::rejected, this, &QWidget::close);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 6);
  lay->addWidget(lasare_);
  lay->addWidget(knappar);
}

void HjalpFonster::Visa(const QString& fil) {
  const QString path = QDir(hjalpDir_).filePath(fil);
  if (QFileInfo::exists(path)) {
    sida_ = path;
    lasare_->setSource(QUrl::fromLocalFile(path));
  } else {
    sida_.clear();
    lasare_->setHtml("<p>" + saknas_.toHtmlEscaped() + "</p><p><a href=\"index.html\">" +
                     windowTitle().toHtmlEscaped() + "</a></p>");
  }
  if (isMinimized()) showNormal();
  show();
  HallInomSkarmen(this);
  raise();
  activateWindow();
}

// Escape closes the page: the window may stand where no frame gives it a close button (a bare
// display), over the menu bar, and must never be left there for good.
void HjalpFonster::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void HjalpFonster::VisaInnehall() { Visa("index.html"); }
void HjalpFonster::VisaKontext(int kontext) { Visa(QString::number(kontext) + ".html"); }
void HjalpFonster::VisaInstruktion() { Visa("using.html"); }

}  // namespace qv
