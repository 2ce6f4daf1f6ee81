#include "session/settings_surroundings.h"

#include <QFileDialog>

#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "session/settings_store.h"
#include "views/maxi_monitor.h"

namespace qv {

void QtInstallningarOmgivning::SattMotor(EngineHost* host) { host_ = host; }
void QtInstallningarOmgivning::SattMonitor(MaxiMonitor* monitor) { monitor_ = monitor; }
EngineHost* QtInstallningarOmgivning::Host() const { return static_cast<EngineHost*>(host_.data()); }
MaxiMonitor* QtInstallningarOmgivning::Monitor() const { return static_cast<MaxiMonitor*>(monitor_.data()); }

void QtInstallningarOmgivning::HastighetAndrad() {
  if (EngineHost* h = Host()) h->SetSpeed(h->Sim().gSimHastighet);
  if (MaxiMonitor* m = Monitor()) m->OmskalaNIBPTimer();
}
bool QtInstallningarOmgivning::MonitorLarmPa() const { return Monitor() && Monitor()->LarmLjudPa(); }
void QtInstallningarOmgivning::SattMonitorLarm(bool pa) {
  if (MaxiMonitor* m = Monitor()) m->SattLarmLjudPa(pa);
}
void QtInstallningarOmgivning::VisaTryckEnhet() {
  if (MaxiMonitor* m = Monitor()) m->SattTryckEnhet();
}
void QtInstallningarOmgivning::SpelaFil(const std::string& path) {
  if (spelaFil) spelaFil(path);
}
void QtInstallningarOmgivning::NyttLarmljud(const std::string& path) {
  if (nyttLarmljud) nyttLarmljud(path);
}
bool QtInstallningarOmgivning::SkrivTryckEnhet(const std::string& enhet) { return store_.SparaEnhet(enhet); }
void QtInstallningarOmgivning::UppdateraMenynamn() {
  if (uppdateraMenynamn) uppdateraMenynamn();
}
std::string QtInstallningarOmgivning::ValjLarmfil(const std::string& folder) {
  return QFileDialog::getOpenFileName(parent_, QString(), QString::fromStdString(folder), "L*.wav").toStdString();
}

}  // namespace qv
