#pragma once
// frmAbout: the program's title and version, what it is and what its models cannot do, a
// warning against copying, a portrait and the longer about text, with a link to the maker's
// home page and a box that tells what the program runs on.
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QTextBrowser;

namespace qv {

struct Simulation;
class Rutor;

class FrmAbout : public QWidget {
  Q_OBJECT
 public:
  // The load: texts, the picture, the about text, and the short sound.
  FrmAbout(Simulation& s, QString dataDir, Rutor& rutor, std::function<void(const QString&)> spelaLjud,
           QWidget* parent = nullptr);

  // How the home page is handed to the shell (false when it could not be opened).
  std::function<bool(const QUrl&)> oppna;
  std::function<void()> stang;  // OK and the close box

  // The system information: what the program runs on, in a box of its own.
  void StartSysInfo();
  // What that box says.
  static QString Systeminformation(const QString& dataDir);
  void KlickaHemsida();
  // Shows the title, the version and the pictures one after the other (each time the window
  // becomes the active one).
  void VisaITur();

  QTextBrowser* OmText() const { return text_; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Simulation& s_;
  QString dir_;
  Rutor& rutor_;
  QLabel *ml_, *titel_, *version_, *portratt_, *lank_;
  QTextBrowser* text_;
};

}  // namespace qv
