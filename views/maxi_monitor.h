#pragma once
// The patient monitor: five tabs (standard, circulation, ventilation, echo, alarms), the
// column of read-outs beside them, the heart-rate strip, the non-invasive pressure unit and
// the nerve stimulator. It draws every heartbeat and breathing phase on its trace pictures
// and refreshes its numbers and alarms once a second.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "views/logic/hjartslag.h"
#include "views/logic/larm.h"
#include "views/logic/nibp.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace qv {

struct Simulation;
class EngineHost;
class TraceView;
class TOFStaplar;
class EchoPlayer;
class FargLampa;

class MaxiMonitor : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load: the open flag, the NIBP unit at "5min" with its timer
  // running, captions from the string table.
  MaxiMonitor(Simulation& s, QWidget* parent = nullptr);
  // Unload: the open flag goes back to 0.
  ~MaxiMonitor() override;

  // Draws the engine's heartbeats and breathing phases, and pauses the NIBP timer with it.
  void AnslutMotor(EngineHost& host);

  // The once-a-second refresh: numbers and gas table, then the alarm check.
  void Refresh();
  void MaxiMonitorUtmatning();
  void LarmUtmatning();
  // One heartbeat on every trace picture (also on the defibrillator's strip while it is open).
  void RitaHjartslag();
  // The breathing phases the engine has drawn since the last call.
  void RitaAndning();
  // The simulated clock panel.
  void VisaKlocka();
  // Writes a named read-out as the refreshers do (a label inside a trace picture is sized to
  // its text and kept at its place there).
  void SattText(const char* namn, const std::string& text);

  // NIBP: one reading now; the interval spin; the timer re-timed after a speed change.
  void MatNIBP();
  void NIBPSpinn(bool ned);
  void OmskalaNIBPTimer();
  const std::string& NIBPLabel() const { return nibpLabel_; }
  const QTimer& NIBPTimer() const { return nibpTimer_; }
  // One train-of-four stimulation.
  void StimuleraTOF();

  // Controls other windows set or save.
  int ValdFlik() const;          // 1..5
  void ValjFlik(int flik);       // as a click on the tab
  bool Hjartljud() const;        // the heart-sound ribbon
  void SattHjartljud(bool pa);
  bool LarmLjudPa() const;       // "Alarm Sound ON"
  void SattLarmLjudPa(bool pa);
  bool VisaGranser() const;      // "Alarm Limits SHOW"
  void SattVisaGranser(bool pa);
  void SattTryckEnhet();         // the unit beside end-tidal CO2, from the settings
  void SattEkoKlipp(const QString& fil);
  QString EkoKlipp() const { return ekoKlipp_; }
  // The echo tab's player (the clip, its play rate).
  EchoPlayer& EkoSpelare() { return *eko_; }
  void SattIngenSond(bool synlig);
  // The arterial line is out: its pressure read-outs are emptied (no beat writes them again).
  void TomArtarTryck();
  // The end of a session: the last wedge reading gives way to dashes.
  void VisaIngenKil();
  // The echo tab's notice that the clip cannot follow the heart at this speed.
  void SattEkoNotis(bool synlig);
  // The defibrillator's strip, drawn with every beat while that window is open (null: none).
  void SattDefRemsa(TraceView* remsa);

  // The alarm sound; without one set the sound file is queued for the engine's sound outlet.
  void SattLarmLjud(std::function<void()> spela) { spelaLarm_ = std::move(spela); }
  // The program unloads the window: the next close is let through.
  void TillatStang() { farStangas_ = true; }

  TraceView& Picture1() { return *picture1_; }
  TraceView& Picture2() { return *picture2_; }
  TraceView& Picture4() { return *picture4_; }
  // Every trace picture shows what is drawn so far (no sweep pending).
  void VisaAllaKurvor();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QWidget* ByggStandard();
  QWidget* ByggCirkulation();
  QWidget* ByggVentilation();
  QWidget* ByggEko();
  QWidget* ByggLarm();
  QWidget* ByggLasKolumn();
  QWidget* ByggPulsRemsa();
  // A label named as its control, in one of the looks of the style sheet ("rubrik", "enhet",
  // "varde", "litet"; none for plain text).
  QLabel* Etikett(const QString& namn, const QString& text = {}, const char* roll = nullptr);
  void LampaAv();
  void NIBPTick();
  void VisaNIBP();
  // The read-out of that name (null for none); the labels are indexed once, when built.
  QLabel* Las(const char* namn) const;
  char Decimal() const;

  Simulation& s_;
  QPointer<EngineHost> host_;
  QTabBar* flikar_ = nullptr;
  QStackedWidget* sidor_ = nullptr;
  TraceView* picture1_ = nullptr;
  TraceView* picture2_ = nullptr;
  TraceView* picture4_ = nullptr;
  QPointer<TraceView> defRemsa_;
  std::unordered_map<std::string, QLabel*> lasningar_;
  FargLampa* lampa_ = nullptr;
  QToolButton* hjartljud_ = nullptr;
  QCheckBox* larmLjud_ = nullptr;
  QCheckBox* visaGranser_ = nullptr;
  std::array<FargLampa*, kAntalLarm + 1> larmLampor_{};
  std::array<QLineEdit*, kAntalLarm + 1> larmGranser_{};
  std::vector<QWidget*> granserVisas_;
  TOFStaplar* tof_ = nullptr;
  EchoPlayer* eko_ = nullptr;
  QString ekoKlipp_;

  std::string nibpLabel_ = "5min";
  NIBPVisning nibp_;
  QTimer nibpTimer_;
  QTimer lampTimer_;
  KurvPaneler paneler_;
  std::function<void()> spelaLarm_;
  bool farStangas_ = false;
  bool lasningarFasta_ = false;
  std::string ikonNamn_;
  int andningRensad_ = 0;
  std::size_t andningRitade_ = 0;
};

}  // namespace qv
