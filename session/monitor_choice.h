#pragma once
// MonitorVal: the last window before a simulation runs. The trainee chooses the monitoring:
// Standard, Advanced, or a personal choice among five extra lines and probes. Continue hands
// the choice to whoever starts the simulation; Cancel may end the program.
#include <QDialog>

#include <array>
#include <functional>

#include "views/logic/vagen.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace qv {

struct Simulation;
class Rutor;

class MonitorVal : public QDialog {
  Q_OBJECT
 public:
  MonitorVal(Simulation& s, QString dataDir, Rutor& rutor, std::function<void(int)> hjalp, QWidget* parent = nullptr);

  // Continue: the choice made; the window is already hidden when this runs.
  std::function<void(UtrustningsVal, const Extrautrustning&)> starta;
  std::function<void()> avsluta;  // Cancel confirmed: the program ends at once

  void ValjAlternativ(UtrustningsVal val);  // a click on an option button
  void KlickaExtra(int ruta);               // a click on box 7..11 (ticks or unticks it)
  void StartaSimulering();                   // Continue (button or Enter)
  void Avbryt();

  UtrustningsVal Val() const { return val_; }
  Extrautrustning Extra() const;
  QCheckBox* Ruta(int nr) const { return rutor7_11_[static_cast<std::size_t>(nr)]; }
  QLabel* Bild() const { return bild_; }
  QString BildNamn() const { return bildNamn_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override {}

 private:
  void VisaBild(const std::string& namn);

  Simulation& s_;
  QString dir_;
  Rutor& rutor_;
  std::function<void(int)> hjalp_;
  UtrustningsVal val_ = UtrustningsVal::Standard;
  std::array<QRadioButton*, 3> alternativ_{};
  std::array<QCheckBox*, 12> rutor7_11_{};  // boxes 1..11 (0 unused)
  QLabel* bild_;
  QString bildNamn_;
};

}  // namespace qv
