#pragma once
// Our own help window: one HTML page per help context number in the data folder's "help"
// folder ("help/34.html"), and a contents page ("help/index.html").
#include <QWidget>

class QKeyEvent;
class QTextBrowser;

namespace qv {

class HjalpFonster : public QWidget {
  Q_OBJECT
 public:
  // `saknas` is the text shown when a topic has no page.
  HjalpFonster(const QString& dataDir, const QString& titel, const QString& saknas, QWidget* parent = nullptr);

  void VisaInnehall();
  void VisaKontext(int kontext);
  // The page on using the simulator: the road into a session, the keys, where things are.
  void VisaInstruktion();
  // The page shown now (a file path), empty when the topic had no page.
  QString Sida() const { return sida_; }
  QTextBrowser* Lasare() const { return lasare_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Visa(const QString& fil);

  QString hjalpDir_;
  QString saknas_;
  QString sida_;
  QTextBrowser* lasare_;
};

}  // namespace qv
