#pragma once
// The splash window: a timed show of about 14 seconds (the title picture with its labels and
// a welcome sound, a laryngoscope whose lamp lights with a snap, an acknowledgements
// picture). Any key that types a character, or a click on it, closes it at once.
#include <QDialog>

class QLabel;
class QTimer;

namespace qv {

class LjudTjanst;

struct IntroTexter {
  QString rubrik;   // Label2: heading
  QString firma;    // Label3: the maker
  QString version;  // Label5: "English version 0.1.0"
  QString datum;    // Label4: release
};

class Intro1 : public QDialog {
  Q_OBJECT
 public:
  Intro1(const QString& dataDir, const IntroTexter& texter, LjudTjanst& ljud, QWidget* parent = nullptr);

  // The stage the next tick performs: 0, 1, 2, then 3 (the last, which closes the window).
  int Stadium() const { return stadium_; }
  // One tick of the stage timer; public so a test can step through the stages.
  void Tick();
  QTimer& Timer() { return *timer_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void VisaSteg(QWidget* w);

  QString dir_;
  LjudTjanst& ljud_;
  QLabel* fxImage2_;  // title picture, later the acknowledgements picture
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label4_;
  QLabel* label5_;
  QLabel* image1_;    // icon
  QLabel* fxImage1_;  // laryngoscope
  QLabel* shape1_;    // the laryngoscope's lamp
  QTimer* timer_;
  int stadium_ = 0;
  bool visad_ = false;
};

}  // namespace qv
