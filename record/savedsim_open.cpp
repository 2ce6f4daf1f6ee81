// Opening a saved simulation: the new session's start with the saved fields over it, the windows
// brought back, the record's lines, and the engine's one step that rebuilds what the record does
// not hold.
#include "record/savedsim_detail.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/breathing.h"
#include "engine/clock.h"
#include "engine/cases.h"
#include "engine/ecc_flows.h"
#include "engine/init.h"
#include "engine/journal.h"
#include "engine/restore.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "record/readouts.h"
#include "record/savedsim.h"

namespace qv {

using namespace sparfil;

namespace {

void KopieraSparadeFalt(const Simulation& fran, Simulation& till);

// The case's patient name and operation, whose fields hold 40 characters: where the stored
// text begins the case's own, the whole of it (the record prints it).
void HelaFalltexter(Simulation& s) {
  for (auto [text, falt] : {std::pair{kFallNamnText, &Simulation::gPatientNamn},
                            std::pair{kFallOperationText, &Simulation::gOperation}}) {
    const std::string hel = s.Text(text + s.gPatientNr);
    if (Utf8Length(hel) > 40 && RTrim(Fixed(hel, 40)) == RTrim(s.*falt)) s.*falt = hel;
  }
}

// Every variable the record holds, with the case's texts whole.
void AterstallSparadeFalt(const Simulation& sparad, Simulation& s) {
  KopieraSparadeFalt(sparad, s);
  HelaFalltexter(s);
}

// The machine's two flowmeters, which its window block keeps in whole l/min while their spin
// buttons step in tenths: the circle and Bain systems mix the fresh gas from them every second,
// so 2.5 l/min of oxygen and 1.5 of air kept as 2 and 2 would give the patient another
// mixture. The record holds the total flow and the mixture's share of the second gas exactly
// (the flowmeters' model made them), and the two flows to a tenth follow from them; where they
// do not round to the block's whole numbers, the block's own stand.
std::optional<std::pair<float, float>> FlodenUrBlandningen(const Simulation& s, const FonsterPost& resp) {
  const int16_t val = static_cast<int16_t>(resp.slot[4] == -1 ? kGasValO2Luft : resp.slot[3] == -1 ? kGasValO2N2O : 0);
  if (resp.oppen != -1) return std::nullopt;
  const auto floden = FlodesmatareUrBlandningen(val, s.gFarskgasflode, s.gFarskgasN2O, s.gFarskgasN2);
  if (!floden || CLng(floden->first) != resp.slot[13] || CLng(floden->second) != resp.slot[14]) return std::nullopt;
  return floden;
}

// Every variable the record holds, from a decoded record into the simulation.
void KopieraSparadeFalt(const Simulation& fran, Simulation& till) {
  for (const SparFalt& f : SparadeFalt()) {
    if (f.regel != FaltRegel::Kopieras && f.regel != FaltRegel::KopierasTrimmad) continue;
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text)
        SattSparText(till, f, e, SparText(fran, f, e));
      else
        SattSparTal(till, f, e, SparTal(fran, f, e));
    }
  }
}

// The record's lines back into the line store and the record window's text: line 1 starts the
// text, every later line up to the count follows a line break, a long line whole again from its
// continuation lines; unwritten lines (those past the 99 of an older save) are left blank.
void AterstallRader(Simulation& s, const AvkodadPost& p, int antal) {
  for (int i = 1; i <= kJournalMaxRader; ++i) s.gJournalRader[static_cast<std::size_t>(i)] = std::string(kJournalRadBredd, ' ');
  s.gJournalAntal = static_cast<int16_t>(antal);
  s.JournalText.clear();
  std::vector<std::string> skrivna;
  for (int i = 1; i <= antal; ++i) {
    const std::string& rad = p.rader[static_cast<std::size_t>(i)];
    if (rad.empty()) continue;  // never written
    s.gJournalRader[static_cast<std::size_t>(i)] = rad;
    skrivna.push_back(rad);
  }
  for (const std::string& rad : FogaJournalRader(skrivna)) {
    if (!s.JournalText.empty() || p.rader[1].empty()) s.JournalText += s.gNyRad;
    s.JournalText += rad;
  }
}

}  // namespace

void AterstallFonster(Simulation& s, Fonster f, const FonsterPost& p, FonsterAterstallare* fonster) {
  auto sl = [&](int n) { return p.slot[static_cast<std::size_t>(n)]; };
  if (fonster) fonster->Oppna(f, p.tillstand, p.vanster, p.topp);

  // State the controls' handlers rely on, set before the controls.
  switch (f) {
    case Fonster::DEF:
      s.DEFSynk = Flagga(sl(0));
      s.DEFFrys = Flagga(sl(1));
      break;
    case Fonster::ECC:
      s.gECCVenosOppning = static_cast<float>(sl(0));
      VisaECCVenosOppningen(s);
      // The temperature, the pump, the gas flow and the isoflurane in the tenths the block
      // also keeps (the window sets its gas slider by ECCGasflodeSlider).
      LasECCTiondelar(p, s);
      VisaECCPumpen(s);
      s.gECCSug = static_cast<float>(sl(3));
      s.gECCDranage = static_cast<float>(sl(4));
      s.gECCO2 = static_cast<float>(sl(6));
      break;
    case Fonster::RESP:
      s.RESPFlik = static_cast<int16_t>(sl(0));
      s.RESPVRull2 = CInt(sl(7));
      break;
    default:
      break;
  }

  if (fonster) fonster->SattKontroller(f, p);

  // State that follows the controls (a pump's drug choice zeroes its rate). The heart-lung
  // machine's window sets nothing from its block: its settings stand as laid above.
  switch (f) {
    case Fonster::Patient: {
      for (int i = 1; i <= 4; ++i) {
        auto u = static_cast<std::size_t>(i);
        s.gDroppVatska[u] = static_cast<int16_t>(sl(9 + i));
        int bag = s.gDroppVatska[u];
        if (bag >= 1 && bag <= kMaxVatskePasar) s.gDroppTakt[u] = CInt(s.gVatskaTakt[static_cast<std::size_t>(bag)]);
      }
      // The theatre light and drapes go up with the first cut and stay until the session ends.
      if (s.gKirAktivitet > 0.0f) {
        s.PatientKirurgSynlig = -1;
        s.PatientKirurgForberedSynlig = 0;
        s.PatientImage4Synlig = -1;
        s.PatientFasTextNr = kFasKirurgi;
      } else if (s.gOpStart > 0.0f || (s.gOpSlut > 0.0f && s.gSimTid > s.gOpSlut)) {
        // After the end of surgery (a started operation whose surgeon has left, or one past its
        // planned end): the awakening. The surgeon may close before the planned end.
        s.PatientKirurgSynlig = 0;
        s.PatientKirurgForberedSynlig = 0;
        s.PatientImage4Synlig = -1;
        s.PatientFasTextNr = kFasUppvaknande;
      } else {
        s.PatientKirurgSynlig = 0;
        s.PatientKirurgForberedSynlig = -1;
        s.PatientImage4Synlig = 0;
        s.PatientFasTextNr = kFasForberedelse;
      }
      break;
    }
    case Fonster::Ansikte:
      s.gOgonkontroll = -1;
      break;
    case Fonster::RESP:
      // The flowmeters as the block keeps them; the machine's window delivers their sum.
      s.FlodeO2 = static_cast<float>(sl(13));
      s.FlodeBlandgas = static_cast<float>(sl(14));
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4: {
      const int k = PumpAvFonster(f);
      LasPumpTiondelar(p, k, s);
      s.PumpVolymText[static_cast<std::size_t>(k)] = Format(s.gPumpVolym[static_cast<std::size_t>(k)], "##0.0") + " ml";
      break;
    }
    default:
      break;
  }
  if (fonster) fonster->Visa(f);
}

namespace {

// The opening of a decoded record onto `s`, its windows shown through `fonster` where given.
void OppnaPost(Simulation& s, const AvkodadPost& p, const InstallningsLasare& installningar,
               FonsterAterstallare* fonster) {
  // A saved session starts as a new session of its case (the case's derived start, empty
  // tables, the settings read again, the speed slider at normal speed), and every variable the
  // record holds replaces its start value. The drug effects its drug levels make are there
  // for the windows' handlers: the machine's controlled ventilation, restored below, is
  // refused for a patient who seems awake, and a start value of no block at all would make
  // every relaxed patient seem so.
  StartaFall(s, p.falt.gPatientNr, installningar);
  s.InstallningarHastighet = 10;
  AterstallSparadeFalt(p.falt, s);
  HarledLakemedelseffekter(s);

  const int antal = s.gJournalAntal;
  const auto floden = FlodenUrBlandningen(s, p.fonster[static_cast<std::size_t>(Fonster::RESP)]);
  for (Fonster f : kSparadeFonster) {
    const FonsterPost& b = p.fonster[static_cast<std::size_t>(f)];
    FonsterOppen(s, f) = b.oppen;
    if (b.oppen == -1) AterstallFonster(s, f, b, fonster);
  }
  if (floden) {
    s.FlodeO2 = floden->first;
    s.FlodeBlandgas = floden->second;
    if (fonster) fonster->Visa(Fonster::RESP);
  }
  // The record as saved: lines the windows' handlers wrote while they were restored (a pump's
  // start at rate 0, the gas-flow text) describe no action of the trainee and are dropped.
  AterstallRader(s, p, antal);
  // The windows' handlers set what their controls stand for as the trainee's hand would, and
  // on their way some of the variables the record holds (the machine's tab the share
  // rebreathed, its vaporiser the inspired agent, its gas options the fresh gas): they are laid
  // again, and the engine rebuilds what the record does not hold.
  AterstallSparadeFalt(p.falt, s);
  AterstallSession(s, floden.has_value());
}

}  // namespace

namespace sparfil {

// The heart's ratios are smoothed each second toward what the supply, demand and work give,
// and the record holds only where they stood: the opened session's own supply and work say
// how low a second can have left them. And the output is made afresh each second from the
// ratios' product and factors that move smoothly: the next second of a session's record gives
// at least three quarters of its saved output where the rhythm and its pumping stay (0.77 the least over the
// saves of every model course's every quarter minute), so a record whose next second gives
// less than half holds an output its heart's factors did not make. Ratios set at their floors
// with a matching factor in a heart whose supply and work are sound (case 18 opened with a
// venous pressure of 62-192), or at a floor the heart's own supply holds (case 19's right
// ventricle at a rate of 124, a venous pressure of 60), came from no second of the model.
constexpr double kMinstaUtflodeEfterSekund = 0.5;
std::unique_ptr<Simulation> OppnadUtanFonster(const AvkodadPost& p) {
  auto s = std::make_unique<Simulation>();
  OppnaPost(*s, p, TomtInstallningslager{}, nullptr);
  return s;
}

bool KontrolleraHjartatsKvoter(const AvkodadPost& p, std::string* fel, int* orsak) {
  const auto s = OppnadUtanFonster(p);
  if (const auto kvot = HjartkvotUnderSinMal(*s)) {
    *orsak = kOrsakHjarta;
    return Fail(fel, std::string(kvot->namn) + " holds " + General(kvot->varde, 9) + ", below the " +
                         General(kvot->lagst, 9) + " a second leaves it at from its heart's supply and work");
  }
  if (s->gPumpFaktor == 0.0f) return true;
  auto nasta = std::make_unique<Simulation>(*s);
  SimuleraSekund(*nasta);
  if (nasta->Rytm != s->Rytm || nasta->gPumpFaktor != s->gPumpFaktor ||
      nasta->CardiacOutput >= kMinstaUtflodeEfterSekund * s->CardiacOutput)
    return true;
  *orsak = kOrsakHjarta;
  return Fail(fel, "CardiacOutput holds " + General(s->CardiacOutput, 9) + " l/min, and its heart gives " +
                       General(nasta->CardiacOutput, 9) + " the next second");
}

}  // namespace sparfil

bool OppnaSparadSimulering(Simulation& s, const std::string& post, const InstallningsLasare& installningar,
                           FonsterAterstallare* fonster, std::string* fel) {
  auto p = std::make_unique<AvkodadPost>();
  int orsak = 0;
  if (!Avkoda(post, *p, fel, &orsak)) return false;
  OppnaPost(s, *p, installningar, fonster);
  JournalTidUtmatning(s);
  return true;
}

}  // namespace qv
