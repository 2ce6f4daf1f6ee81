#pragma once
// DEF: the defibrillator's window: energy, charge, SYNC, DC shock, the ECG strip the
// monitor's heartbeat draws on (a trace view named "Bild1") and the heart rate.
#include <QTimer>
#include <QWidget>

#include "equipment/defib.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace qv {

struct Simulation;
class EngineHost;
class TraceView;
class LaddStapel;

class DEFWindow : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load; closing it unloads it and deletes it later.
  DEFWindow(Simulation& s, QWidget* parent = nullptr);
  ~DEFWindow() override;
  DEFKontroll& Kontroll() { return ctl_; }
  TraceView& Remsa() { return *remsa_; }

  // Writes the heart rate at every heartbeat.
  void AnslutMotor(EngineHost& host);
  void VisaPuls();
  // Controls a saved simulation keeps and sets again.
  int Energi() const;
  void SattEnergi(int joule);  // as the slider's own change
  bool SynkNere() const;
  void SattSynk(bool nere);    // as a click on SYNC
  bool FrysNere() const;
  void SattFrys(bool nere);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Visa();
  Simulation& s_;
  DEFKontroll ctl_;
  QSlider* energi_;
  QLabel *energiText_, *puls_, *lampa_;
  QPushButton *ladda_, *stot_;
  QToolButton *synk_, *frys_;
  LaddStapel* stapel_;
  TraceView* remsa_;
  QTimer laddning_;
  bool stangd_ = false;
};

}  // namespace qv
