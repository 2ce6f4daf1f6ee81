#pragma once
// INFInput: hang a fluid bag on a drip, set its rate, start a new infusion.
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "drugs/drips.h"
#include "drugs/ui/message_fragor.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class QGroupBox;

namespace qv {

struct Simulation;

class DripDialog : public QDialog {
  Q_OBJECT
 public:
  DripDialog(Simulation& s, QWidget* parent = nullptr, std::function<void(int)> help = {});
  ~DripDialog() override;
  DroppDialog& Kontroll() { return *ctl_; }
  // Shows the controller's texts and states (after every action).
  void Visa();
  // The once-a-second refresh: what has run in from the bag, then the texts.
  void Uppdatera();

 protected:
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Ok();
  void Animera();
  Simulation& s_;
  MessageBoxFragor fragor_;
  std::unique_ptr<DroppDialog> ctl_;
  std::function<void(int)> help_;
  QListWidget* list_;
  QLabel *namn_, *label1_, *label4_, *label5_, *label6_;
  // The drip's title (its number, or its bag's fluid) inside the window: without a window
  // manager there is no title bar.
  QLabel* rubrik_;
  QGroupBox *frame1_, *frame2_, *frame3_;
  QWidget* rateRow_;
  QPushButton *ny_, *ok_, *avbryt_;
  QWidget* kammare_;
  QTimer anim_;
  // The state last laid out: the fluid list (true) or the hung bag and its rate (false).
  std::optional<bool> listlageVisat_;
};

}  // namespace qv
