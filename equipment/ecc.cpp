#include "equipment/ecc.h"

#include <algorithm>
#include <cmath>

#include "common/dialogs.h"
#include "common/numbers.h"
#include "engine/control_limits.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/journal.h"
#include "record/savedsim.h"

namespace qv {
namespace {

constexpr int kTextPumpFlode = 2000, kTextLMin = 2001, kTextGasflode = 2002, kTextGasLMin = 2003;
constexpr int kTextVenosFlode = 2004, kTextTemp = 2007;
constexpr int kTextHeparinTitel = 563, kTextGeHeparin = 565;
constexpr int kTextECCTitel = 2115, kTextIAnvandning = 2116, kTextReservoarTips = 807;

// Settings step by tenths; rounding each result to a tenth keeps them exact decimals, so a
// pump brought back down reads 0 (stopped), not a remainder of the order of 1e-9.
float Tiondel(double v) { return static_cast<float>(std::round(v * 10.0) / 10.0); }

}  // namespace

ECCKontroll::ECCKontroll(Simulation& s, char decimal) : s_(s), dec_(decimal) {}

std::string ECCKontroll::F(double v, const char* monster) const { return Format(v, monster, dec_); }

void ECCKontroll::Ladda() {
  reservoarTips = s_.Text(kTextReservoarTips) + F(static_cast<double>(s_.gECCReservoarEVF) * 100.0, "##0") + "%";
  s_.gECCOppen = -1;
  s_.gECCTemp = 37.0f;
  s_.gECCO2 = 50.0f;
  s_.gECCReservoarEVF = 0.0f;
  s_.ECCReservoarNiva = kECCReservoarStart;  // a new reservoir of priming fluid
  // The settings the window kept while it was closed are shown as they are (the window's own
  // record follows them from its next 5-second check).
  VisaInstallningar();
}

void ECCKontroll::VisaInstallningar() {
  VisaECCPumpen(s_, dec_);
  VisaECCVenosOppningen(s_, dec_);
  sugFarg = s_.gECCSug > 0.0f ? kECCSugAktiv : kECCSugStilla;
  VisaSug();
  gasReglage = ECCGasflodeSlider(s_);
  gasflode = F(gasReglage * 0.1, "0.0");
  gasJournalfort_ = gasflode;
  gasRad_.clear();
  isofluran = F(s_.gECCIsofluran, "0.0") + "%";
  temperatur = F(s_.gECCTemp, "00.0");
  syrgas = F(s_.gECCO2, "0") + "%";
}

bool ECCKontroll::IAnvandning() const { return BlodGenomMaskinen(s_); }

bool ECCKontroll::BegarStang(Fragor& f) {
  // An open venous line drains the patient whether or not the window shows it, and with the
  // window gone nothing would hold the reservoir: it must be clamped before the close.
  if (IAnvandning()) {
    f.Notis(s_.Text(kTextECCTitel), s_.Text(kTextIAnvandning));
    return false;
  }
  Stang();
  return true;
}

void ECCKontroll::Stang() {
  GasReglageVilar();
  s_.gECCOppen = 0;
}

void ECCKontroll::HuvudPump(double steg) {
  s_.gECCFlode = std::clamp(Tiondel(static_cast<double>(s_.gECCFlode) + steg), 0.0f, kECCFlodeMax);
  VisaECCPumpen(s_, dec_);
}

void ECCKontroll::VisaSug() {
  sugStapel = s_.gECCSug;
  sug = F(sugStapel, "###0");
  sugBlinkIntervall = ECCBlinkIntervall(sugStapel, 50000.0);
}

void ECCKontroll::Sug(double steg, Fragor& f) {
  if (steg < 0) {
    s_.gECCSug = static_cast<float>(s_.gECCSug + steg);
    if (!(s_.gECCSug > 0.0f)) {
      s_.gECCSug = 0.0f;
      sugFarg = kECCSugStilla;
    }
  } else {
    s_.gECCSug = static_cast<float>(s_.gECCSug + steg);
    if (s_.gECCSug > 0.0f && s_.gHeparin == 0) {
      // Shed blood without heparin would clot in the filter: refused, and the filter and
      // tubing keep the colour of a stopped suction.
      s_.gECCSug = 0.0f;
      sugStapel = 0.0f;
      sugBlinkIntervall = 0;
      f.Notis(s_.Text(kTextHeparinTitel), s_.Text(kTextGeHeparin));
    } else {
      sugFarg = kECCSugAktiv;
    }
    if (s_.gECCSug > kECCSugMax) s_.gECCSug = kECCSugMax;
  }
  VisaSug();
}

void ECCKontroll::VenosKlamma(bool upp) {
  float v = s_.gECCVenosOppning + (upp ? -5.0f : 5.0f);
  s_.gECCVenosOppning = std::clamp(v, 0.0f, kECCVenosMax);
  VisaECCVenosOppningen(s_, dec_);
}

void ECCKontroll::GasReglage(int tiondelar) {
  tiondelar = std::clamp(tiondelar, 0, kECCGasReglageMax);
  if (tiondelar == gasReglage) return;
  gasReglage = tiondelar;
  const std::string ny = F(tiondelar * 0.1, "0.0");
  s_.gECCGasflode = static_cast<float>(TillModell(s_, tiondelar * 0.1));
  if (ny == gasflode) return;
  gasflode = ny;
  gasRad_ = FormaJournalRad(s_, s_.Text(kTextGasflode) + gasflode + s_.Text(kTextGasLMin));
}

void ECCKontroll::GasReglageVilar() {
  if (gasRad_.empty()) return;
  if (gasflode != gasJournalfort_) {
    LaggTillJournalRad(s_, gasRad_);
    gasJournalfort_ = gasflode;
  }
  gasRad_.clear();
}

void ECCKontroll::Syrgas(bool upp) {
  s_.gECCO2 = std::clamp(s_.gECCO2 + (upp ? 5.0f : -5.0f), kECCO2Min, kECCO2Max);
  syrgas = F(s_.gECCO2, "0") + "%";
}

void ECCKontroll::Isofluran(bool upp) {
  s_.gECCIsofluran = std::clamp(Tiondel(static_cast<double>(s_.gECCIsofluran) + (upp ? 0.1 : -0.1)), 0.0f, kECCIsofluranMax);
  isofluran = F(s_.gECCIsofluran, "0.0") + "%";
}

void ECCKontroll::Temperatur(bool upp) {
  s_.gECCTemp = std::clamp(s_.gECCTemp + (upp ? 0.5f : -0.5f), kECCTempMin, kECCTempMax);
  temperatur = F(s_.gECCTemp, "00.0");
}

void ECCKontroll::Timer3() {
  // The record follows the settings themselves, to the precision they are shown with, so a
  // decimal comma in the display loses nothing.
  const auto visat = [](float v, int decimaler) { return static_cast<float>(RoundAway(v, decimaler)); };
  const float flode = visat(s_.gECCFlode, 1);
  if (flode != s_.ECCSenastFlode) {
    SkrivJournalRad(s_, s_.Text(kTextPumpFlode) + F(flode, "#0.0") + s_.Text(kTextLMin));
    s_.ECCSenastFlode = flode;
  }
  const float venos = visat(100.0f - s_.gECCVenosOppning, 0);
  if (venos != s_.ECCSenastVenos) {
    SkrivJournalRad(s_, s_.Text(kTextVenosFlode) + F(venos, "##0") + "%");
    s_.ECCSenastVenos = venos;
  }
  const float temp = visat(s_.gECCTemp, 1);
  if (temp != s_.ECCSenastTemp) {
    SkrivJournalRad(s_, s_.Text(kTextTemp) + F(temp, "00.0"));
    s_.ECCSenastTemp = temp;
  }
}

}  // namespace qv
