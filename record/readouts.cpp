#include "record/readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/numbers.h"
#include "common/text.h"
#include "drugs/drips.h"
#include "engine/simulation.h"
#include "engine/journal.h"

namespace qv {

namespace {
std::string Ml(double v) { return std::to_string(CInt(v)) + "ml"; }
int Komponent(double v) { return std::clamp<int>(CInt(v), 0, 255); }
}  // namespace

InfusionSummor JournalInfusionUtmatning(const Simulation& s) {
  std::array<double, 11> P{}, R{};
  double PT = 0, RT = 0;
  int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int b = 1; b <= antal; ++b) {
    auto u = static_cast<std::size_t>(b);
    std::string namn = Trim(s.gVatskaNamn[u]);
    for (std::size_t k = 0; k < kVatskeSorter.size(); ++k) {
      if (namn == s.Text(kVatskeSorter[k].textNr)) {
        P[k] += kVatskeSorter[k].volym;
        PT += kVatskeSorter[k].volym;
        R[k] += s.gVatskaKvar[u];
        break;
      }
    }
    RT += s.gVatskaKvar[u];
  }
  double PC = 0, RC = 0;
  for (std::size_t k = 4; k < 11; ++k) {
    PC += P[k];
    RC += R[k];
  }
  InfusionSummor out;
  auto rad = [](double p, double r) { return InfusionRad{Ml(p), Ml(r), Ml(p - r)}; };
  for (std::size_t k = 0; k < 11; ++k) out.rader[k] = rad(P[k], R[k]);
  out.rader[11] = rad(PT - PC, RT - RC);
  out.rader[12] = rad(PC, RC);
  out.rader[13] = rad(PT, RT);
  out.maxFlode = General(s.gMaxInfusion) + " ml/h";
  return out;
}

std::array<std::string, 4> TidsEtiketter(int minuter) {
  return {"0", Str(minuter / 3.0), Str(2.0 * minuter / 3.0), Str(minuter)};
}

TrendSida VisaJournalTrend(const Simulation& s, int flik) {
  TrendSida t;
  if (flik < 1 || flik > 5) return t;
  t.harKurvor = true;
  struct Sida { int rodText, blaText, lag, hog; };
  static constexpr Sida kSidor[5] = {{1870, 1871, 0, 300}, {1872, 1873, 0, 24}, {1874, 1875, 40, 100},
                                     {1876, 1877, 0, 12}, {1878, 1879, 0, 120}};
  const Sida& sd = kSidor[flik - 1];
  t.rodEtikett = s.Text(sd.rodText);
  t.blaEtikett = s.Text(sd.blaText);
  t.lag = sd.lag;
  t.hog = sd.hog;
  double span = sd.hog - sd.lag;
  t.vardeEtiketter = {Str(sd.hog), Str(sd.lag + 2 * span / 3), Str(sd.lag + span / 3), Str(sd.lag)};
  // A minute's point shows once that minute is half gone, some ten seconds after its sample.
  int sista = std::min<int>(CLng(static_cast<double>(s.gSimMinuter) - 1.0), kTrendMaxMinut);
  for (int m = 0; m <= sista; ++m) {
    auto u = static_cast<std::size_t>(m);
    switch (flik) {
      case 1:
        if (m >= 1) t.rod.push_back({m, static_cast<float>(s.gTrendHF[u])});
        t.bla.push_back({m, static_cast<float>(s.gTrendSBT[u])});
        break;
      case 2:
        t.rod.push_back({m, s.gTrendCI[u]});
        t.bla.push_back({m, s.gTrendCVT[u]});
        break;
      case 3:
        t.rod.push_back({m, static_cast<float>(s.gTrendSaO2[u])});
        t.bla.push_back({m, static_cast<float>(s.gTrendSvO2[u])});
        break;
      case 4:
        t.rod.push_back({m, s.gTrendEtCO2[u]});
        t.bla.push_back({m, s.gTrendMV[u]});
        break;
      case 5:
        if (s.gTrendBIS[u] != 0) t.rod.push_back({m, static_cast<float>(s.gTrendBIS[u])});
        t.bla.push_back({m, static_cast<float>(s.gTrendDiures[u])});
        break;
    }
  }
  return t;
}

void JournalTidUtmatning(Simulation& s) { s.JournalKlocka = JournalKlockText(s); }

int UtskriftTidsomfang(double minuter) {
  if (minuter <= 30) return 30;
  if (minuter <= 60) return 60;
  if (minuter <= 120) return 120;
  return 180;
}

std::array<std::string, 3> UtskriftHuvud(const Simulation& s, const Klockslag& nu) {
  // Items printed without a separator: a number stands between a sign blank and a blank.
  auto num = [](double v) { return Str(v) + " "; };
  // The year in full: a record kept for years must not leave its century to be guessed.
  char datum[32];
  char tid[32];
  std::snprintf(datum, sizeof datum, "%04d-%02d-%02d", nu.ar, nu.manad, nu.dag);
  std::snprintf(tid, sizeof tid, "%02d:%02d:%02d", nu.timme, nu.minut, nu.sekund);
  return {s.Text(1850) + s.gPatientNamn + "\t" + s.Text(1851) + s.gPatientAlder + "\t" + s.Text(1852) + num(s.gVikt) + "kg",
          s.Text(1853) + s.gOperation + "\t" + s.Text(1854) + num(CLng(s.gSimMinuter)) + s.Text(1855),
          s.Text(1856) + std::string(datum) + "\t" + s.Text(1857) + std::string(tid)};
}

std::vector<std::string> UtskriftRader(const Simulation& s) {
  std::vector<std::string> ut;
  const int antal = std::min<int>(s.gJournalAntal, kJournalMaxRader);
  if (antal <= 0) return ut;
  if (s.JournalText.empty()) {
    // A record set up without its text (no window ever showed it): the store is all there is.
    for (int i = 1; i <= antal; ++i) ut.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]));
    return ut;
  }
  std::size_t fran = 0;
  while (fran <= s.JournalText.size()) {
    std::size_t till = s.JournalText.find(kNyRad, fran);
    if (till == std::string::npos) till = s.JournalText.size();
    std::string rad = RTrim(s.JournalText.substr(fran, till - fran));
    // An empty piece is no line: a text no first line replaced starts with a break.
    if (!rad.empty()) ut.push_back(std::move(rad));
    fran = till + std::char_traits<char>::length(kNyRad);
  }
  return ut;
}

std::string PatientMatt(const Simulation& s) {
  return s.Text(1962) + Str(static_cast<double>(s.gLangd) * 100) + "cm" + kNyRad + s.Text(1963) + Str(s.gVikt) + "kg" +
         kNyRad + s.Text(1964) + Str(static_cast<double>(s.gEVFPreop) * 100) + "%" + kNyRad + s.Text(1965) +
         Str(s.gKreatinin) + "\xC2\xB5M";
}

void SparaKommentar(Simulation& s, const std::string& kommentar) { SkrivJournalRad(s, kommentar); }

LabRapport BeraknaLabRapport(Simulation& s) {
  double S = std::min(static_cast<double>(s.SyrgasMattnad), 99.99);
  if (S < 0) S = 0;
  double pO2 = std::pow(S * 4.23 / (1.0 - 0.01 * S), 0.25);
  double Hb = static_cast<double>(s.gEVF) * 100.0 / 0.3;
  double Hct = static_cast<double>(s.gEVF) * 100.0;
  double f = 1.013;
  std::string u = " kPa";
  if (s.gTryckEnhet == "%    ") {
    f = 1;
    u = " %";
  } else if (s.gTryckEnhet == "kPa  ") {
  } else if (s.gTryckEnhet == "mmHg ") {
    f = 7.6;
    u = " mmHg";
  }
  double r = s.slump.Rnd();
  double beVisat = static_cast<double>(s.BE) + (r - 0.5) * 0.2;
  const std::string nl = kNyRad;
  LabRapport out;
  out.meddelande = s.Text(1652) + Format(Hb, "###") + " g/l   " + s.Text(1653) + Format(Hct, "###") + " %" + nl + nl +
                   s.Text(1650) + Format(S, "##0") + " %" + s.Text(1651) + Format(pO2 * f, "##.0") + u + nl + nl +
                   s.Text(1654) + Format(s.gPH, "0.00") + s.Text(1655) + Format(s.ArteriellpCO2 * f, "##.0") + u + nl +
                   nl + s.Text(1656) + Format(beVisat, "#0.0") + " mM";
  out.journalRad = "SaO2=" + Format(S, "##0") + "%" + " pO2=" + Format(pO2 * 1.013, "##.0") + "kPa" + " Hb=" +
                   Format(Hb, "###") + "g/l " + s.Text(1653) + Format(Hct, "###") + "%" + " pH=" + Format(s.gPH, "0.00") +
                   " pCO2=" + Format(static_cast<double>(s.ArteriellpCO2) * 1.013, "##.0") + "kPa" + " BE= " +
                   Format(s.BE, "#0.0") + "mM";
  return out;
}

void MenyLab_Click(Simulation& s) {
  LabRapport r = BeraknaLabRapport(s);
  VisaMeddelande(s, "Lab", r.meddelande, "LABPROV.bmp");
  SkrivJournalRad(s, r.journalRad);
}

RESPTexter RESPUtmatning(const Simulation& s) {
  return {Format(s.gAndningsfrekvens, "#0") + " /min", Format(static_cast<double>(s.gTidalvolym) * 1000, "###0") + " ml",
          Format(s.gMinutvolym, "#0.0") + " l/min", Format(s.gToppTryck, "##0") + " cmH2O"};
}

ECCVisning ECCUtmatning(const Simulation& s) {
  ECCVisning v;
  double yta = s.gKroppsyta > 0 ? s.gKroppsyta : 1.0;  // a case always has a body surface; never divide by 0
  v.flodesIndex = Format(s.gECCFlode / yta, "#0.0");
  double x = std::min(static_cast<double>(s.gECCReservoarEVF), 0.4);
  double e = std::fabs(180.0 - 450.0 * x);
  if (s.gECCDranage > 0) {
    v.venosNy = true;
    v.svO2 = Format(s.gSvO2, "#0") + "%";
    double S = std::max(static_cast<double>(s.gSvO2), 60.0);
    double d = std::fabs(60.0 - 150.0 * s.gEVF);
    v.venos = {Komponent(60 + 1.5 * S), Komponent(d), Komponent(100 * d / S)};
    v.reservoar = {Komponent(60 + 100 * 1.4), Komponent(e), Komponent(100 * e / 100)};
  }
  if (s.gECCFlode > 0 && s.gKanylerad == -1) {
    v.arteriellNy = true;
    v.arteriell = {Komponent(60 + 99 * 1.4), Komponent(e), Komponent(100 * e / 99)};
  }
  v.reservoarTips = s.Text(807) + Format(static_cast<double>(s.gECCReservoarEVF) * 100, "##0") + "%";
  return v;
}

void TEEUtmatning(Simulation& s) {
  if (s.gSimHastighet != 1.0f) {
    s.TEENotisSynlig = -1;
    return;
  }
  s.TEENotisSynlig = 0;
  const char* klipp;
  if (s.gHKArbetsKvot < 0.8f) klipp = "TEE_VK7.avi";
  else if (s.gECCFlode > 0) klipp = "TEE_VK8.avi";
  else if (s.gSlagvolym <= 0.05f) klipp = s.gLVEDP < 4 ? "TEE_VK4.avi" : s.gLVEDP < 12 ? "TEE_VK5.avi" : "TEE_VK6.avi";
  else klipp = s.gLVEDP < 4 ? "TEE_VK1.avi" : s.gLVEDP < 12 ? "TEE_VK2.avi" : "TEE_VK3.avi";
  if (s.TEEKlipp != klipp) s.TEEKlipp = klipp;
  if (static_cast<float>(s.gKardioplegiTill) < s.gSimTid && s.TEEPanelSynlig == -1)
    s.TEEUppspelning = s.gPuls / 50.0f * 1000.0f;
}

}  // namespace qv
