#pragma once
// The mini monitor: six vital values as plain numbers.
#include <QWidget>

#include <array>

class QLabel;

namespace qv {

struct Simulation;

class MiniMonitor : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load: captions, tooltips and the open flag.
  MiniMonitor(Simulation& s, QWidget* parent = nullptr);
  ~MiniMonitor() override;  // unload: the flag goes back to 0

  // The once-a-second refresh: HR, BP, SaO2, etCO2, CVP, PIP.
  void Refresh();
  QString Varde(int i) const;  // label 0..5 as shown

 private:
  Simulation& s_;
  std::array<QLabel*, 6> varden_{};
};

}  // namespace qv
