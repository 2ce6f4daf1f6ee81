#include "engine/journal.h"

#include <cmath>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"

namespace qv {

namespace {
constexpr int kTextVF = 762, kTextDod = 763;
}  // namespace

std::string FormaJournalRad(const Simulation& s, const std::string& text) {
  return " " + s.JournalKlocka + "       " + text;
}

void LaggTillJournalRad(Simulation& s, const std::string& line) {
  if (s.gJournalAntal < kJournalMaxRader) {
    s.gJournalAntal = static_cast<int16_t>(s.gJournalAntal + 1);
    s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)] = Fixed(line, kJournalRadBredd);
  }
  s.JournalText += kNyRad;
  s.JournalText += line;
}

void SkrivJournalRad(Simulation& s, const std::string& text) { LaggTillJournalRad(s, FormaJournalRad(s, text)); }

void SattForstaJournalRad(Simulation& s, const std::string& line) {
  if (s.gJournalAntal < kJournalMaxRader) {
    s.gJournalAntal = static_cast<int16_t>(s.gJournalAntal + 1);
    s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)] = Fixed(line, kJournalRadBredd);
  }
  s.JournalText = line;
}

void SkrivVFRad(Simulation& s) { SkrivJournalRad(s, s.Text(kTextVF)); }
void SkrivDodRad(Simulation& s) { SkrivJournalRad(s, s.Text(kTextDod)); }

std::string JournalKlockText(const Simulation& s) {
  long minutes = static_cast<long>(std::floor(static_cast<double>(s.gSimMinuter)));
  if (minutes < 0) minutes = 0;
  long hh = minutes / 60, mm = minutes % 60;
  long ss = static_cast<long>(CLng(s.gSimTid)) % 60;
  if (ss < 0) ss = 0;
  return Format(static_cast<double>(hh), "00") + ":" + Format(static_cast<double>(mm), "00") + ":" +
         Format(static_cast<double>(ss), "00");
}

int TrendIndex(const Simulation& s) { return CLng(s.gSimMinuter); }

void SparaTrendMinut(Simulation& s) {
  int i = TrendIndex(s);
  if (i < 0 || i > kTrendMaxMinut) return;  // the series hold minutes 0..180 only
  auto u = static_cast<std::size_t>(i);
  s.gTrendHF[u] = (s.Rytm == "VF" || s.Rytm == "Asystoli") ? int16_t{0} : CInt(s.gPuls);
  if (s.gArtKatInlagd != 0)
    s.gTrendSBT[u] = CInt(VisatSystolisktTryck(s));
  else if (s.gTrendSBT[u] == 0)
    s.gTrendSBT[u] = -100;
  s.gTrendCI[u] = s.gPAKatInlagd != 0 ? static_cast<float>(TillEgen(s, s.CardiacOutput)) : -100.0f;
  s.gTrendCVT[u] = s.gCVKInlagd != 0 ? s.gCVP : -100.0f;
  s.gTrendSaO2[u] = CInt(s.SyrgasMattnad);
  s.gTrendEtCO2[u] = s.gGasanalysAnslutet != 0 ? s.gEtCO2 : -100.0f;
  s.gTrendMV[u] = static_cast<float>(static_cast<double>(s.gLangd) * s.gMinutvolym / 1.8);
  s.gTrendSvO2[u] = s.gPAKatInlagd != 0 ? CInt(s.gSvO2) : int16_t{-100};
  if (s.gAnsikteOppen == -1) s.gTrendBIS[u] = CInt(s.gBIS);
  s.gTrendDiures[u] = s.gKADInlagd != 0 ? CInt(TillEgen(s, s.gTimdiures)) : int16_t{-100};
}

void SparaNIBPTrend(Simulation& s) {
  int i = TrendIndex(s);
  if (i < 0 || i > kTrendMaxMinut) return;
  s.gTrendSBT[static_cast<std::size_t>(i)] = CInt(s.gSystolisktTryck);
}

}  // namespace qv
