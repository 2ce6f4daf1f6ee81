#pragma once
// Premed: the premedication given half an hour before the patient reaches the theatre. The
// window offers four premedications or none; Continue writes the chosen drug's state at the
// time the simulation starts and the record's first line, Back returns to the case choice.
#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>

#include "views/logic/vagen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qv {

struct Simulation;
class Rutor;

class Premed : public QDialog {
  Q_OBJECT
 public:
  Premed(Simulation& s, QString dataDir, Rutor& rutor, std::function<void(int)> hjalp, QWidget* parent = nullptr);

  std::function<void()> tillbaka;  // Back: the case choice again, nothing changed
  std::function<void()> klar;      // given (or none): the equipment choice next

  // A click on one of the five choices.
  void Valj(PremedVal val);
  PremedVal Vald() const { return val_; }
  // Continue (button, Enter anywhere, or the trainee closing the window).
  void BekraftaPremed();
  void Tillbaka();

  QLineEdit* Dos() const { return dos_; }
  QGroupBox* DosRam() const { return ram_; }
  QLabel* Forklaring() const { return forklaring_; }
  QLabel* Bild() const { return bild_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override {}

 private:
  void VagraDos();

  Simulation& s_;
  Rutor& rutor_;
  std::function<void(int)> hjalp_;
  PremedVal val_ = PremedVal::Ingen;
  std::array<QRadioButton*, 6> val_knappar_{};
  QLabel* forklaring_;
  QGroupBox* ram_;
  QLineEdit* dos_;
  QLabel* bild_;
  QTimer timer1_;
};

}  // namespace qv
