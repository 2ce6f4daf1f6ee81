#pragma once
// Settings: speed of the simulation, the drug-name set and single drug names, sound effects
// and the alarm sound, and the unit of gas pressures. Created once and only hidden by OK and
// Cancel, so its controls keep their state between showings. LMNamnDialog renames one drug.
#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace qv {

struct Simulation;
class Fragor;

// What the settings window acts on outside itself. The main window gives the program's own
// (the session's SessionsOmgivning); tests give a recorder.
class InstallningarOmgivning {
 public:
  virtual ~InstallningarOmgivning() = default;
  // The speed factor has changed (already in gSimHastighet and TimerKlockaIntervall): the
  // engine's clock timer takes the new interval and the monitor's NIBP timer is rescaled.
  virtual void HastighetAndrad() = 0;
  // The monitor's alarm-sound switch (its click sets gAlarmSound); off while no monitor is loaded.
  virtual bool MonitorLarmPa() const = 0;
  virtual void SattMonitorLarm(bool pa) = 0;
  // The monitor shows gTryckEnhet beside its gas values.
  virtual void VisaTryckEnhet() = 0;
  // Plays a sound file once; a new alarm sound is loaded into the alarm and played once.
  virtual void SpelaFil(const std::string& path) = 0;
  virtual void NyttLarmljud(const std::string& path) = 0;
  // Writes the unit to the settings store ("Pressure"/"Unit"); false when it cannot.
  virtual bool SkrivTryckEnhet(const std::string& enhet) = 0;
  // The bolus drug menus take the names of the table.
  virtual void UppdateraMenynamn() = 0;
  // The file dialog for an alarm sound ("L*.wav" in `folder`); empty when cancelled.
  virtual std::string ValjLarmfil(const std::string& folder) = 0;
};

class SettingsWindow : public QDialog {
  Q_OBJECT
 public:
  // `userDir`: where "LMNamn.dat" and "Larm.wav" are written; `dataDir`: the shipped files.
  // `utanEgenMapp`: why the user has no folder of their own at all, else empty; then neither
  // file is written (nor the rename dialog's) and each says that cause.
  SettingsWindow(Simulation& s, Fragor& fragor, InstallningarOmgivning& omgivning, std::string userDir,
                 std::string dataDir, std::string utanEgenMapp = {}, QWidget* parent = nullptr);

  // The speed slider as code sets it (the end of a session sets 10); its handler runs.
  void SattSlider1(int varde);
  // A click on tab 1..4.
  void KlickaFlik(int flik);
  void OK();
  void Avbryt();
  // "Choose alarm sound", "Test", and the rename button.
  void ValjLarmljud();
  void Testa();
  void BytNamn();

  QSlider* Slider1() const { return slider1_; }
  QLabel* Label7() const { return label7_; }
  QComboBox* Combo1() const { return combo1_; }
  QPushButton* Command2() const { return command2_; }
  QRadioButton* DrogOption(int n) const { return n == 1 ? drog1_ : n == 2 ? drog2_ : drog3_; }
  QCheckBox* LjudCheck1() const { return ljud_; }
  QRadioButton* Option(int n) const { return n == 1 ? option1_ : option2_; }
  QTabWidget* TabStrip1() const { return tabs_; }
  const std::string& ValdNamnfil() const { return valdNamnfil_; }
  const std::string& ValdLarmfil() const { return valdLarmfil_; }
  const std::string& ValdEnhet() const { return valdEnhet_; }
  // The rename dialog: shown modally by BytNamn unless a test replaces it.
  std::function<void(int drug)> visaNamnDialog;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* ByggHastighet();
  QWidget* ByggLakemedel();
  QWidget* ByggLjud();
  QWidget* ByggEnheter();
  void FyllCombo();
  void Slider1Andrad(int v);
  void ValjNamnset(const char* fil);
  void BehallNamn();

  Simulation& s_;
  Fragor& fragor_;
  InstallningarOmgivning& omg_;
  std::string userDir_, dataDir_, utanEgenMapp_;
  QTabWidget* tabs_;
  QSlider* slider1_;
  QLabel* label7_;
  QComboBox* combo1_;
  QPushButton* command2_;
  QRadioButton *drog1_, *drog2_, *drog3_;
  QCheckBox* ljud_;
  QRadioButton *option1_, *option2_;
  std::string valdNamnfil_, valdLarmfil_, valdEnhet_;
};

class LMNamnDialog : public QDialog {
  Q_OBJECT
 public:
  // Renames drug `drug` (1..42); `combo` is the settings window's list, whose entry changes.
  // `utanEgenMapp` as for the settings window.
  LMNamnDialog(Simulation& s, int drug, QComboBox* combo, Fragor& fragor, InstallningarOmgivning& omgivning,
               std::string userDir, std::string dataDir, std::string utanEgenMapp = {}, QWidget* parent = nullptr);
  QLabel* Label2() const { return label2_; }
  QLineEdit* Text1() const { return text1_; }
  // A name above 48 characters is refused (the dialog stays open); otherwise the name is
  // stored in the table, the list and "LMNamn.dat", the menus follow and the dialog closes.
  void OK();

 private:
  Simulation& s_;
  int drug_;
  QComboBox* combo_;
  Fragor& fragor_;
  InstallningarOmgivning& omg_;
  std::string userDir_, dataDir_, utanEgenMapp_;
  QLabel* label2_;
  QLineEdit* text1_;
};

}  // namespace qv
