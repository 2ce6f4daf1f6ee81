#pragma once
// LMInf1..4: one syringe pump's window (drug, rate, start and stop).
#include <QTimer>
#include <QWidget>

#include <functional>

#include "drugs/pumps.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace qv {

struct Simulation;

class PumpWindow : public QWidget {
  Q_OBJECT
 public:
  PumpWindow(Simulation& s, int n, QWidget* parent = nullptr, std::function<void(int)> help = {});
  ~PumpWindow() override;
  PumpFonster& Kontroll() { return ctl_; }
  void Visa();
  // The session's end: Stop goes down, then the window may close.
  void StoppaForAvslut();

 signals:
  // The menu item `Pump`n shows this text.
  void MenyTextAndrad(int n, const QString& text);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Simulation& s_;
  PumpFonster ctl_;
  std::function<void(int)> help_;
  QComboBox* combo_;
  QPushButton *start_, *stop_;
  QLabel *lampa_, *label1_, *label2_, *label3_;
  QList<QToolButton*> spins_;
  QTimer blink_, refresh_;
  bool stangd_ = false;
};

}  // namespace qv
