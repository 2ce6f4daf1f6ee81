#pragma once
// What the settings window acts on in the running program: the engine host and the patient
// monitor while they are loaded, the settings store, the sound service and the menus.
#include <QPointer>

#include <functional>
#include <string>

#include "record/ui/settings_window.h"

namespace qv {

class EngineHost;
class Installningar;
class MaxiMonitor;

class QtInstallningarOmgivning : public InstallningarOmgivning {
 public:
  QtInstallningarOmgivning(QWidget* parent, Installningar& store) : parent_(parent), store_(store) {}
  void SattMotor(EngineHost* host);
  void SattMonitor(MaxiMonitor* monitor);
  std::function<void(const std::string&)> spelaFil, nyttLarmljud;
  std::function<void()> uppdateraMenynamn;

  void HastighetAndrad() override;
  bool MonitorLarmPa() const override;
  void SattMonitorLarm(bool pa) override;
  void VisaTryckEnhet() override;
  void SpelaFil(const std::string& path) override;
  void NyttLarmljud(const std::string& path) override;
  bool SkrivTryckEnhet(const std::string& enhet) override;
  void UppdateraMenynamn() override;
  std::string ValjLarmfil(const std::string& folder) override;

 private:
  QWidget* parent_;
  Installningar& store_;
  QPointer<QObject> host_, monitor_;  // cleared when the engine or the monitor goes
  EngineHost* Host() const;
  MaxiMonitor* Monitor() const;
};

}  // namespace qv
