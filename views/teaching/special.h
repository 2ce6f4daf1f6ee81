#pragma once
// The special values window: seventeen of the engine's inner variables by their own names,
// refreshed once a second, for watching the factors no other view shows.
#include <QWidget>

#include <array>

class QLabel;

namespace qv {

struct Simulation;

class Special : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load: the open flag set.
  explicit Special(Simulation& s, QWidget* parent = nullptr);
  ~Special() override;  // unload: the flag back to 0

  void SpecialUtmatning();
  QString Varde(int i) const;  // Label1..17 as shown, i 1..17

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  Simulation& s_;
  std::array<QLabel*, 17> etiketter_{};
};

}  // namespace qv
