#pragma once
// ECC: the heart-lung machine's window. Its controls drive the Qt-free controller of
// equipment/ecc.h; a drawing of the machine shows the tubing coloured by the blood in it, the
// venous clamp, the reservoir level and the turning pumps.
#include <QColor>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "equipment/ecc.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;

namespace qv {

struct Simulation;
class EngineHost;
class ECCRitning;

class ECCWindow : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load. Closing it by the trainee is refused while blood runs
  // through the machine; an accepted close unloads it and deletes the window later.
  ECCWindow(Simulation& s, QWidget* parent = nullptr);
  ~ECCWindow() override;
  ECCKontroll& Kontroll() { return ctl_; }
  // The main pump's and the suction's controls, which a window opened beside the machine
  // should leave in view (the trainee works them through the whole bypass), in this window's
  // coordinates.
  QRegion Reglagen() const;

  // How long the gas-flow slider stays still before it counts as resting, ms.
  static constexpr int kGasVilaMs = 1000;

  // Shows what the engine wrote after each model step (level, a stop of the pump).
  void AnslutMotor(EngineHost& host);
  // The once-a-second refresher: saturation, index, the colours of the blood, the tooltip.
  void Uppdatera();
  // Shows the shared state after a model step.
  void VisaTillstand();
  // A saved simulation has set the machine's settings directly: every control shows them.
  void VisaAterstallt();
  // Pause, continue and the save dialog switch the three timers off and on.
  void SattTimrar(bool pa);
  // The end of the session unloads the window from code, also with the pump running.
  void StangFranKod();

  // For tests and screenshots: the timers' intervals (0 = not running).
  int PumpBlink() const { return timer1_.isActive() ? timer1_.interval() : 0; }
  int SugBlink() const { return timer2_.isActive() ? timer2_.interval() : 0; }
  void KorTimer3() { ctl_.Timer3(); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Visa();
  void SynkaTimrar();
  Simulation& s_;
  ECCKontroll ctl_;
  ECCRitning* ritning_;
  QWidget* pumpPanel_ = nullptr;
  QWidget* sugPanel_ = nullptr;
  QLineEdit *text1_, *text2_, *text3_, *text4_, *text5_, *text6_, *text7_, *text8_, *text9_, *text10_;
  QProgressBar *bar1_, *bar2_;
  QSlider* gas_;
  QTimer timer1_, timer2_, timer3_;
  // Restarted by each move of the gas-flow slider; when it runs out the slider rests.
  QTimer gasVila_;
  bool timrarPa_ = true;
  bool franKod_ = false;
  bool stangd_ = false;
};

}  // namespace qv
