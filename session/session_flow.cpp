#include "session/session_flow.h"

#include <QApplication>
#include <QTimer>

#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "record/readouts.h"
#include "session/boxes.h"
#include "session/main_window.h"
#include "session/settings_store.h"
#include "session/sound.h"

namespace qv {

SessionFlode::SessionFlode(Simulation& s, EngineHost& motor, MDIOpSal& fonster, Rutor& rutor, LjudTjanst& ljud,
                           Installningar& inst)
    : s_(s), motor_(motor), fonster_(fonster), rutor_(rutor), ljud_(ljud), inst_(inst) {
  fonster_.SattHandling("MenyNySimulering", [this] { MenyNySimulering(); });
  fonster_.SattHandling("OpenSimulering", [this] { OpenSim(); });
  fonster_.SattHandling("Sparasimulering", [this] { Sparasimulering(); });
  fonster_.SattHandling("Paus", [this] { Paus(); });
  fonster_.SattHandling("Fortsätt", [this] { Fortsatt(); });
  fonster_.SattHandling("AvslutaProgram", [this] { AvslutaProgram(); });
  fonster_.SattStangFraga([this] { return StangFonster(); });

  QObject::connect(&motor_, &EngineHost::Stepped, &fonster_, [this] { TomUtkorg(); });
  // Each beat sounds the pulse tone while it is switched on, except in ventricular fibrillation.
  QObject::connect(&motor_, &EngineHost::Heartbeat, &fonster_, [this] {
    if (s_.gHRSound != 0 && s_.Rytm != "VF") ljud_.SpelaPuls();
    TomUtkorg();
  });
  QObject::connect(&motor_, &EngineHost::BreathPhaseDone, &fonster_, [this] { TomUtkorg(); });
  // The death question is asked from the event loop, after the step that found it.
  QObject::connect(&motor_, &EngineHost::PatientDied, &fonster_, [this] { PatientenAvled(); },
                   Qt::QueuedConnection);
}

QString SessionFlode::T(int n) const { return QString::fromStdString(s_.Text(n)); }

void SessionFlode::VidAvslut(AvslutSteg steg, std::function<void()> gor) { avslut_[steg].push_back(std::move(gor)); }

void SessionFlode::SattFas(Fas f) {
  fas_ = f;
  fonster_.SattFas(f);
  // A notice under the modal chain could be neither read nor closed: it waits for the chain.
  if (IKedjan(f)) ljud_.HallMeddelande(true);
}

// ---- engine ----

// Stopping the engine covers the heart-lung machine's timers while its window is open.
void SessionFlode::MotorAv() {
  motor_.Pause();
  if (s_.gECCOppen != 0 && krokar.eccTimrar) krokar.eccTimrar(false);
}

void SessionFlode::MotorPa() {
  motor_.Continue();
  if (s_.gECCOppen != 0 && krokar.eccTimrar) krokar.eccTimrar(true);
}

void SessionFlode::TomUtkorg() {
  // Taken out first: showing a message or a sound may run code that raises more.
  std::vector<EngineMessage> meddelanden;
  std::vector<std::string> ljud;
  std::swap(meddelanden, s_.ut.messages);
  std::swap(ljud, s_.ut.sounds);
  for (const EngineMessage& m : meddelanden) {
    fonster_.VisaMeddelande(QString::fromStdString(m.title), QString::fromStdString(m.text));
    if (!m.picture.empty()) fonster_.SattMeddelandeBild(QString::fromStdString(m.picture));
  }
  // The three repeating sounds are asked for by their file names and play from their own
  // players; every other name is a named effect.
  for (const std::string& name : ljud) {
    const QString n = QString::fromStdString(name);
    if (n.compare("puls.wav", Qt::CaseInsensitive) == 0) {
      ljud_.SpelaPuls();
    } else if (n.compare("resp.wav", Qt::CaseInsensitive) == 0) {
      ljud_.SpelaAndning();
    } else if (n.compare("Larm.wav", Qt::CaseInsensitive) == 0) {
      ljud_.SpelaLarm();
    } else {
      ljud_.SpelaLjud(n);
    }
  }
  fonster_.UppdateraMenyer();  // the engine may have changed an item's state (start of surgery)
}

// ---- new simulation and its chain ----

void SessionFlode::MenyNySimulering() {
  if (s_.gSimTid > 0 &&
      rutor_.Visa(T(19), T(12), Knappar::OkAvbryt, Ikon::Ingen, Svar::Ok) == Svar::Avbryt)
    return;
  // The record is about to be cleared: it may be printed first, as at the end of the program.
  MotorAv();
  ErbjudUtskrift();
  AvslutaSimulering();
  NySimulering();
}

void SessionFlode::NySimulering() {
  SattFas(Fas::Fallval);
  if (krokar.visaFallval) {
    krokar.visaFallval();
  } else {
    KedjanKlar();  // no case choice to show: the theatre stays empty
  }
}

void SessionFlode::FallStartat() {
  if (fas_ != Fas::Fallval) return;
  SattFas(Fas::Premedicinering);
  if (krokar.visaPremedicinering) {
    krokar.visaPremedicinering();
  } else {
    PremedKlar();
  }
}

void SessionFlode::PremedTillbaka() {
  if (fas_ != Fas::Premedicinering) return;
  SattFas(Fas::Fallval);
  if (krokar.visaFallval) krokar.visaFallval();
}

void SessionFlode::PremedKlar() {
  if (fas_ != Fas::Premedicinering) return;
  SattFas(Fas::Utrustningsval);
  if (krokar.visaUtrustningsval) {
    krokar.visaUtrustningsval();
  } else {
    UtrustningKlar();
  }
}

void SessionFlode::StartaMotor() {
  if (!motor_.IsLoaded()) {
    // Every session, new or opened from a save, gets its own random events; the save holds
    // no base, so an opened simulation draws a new one as well.
    s_.slumpBas = SlumpBasFranKlockan();
    motor_.Load();
  }
  TomUtkorg();
}

void SessionFlode::UtrustningKlar() {
  if (fas_ != Fas::Utrustningsval) return;
  StartaMotor();
  SattFas(Fas::Igang);
  KedjanKlar();
}

void SessionFlode::FallvalOppnaSparad() {
  if (fas_ != Fas::Fallval) return;
  OpenSim();
  KedjanKlar();
}

void SessionFlode::AvslutaGenast() { SlutaProgrammet(); }

// What follows the case choice however it returned: the menus of the new session and the
// record window in its place. At start-up this is also where the menus become usable.
void SessionFlode::KedjanKlar() {
  if (slut_) return;
  if (IKedjan(fas_)) SattFas(motor_.IsLoaded() ? Fas::Igang : Fas::IngenSession);
  fonster_.SattMenySynlighet();
  s_.MenyStartaAktiv = -1;
  if (motor_.IsLoaded() && krokar.minimeraJournal) krokar.minimeraJournal();
  fonster_.SattToppmenyerPa(true);
  // Shown now, over the session's windows.
  ljud_.HallMeddelande(false);
}

// ---- saved simulations ----

void SessionFlode::OpenSim() {
  if (s_.gSimTid > 0 && rutor_.Visa(T(1), T(53), Knappar::JaNej, Ikon::Ingen, Svar::Ja) == Svar::Nej) return;
  // The running session's record is about to be cleared: it may be printed first, as when a
  // new simulation, the death of the patient or the end of the program ends a session.
  MotorAv();
  ErbjudUtskrift();
  AvslutaSimulering();
  if (krokar.visaOppnaForm) {
    krokar.visaOppnaForm();
  } else {
    rutor_.Meddela(T(1), T(62));  // nothing is restored, and the trainee is told so
  }
  if (s_.gSimTid > 0) {
    StartaMotor();
    if (krokar.visaPatient) krokar.visaPatient();
    if (krokar.ordnaOppnade) krokar.ordnaOppnade();
    SattFas(Fas::Igang);
  } else if (!IKedjan(fas_)) {
    SattFas(Fas::IngenSession);
  }
  s_.MenyExtubationAktiv = s_.gIntuberad != 0 ? int16_t{-1} : int16_t{0};
  s_.MenyIntubationAktiv = s_.gIntuberad != 0 ? int16_t{0} : int16_t{-1};
  fonster_.SattMenySynlighet();
  fonster_.UppdateraMenyer();
}

void SessionFlode::Sparasimulering() {
  if (!krokar.visaSparaForm) {
    rutor_.Meddela(T(1), T(61));
    return;
  }
  // A save during a pause leaves the engine stopped when its dialog closes.
  const bool varPausad = fas_ == Fas::Pausad;
  if (!varPausad) MotorAv();
  krokar.visaSparaForm();
  if (!varPausad && !slut_ && motor_.IsLoaded()) MotorPa();
}

// ---- pause ----

void SessionFlode::Paus() {
  if (fas_ != Fas::Igang) return;
  fonster_.VisaPaus([this] { Fortsatt(); });
  fonster_.SattPausTitel(true);
  MotorAv();
  SattFas(Fas::Pausad);
}

void SessionFlode::Fortsatt() {
  if (fas_ != Fas::Pausad) return;
  MotorPa();
  SattFas(Fas::Igang);
  fonster_.SattPausTitel(false);
  fonster_.StangPaus();
}

// ---- the end ----

bool SessionFlode::AvslutaProgram() {
  if (slut_) return true;
  if (rutor_.Visa(T(1), T(12), Knappar::JaNej, Ikon::Fraga, Svar::Ja) == Svar::Nej) return false;
  motor_.Unload();
  StangProgram();
  SlutaProgrammet();
  return true;
}

void SessionFlode::StangProgram() {
  if (s_.gSimTid == 0) return;
  ljud_.SpelaLjud("SHUTDOWN.WAV");
  ErbjudUtskrift();
  inst_.SparaLjud(s_);
}

void SessionFlode::ErbjudUtskrift() {
  if (s_.gSimTid == 0) return;
  if (rutor_.Visa(T(1), T(43), Knappar::JaNej, Ikon::Ingen, Svar::Nej) == Svar::Ja) {
    if (krokar.skrivUtJournal) {
      krokar.skrivUtJournal();
    } else {
      rutor_.Meddela(T(1), T(9));
    }
  }
}

void SessionFlode::SlutaProgrammet() {
  slut_ = true;
  fonster_.SattSlutar();
  motor_.Unload();
  if (avsluta_) avsluta_();
}

void SessionFlode::AvslutaSimulering() {
  for (int i = 0; i <= static_cast<int>(AvslutSteg::PAKat); ++i) {
    const auto steg = static_cast<AvslutSteg>(i);
    if (steg == AvslutSteg::Motor) motor_.Unload();
    if (steg == AvslutSteg::PatientAterstall) s_.gLage = 0;  // the table level again
    if (steg == AvslutSteg::Meddelande) fonster_.StangMeddelande();
    const auto it = avslut_.find(steg);
    if (it == avslut_.end()) continue;
    for (auto& g : it->second) g();
  }
  // A session finished while paused leaves no pause behind.
  fonster_.StangPaus();
  fonster_.SattPausTitel(false);
  s_.MenyIntubationAktiv = -1;
  s_.MenyExtubationAktiv = 0;
  if (s_.gSimTid > 0) rutor_.Meddela(T(1), T(27));
  s_.gSimTid = 0;
  s_.gSimMinuter = 0;
  // The next session's first lines (the equipment's, before the engine's first refresh) carry
  // its own clock, not the one this session ended at.
  JournalTidUtmatning(s_);
  s_.gPAKatPosition = 0;
  s_.gKADInlagd = 0;
  s_.gCVKInlagd = 0;
  s_.gPAKatInlagd = 0;
  s_.gArtKatInlagd = 0;
  s_.gTEEInlagd = 0;
  s_.gECCOppen = 0;
  s_.gECCVenosOppning = 100;
  s_.gECCFlode = 0;
  s_.InstallningarHastighet = 10;
  if (!IKedjan(fas_)) SattFas(fas_ == Fas::Uppstart ? Fas::Uppstart : Fas::IngenSession);
  fonster_.UppdateraMenyer();
}

void SessionFlode::PatientenAvled() {
  if (slut_ || !motor_.IsLoaded()) return;
  // A question the trainee still has open runs its own event loop: asking here would end the run
  // and start the next one inside it, and its answer would then act on the new patient. Ask once
  // it has closed.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(100, &fonster_, [this] { PatientenAvled(); });
    return;
  }
  s_.ut.deathRaised = false;
  // A state that broke down is not a death the trainee caused: the box says what happened.
  const bool trasig = !s_.ut.notANumber.empty();
  s_.ut.notANumber.clear();
  rutor_.Meddela(T(1), trasig ? T(42) : T(44));
  // The question names what each answer does: Yes leaves the program, No starts anew.
  if (rutor_.Visa(T(1), T(63), Knappar::JaNej, Ikon::Information, Svar::Ja) == Svar::Ja) {
    StangProgram();
    AvslutaSimulering();
    SlutaProgrammet();
  } else {
    ErbjudUtskrift();  // the dead patient's record, before the next case clears it
    AvslutaSimulering();
    NySimulering();
  }
}

void SessionFlode::LjudbrytareAndrade() { inst_.SparaLjud(s_); }

}  // namespace qv
