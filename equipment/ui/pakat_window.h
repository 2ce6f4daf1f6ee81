#pragma once
// PAKat: the pulmonary-artery catheter window, not modal. The catheter, its depth and its
// balloon change the moment the trainee acts; Close commits the maximum infusion rate.
#include <QWidget>

#include "equipment/lines.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace qv {

struct Simulation;

class PAKatWindow : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load.
  PAKatWindow(Simulation& s, QWidget* parent = nullptr);
  PAKatKontroll& Kontroll() { return ctl_; }
  // The end of the session unloads the window from code: nothing is committed.
  void StangFranKod();
  // Close (the button, or the window's own close).
  void Stang();

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Visa();
  Simulation& s_;
  PAKatKontroll ctl_;
  QCheckBox* check1_;
  QWidget *panel_, *ballongRuta_;
  QScrollBar* djup_;
  QToolButton* ballong_;
  QLabel *bild_, *djupText_;
  QLineEdit* text2_;
  std::string visadBild_;
  bool stangd_ = false;
};

}  // namespace qv
