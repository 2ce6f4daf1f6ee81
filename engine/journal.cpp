#include "engine/journal.h"

#include <cmath>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/ecc_flows.h"
#include "engine/rytm.h"
#include "engine/simulation.h"

namespace qv {

namespace {
constexpr int kTextVF = 762, kTextDod = 763, kTextAsystoli = 764;
// Where the event text starts: after a blank, the clock and seven blanks.
constexpr std::size_t kIndrag = 16;

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Tecken(const std::string& s) {
  std::vector<std::string> ut;
  for (char c : s) {
    if (ut.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80) ut.emplace_back();
    ut.back() += c;
  }
  return ut;
}

std::string Foga(std::vector<std::string>::const_iterator fran, std::vector<std::string>::const_iterator till) {
  std::string ut;
  for (auto i = fran; i != till; ++i) ut += *i;
  return ut;
}

// Stores the parts of a formed line while the record has room.
void Lagra(Simulation& s, const std::string& line) {
  for (const std::string& del : JournalRadDelar(line)) {
    if (s.gJournalAntal >= kJournalMaxRader) return;
    s.gJournalAntal = static_cast<int16_t>(s.gJournalAntal + 1);
    s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)] = del;
  }
}
}  // namespace

std::vector<std::string> JournalRadDelar(const std::string& line) {
  std::vector<std::string> delar;
  std::vector<std::string> rest = Tecken(line);
  while (rest.size() > kJournalRadBredd) {
    // The break: the first blank after the last word that ends within the width (it ends on
    // the last place but one at most, so a broken line ends in a blank and a cut one does not).
    std::size_t brytning = 0;
    for (std::size_t k = kJournalRadBredd - 1; k > kIndrag; --k)
      if (rest[k] == " " && rest[k - 1] != " ") {
        brytning = k;
        break;
      }
    const std::size_t slut = brytning > 0 ? brytning : kJournalRadBredd;
    delar.push_back(Fixed(Foga(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(slut)), kJournalRadBredd));
    std::vector<std::string> nasta(kIndrag, " ");
    nasta.insert(nasta.end(), rest.begin() + static_cast<std::ptrdiff_t>(brytning > 0 ? slut + 1 : slut), rest.end());
    rest = std::move(nasta);
    if (!ArFortsattningsrad(Foga(rest.begin(), rest.end()))) return delar;  // only blanks were left
  }
  delar.push_back(Fixed(Foga(rest.begin(), rest.end()), kJournalRadBredd));
  return delar;
}

bool ArFortsattningsrad(const std::string& rad) {
  return rad.size() > kIndrag && rad.find_first_not_of(' ') >= kIndrag && rad.find_first_not_of(' ') != std::string::npos;
}

std::vector<std::string> FogaJournalRader(const std::vector<std::string>& rader) {
  std::vector<std::string> ut;
  std::string forra;  // the stored line before, as stored
  for (const std::string& rad : rader) {
    if (!ut.empty() && ArFortsattningsrad(rad)) {
      // A line broken after a word ends in a blank: the break took one blank away.
      if (!forra.empty() && forra.back() == ' ') ut.back() = RTrim(ut.back()) + " ";
      ut.back() += rad.substr(kIndrag);
    } else {
      ut.push_back(rad);
    }
    forra = rad;
  }
  return ut;
}

std::string FormaJournalRad(const Simulation& s, const std::string& text) {
  return " " + s.JournalKlocka + "       " + text;
}

void LaggTillJournalRad(Simulation& s, const std::string& line) {
  Lagra(s, line);
  s.JournalText += kNyRad;
  s.JournalText += line;
}

void SkrivJournalRad(Simulation& s, const std::string& text) { LaggTillJournalRad(s, FormaJournalRad(s, text)); }

void SattForstaJournalRad(Simulation& s, const std::string& line) {
  Lagra(s, line);
  s.JournalText = line;
}

void SkrivVFRad(Simulation& s) { SkrivJournalRad(s, s.Text(kTextVF)); }
void SkrivDodRad(Simulation& s) { SkrivJournalRad(s, s.Text(kTextDod)); }
void SkrivAsystoliRad(Simulation& s) { SkrivJournalRad(s, s.Text(kTextAsystoli)); }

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
  s.gTrendHF[u] = UtanPuls(s.Rytm) ? int16_t{0} : CInt(s.gPuls);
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
