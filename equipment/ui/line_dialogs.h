#pragma once
// The modal dialogs of the venous accesses, the arterial line and the echo probe. Each is
// made by the menu item that shows it and run with exec(); the logic is the Qt-free
// controller of equipment/lines.h, so a dialog made anew behaves as one that was only hidden.
#include <QDialog>

#include <functional>

#include "equipment/lines.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qv {

struct Simulation;
class MaxiMonitor;

// What the line dialogs change on the patient monitor, when one is open: the arterial
// pressure read-outs emptied when the line comes out, the echo clip and the "no probe" notice
// when the probe goes in or out. Whoever shows a dialog connects it to the monitor.
struct MonitorKoppling {
  std::function<void()> tomArtarTryck;
  std::function<void(const QString& klipp, bool ingenSond)> sattEko;
};
// The connection to `monitor` (nothing happens once it has gone).
MonitorKoppling MonitorKopplingTill(MaxiMonitor* monitor);

// Picture on the left, the dialog's own controls on the right, OK and Cancel below.
// Closing the window is Cancel.
class LinjeDialog : public QDialog {
  Q_OBJECT
 public:
  MonitorKoppling monitor;

 protected:
  LinjeDialog(Simulation& s, QWidget* parent, const QString& titel);
  void SattBild(const std::string& namn);
  QCheckBox* Ruta(const QString& text, const QString& tips);
  QLabel* Lartext(const QString& text);
  QLineEdit* MaxFlode();  // "Maximum total flow" and its box
  virtual void Ok() = 0;
  virtual void Avbryt() = 0;
  void done(int r) override;

  Simulation& s_;
  QLabel* bild_;
  QVBoxLayout* innehall_;
  std::string bildNamn_;
};

class VenInfartDialog : public LinjeDialog {
  Q_OBJECT
 public:
  VenInfartDialog(Simulation& s, QWidget* parent = nullptr);
  VenInfartKontroll& Kontroll() { return ctl_; }

 protected:
  void Ok() override;
  void Avbryt() override;

 private:
  void Visa();
  VenInfartKontroll ctl_;
  QCheckBox *check1_, *check2_, *check3_;
  QLineEdit* text1_;
};

class CVKDialog : public LinjeDialog {
  Q_OBJECT
 public:
  CVKDialog(Simulation& s, QWidget* parent = nullptr);
  CVKKontroll& Kontroll() { return ctl_; }

 protected:
  void Ok() override;
  void Avbryt() override;

 private:
  void Visa();
  CVKKontroll ctl_;
  QCheckBox* check4_;
  QLineEdit* text1_;
};

class ArtKatDialog : public LinjeDialog {
  Q_OBJECT
 public:
  ArtKatDialog(Simulation& s, QWidget* parent = nullptr);
  ArtKatKontroll& Kontroll() { return ctl_; }

 protected:
  void Ok() override;
  void Avbryt() override {}

 private:
  ArtKatKontroll ctl_;
  QCheckBox* check1_;
};

class TEEDialog : public LinjeDialog {
  Q_OBJECT
 public:
  TEEDialog(Simulation& s, QWidget* parent = nullptr);
  TEEKontroll& Kontroll() { return ctl_; }

 protected:
  void Ok() override;
  void Avbryt() override {}

 private:
  TEEKontroll ctl_;
  QCheckBox* check1_;
};

}  // namespace qv
