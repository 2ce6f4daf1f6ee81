#include "equipment/defib.h"

#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/journal.h"
#include "common/trace_canvas.h"

namespace qv {
namespace {

constexpr int kTextFore = 754, kTextEfter = 755, kTextSynk = 756, kTextKonvertering = 761;
constexpr int kTextSR = 757, kTextFF = 758, kTextVT = 759, kTextVF = 760;

}  // namespace

std::string RytmText(const Simulation& s, const std::string& rytm) {
  if (rytm == "SR") return s.Text(kTextSR);
  if (rytm == "FF") return s.Text(kTextFF);
  if (rytm == "VT") return s.Text(kTextVT);
  if (rytm == "VF") return s.Text(kTextVF);
  return {};
}

std::string RytmEfterStot(Simulation& s, const std::string& fore, int energi, bool synkroniserad) {
  std::string rytm = fore;
  const double r1 = s.slump.Rnd();
  const double r2 = s.slump.Rnd();
  if (energi * 0.01 > r1 && 0.9 > r2) rytm = "SR";
  const double r3 = s.slump.Rnd();
  const bool organiserad = rytm == "VT" || rytm == "FF" || rytm == "SR";
  if (0.3 > r3 && organiserad && !synkroniserad) rytm = "VF";
  return rytm;
}

void RitaStotArtefakt(TraceCanvas& bild) {
  static constexpr std::array<double, 5> kSteg = {20, -40, 30, -20, 10};
  for (int varv = 0; varv < 3; ++varv)
    for (double dy : kSteg) bild.Streck(1, dy, farg::Gron);
}

DEFKontroll::DEFKontroll(Simulation& s) : s_(s) {
  s.gDEFOppen = -1;
  energiText = Str(energi) + " J";
  // The switches come up as the trainee left them (a saved simulation sets them too).
  lampa = s.DEFSynk != 0 ? kDefLampaPa : kDefLampaAv;
}

void DEFKontroll::Stang() { s_.gDEFOppen = 0; }

void DEFKontroll::SattEnergi(int joule) {
  energi = std::clamp(joule, kDefEnergiMin, kDefEnergiMax);
  energiText = Str(energi) + " J";
}

void DEFKontroll::Ladda() {
  if (laddaAktiv) timerPa = true;
}

void DEFKontroll::LaddningsSteg() {
  if (!timerPa) return;
  stapelHojd += 20;
  stapelTopp -= 20;
  if (stapelHojd > 555) {
    laddaAktiv = false;
    stotAktiv = true;
    stapelFarg = kDefLaddad;
    timerPa = false;
  }
}

void DEFKontroll::Synk(bool nere) {
  s_.DEFSynk = nere ? int16_t{-1} : int16_t{0};
  lampa = nere ? kDefLampaPa : kDefLampaAv;
}

void DEFKontroll::Frys(bool nere) { s_.DEFFrys = nere ? int16_t{-1} : int16_t{0}; }

void DEFKontroll::Stot(TraceCanvas* bild) {
  if (!stotAktiv) return;  // only a charged defibrillator shocks
  const bool synk = s_.DEFSynk != 0;
  Synk(false);
  laddaAktiv = true;
  stotAktiv = false;
  stapelFarg = kDefLaddar;
  stapelHojd = kDefStapelHojd;
  stapelTopp = kDefStapelTopp;

  const std::string fore = RytmText(s_, s_.Rytm);
  s_.Rytm = RytmEfterStot(s_, s_.Rytm, energi, synk);
  const std::string efter = RytmText(s_, s_.Rytm);
  s_.KirTrauma = static_cast<float>(energi * 0.01 + 4.0);

  SpelaLjud(s_, "def.wav");
  if (s_.gAnestesiDjup < 0.5f) SpelaLjud(s_, "Ouch.WAV");

  SkrivJournalRad(s_, s_.Text(kTextFore) + fore + s_.Text(synk ? kTextSynk : kTextKonvertering) + Str(energi) +
                              "J. " + s_.Text(kTextEfter) + efter);
  if (bild) RitaStotArtefakt(*bild);
}

}  // namespace qv
