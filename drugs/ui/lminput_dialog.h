#pragma once
// LMInput: the bolus dialog over its controller, and the bolus menu's drug items.
#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "drugs/bolus.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;

namespace qv {

struct Simulation;
class Fragor;

// The syringe drawing: barrel, emptied part, plunger rod and thumb rest, needle end, at the
// places the controller gives in twips.
class Spruta : public QWidget {
 public:
  explicit Spruta(QWidget* parent = nullptr);
  void Satt(int shape2Hojd, int line1Y1, int line2Y);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int shape2Hojd_ = 525, line1Y1_ = 375, line2Y_ = 360;
};

class LMInputDialog : public QDialog {
 public:
  // Loaded at the start of a session and kept, hidden, between uses. `help` opens the help
  // page of a context number.
  LMInputDialog(Simulation& s, QWidget* parent = nullptr, std::function<void(int)> help = {});
  ~LMInputDialog() override;

  LMInput& Kontroll() { return ctl_; }
  // A drug item's click: opens the dialog for the drug and returns when it has closed.
  void Ge(const LMMenyPost& post);
  // Shows the controller's state (used after every change).
  void Visa();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;  // no way out but OK, Cancel and Escape (as Cancel)

 private:
  void Efter();

  Simulation& s_;
  std::function<void(int)> help_;
  std::unique_ptr<Fragor> fragor_;
  LMInput ctl_;
  QLineEdit *dos_ = nullptr, *tid_ = nullptr;
  QLabel* enhet_ = nullptr;
  // The drug and its dose, as the title bar names them: without a window manager there is no
  // title bar.
  QLabel* rubrik_ = nullptr;
  QRadioButton *mg_ = nullptr, *ug_ = nullptr;
  QPushButton* ok_ = nullptr;
  Spruta* spruta_ = nullptr;
  QTimer timer1_, timer2_;
};

// The bolus menu: its seven groups and 29 drug items under `topp`. A click on an item calls
// `klick` with the item. The special items go into grupper[6] (insert the dextran hapten and
// the buffer before poster[28], Zofran).
struct BolusMeny {
  std::array<QMenu*, 7> grupper{};
  std::array<QAction*, 29> poster{};
};
BolusMeny ByggBolusMeny(QMenu* topp, const Simulation& s, const std::function<void(const LMMenyPost&)>& klick);
// Captions every drug item again from the current drug names (after a rename).
void UppdateraBolusMeny(BolusMeny& meny, const Simulation& s);

}  // namespace qv
