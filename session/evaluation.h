#pragma once
// PoängForm: the evaluation. Twelve boxes show the share of simulated time each vital value
// spent outside its limits, beside the simulated time, the total score and the score per
// minute. The counting itself runs with the engine's clock; this window only shows it.
#include <QWidget>

#include <array>
#include <functional>

class QLabel;

namespace qv {

struct Simulation;

class PoangForm : public QWidget {
  Q_OBJECT
 public:
  // The load: captions, the open flag, and the read-outs as they stand (empty while no
  // simulated time has passed), also while the engine is paused and no refresh comes.
  explicit PoangForm(Simulation& s, QWidget* parent = nullptr);
  ~PoangForm() override;  // unload: the open flag goes back to 0

  // The refresher (PoangUtmatning), once a second while the window is open.
  void Refresh();
  // The Close button.
  std::function<void()> stang;

  QString Procent(int kategori) const;  // box 1..12 as shown
  QString Tid() const;
  QString Totalt() const;
  QString PerMinut() const;

 private:
  Simulation& s_;
  std::array<QLabel*, 13> procent_{};
  QLabel *tid_, *totalt_, *perMinut_;
};

}  // namespace qv
