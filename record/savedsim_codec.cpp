// The saved simulation's bytes: the little-endian encodings, the window blocks, building a record
// from the simulation and decoding one back.
#include "record/savedsim_detail.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "common/numbers.h"
#include "common/text.h"
#include "drugs/pumps.h"
#include "engine/journal.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "record/savedsim.h"

namespace qv::sparfil {

bool Fail(std::string* fel, const std::string& text) {
  if (fel) *fel = text;
  return false;
}

int16_t Flagga(int64_t v) { return v != 0 ? int16_t{-1} : int16_t{0}; }

namespace {

// ---- little-endian encodings ----

void Put16(std::string& d, std::size_t off, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  d[off] = static_cast<char>(u & 0xFF);
  d[off + 1] = static_cast<char>(u >> 8);
}
void Put32(std::string& d, std::size_t off, uint32_t u) {
  for (int i = 0; i < 4; ++i) d[off + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
int16_t Get16(const std::string& d, std::size_t off) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(d[off]) |
                                                    static_cast<unsigned char>(d[off + 1]) << 8));
}
uint32_t Get32(const std::string& d, std::size_t off) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<unsigned char>(d[off + static_cast<std::size_t>(i)]);
  return u;
}
void PutFloat(std::string& d, std::size_t off, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  Put32(d, off, u);
}
float GetFloat(const std::string& d, std::size_t off) {
  uint32_t u = Get32(d, off);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// A text (UTF-8 in memory) as a field stores it: Windows-1252 bytes, NUL bytes (which mark
// unwritten space) as blanks, cut or padded to the field's width.
std::string FaltText(const std::string& v, std::size_t bredd) {
  std::string b = Utf8ToCp1252(v);
  std::replace(b.begin(), b.end(), '\0', ' ');
  return FixedBytes(b, bredd);
}


// ---- windows ----

bool ArSparatFonster(int k) {
  return std::any_of(kSparadeFonster.begin(), kSparadeFonster.end(),
                     [k](Fonster f) { return static_cast<int>(f) == k; });
}


// The slots that hold shared state, filled from the Simulation at a save.
void FyllTillstandsSlots(const Simulation& s, Fonster f, FonsterPost& p) {
  auto& sl = p.slot;
  switch (f) {
    case Fonster::Patient:
      for (int i = 1; i <= 4; ++i) sl[static_cast<std::size_t>(9 + i)] = s.gDroppVatska[static_cast<std::size_t>(i)];
      break;
    case Fonster::DEF:
      sl[0] = Flagga(s.DEFSynk);
      sl[1] = Flagga(s.DEFFrys);
      break;
    case Fonster::ECC:
      sl[0] = CLng(s.gECCVenosOppning);
      sl[1] = CLng(s.gECCTemp);
      sl[2] = CLng(s.gECCFlode);
      sl[3] = CLng(s.gECCSug);
      sl[4] = CLng(s.gECCDranage);
      sl[5] = CLng(s.gECCGasflode);
      sl[6] = CLng(s.gECCO2);
      sl[7] = CLng(s.gECCIsofluran);
      SkrivECCTiondelar(s, p);
      break;
    case Fonster::RESP:
      sl[0] = s.RESPFlik;
      sl[7] = s.RESPVRull2;
      sl[13] = CLng(s.FlodeO2);
      sl[14] = CLng(s.FlodeBlandgas);
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4:
      SkrivPumpTiondelar(s, PumpAvFonster(f), p);
      break;
    default:
      break;
  }
}

FonsterPost LasFonsterPost(const std::string& d, int k) {
  std::size_t b = kFonsterOffset + static_cast<std::size_t>(k) * kFonsterBlockStorlek;
  FonsterPost p;
  p.oppen = Get16(d, b);
  p.tillstand = Get16(d, b + 2);
  p.vanster = Get16(d, b + 4);
  p.topp = Get16(d, b + 6);
  for (int j = 0; j < kAntalFonsterSlots; ++j)
    p.slot[static_cast<std::size_t>(j)] = static_cast<int32_t>(Get32(d, b + 8 + 4 * static_cast<std::size_t>(j)));
  return p;
}

void SkrivFonsterPost(std::string& d, int k, const FonsterPost& p) {
  std::size_t b = kFonsterOffset + static_cast<std::size_t>(k) * kFonsterBlockStorlek;
  Put16(d, b, p.oppen);
  Put16(d, b + 2, p.tillstand);
  Put16(d, b + 4, p.vanster);
  Put16(d, b + 6, p.topp);
  for (int j = 0; j < kAntalFonsterSlots; ++j)
    Put32(d, b + 8 + 4 * static_cast<std::size_t>(j), static_cast<uint32_t>(p.slot[static_cast<std::size_t>(j)]));
}

std::string RadText(const std::string& d, int i) {
  return d.substr(kRaderOffset + static_cast<std::size_t>(i - 1) * kJournalRadBredd, kJournalRadBredd);
}

// A fixed-width text as stored. Space that was never written holds zero bytes (names of bags
// never hung, the lines past 99 of older saves): it reads as blanks, so a zero-filled name is
// an empty one.
std::string LasText(const std::string& d, std::size_t off, std::size_t bredd) {
  std::string v = d.substr(off, bredd);
  std::replace(v.begin(), v.end(), '\0', ' ');
  return Cp1252ToUtf8(v);
}

// The field's plausible range as the stored type holds it, so the writer and the reader agree
// on a bound that a float cannot hold exactly.
double Min(const SparFalt& f) { return f.typ == DiskTyp::Enkel ? static_cast<double>(static_cast<float>(f.min)) : f.min; }
double Max(const SparFalt& f) { return f.typ == DiskTyp::Enkel ? static_cast<double>(static_cast<float>(f.max)) : f.max; }

double LasTal(const std::string& d, const SparFalt& f, int e) {
  std::size_t off = ElementOffset(f, e);
  switch (f.typ) {
    case DiskTyp::Enkel: return static_cast<double>(GetFloat(d, off));
    case DiskTyp::Lang: return static_cast<double>(static_cast<int32_t>(Get32(d, off)));
    default: return static_cast<double>(Get16(d, off));
  }
}

// A number as the field stores it, whole-number fields rounded halves to even (they hold
// whole numbers already). Nothing is changed to fit the reader: a value outside the range it
// accepts makes the record one the save refuses, with the field named.
void SkrivTal(std::string& d, const SparFalt& f, int e, double v) {
  std::size_t off = ElementOffset(f, e);
  switch (f.typ) {
    case DiskTyp::Enkel: PutFloat(d, off, static_cast<float>(v)); break;
    case DiskTyp::Lang: Put32(d, off, static_cast<uint32_t>(CLng(v))); break;
    default: Put16(d, off, CInt(v)); break;
  }
}

std::string Faltnamn(const SparFalt& f, int e) {
  // Built by appending: GCC's optimiser warns falsely about "literal" + temporary string.
  std::string namn(f.namn);
  if (f.antal > 1) namn.append("(").append(std::to_string(f.forsta + e)).append(")");
  return namn;
}

}  // namespace

bool Avkoda(const std::string& d, AvkodadPost& ut, std::string* fel, int* orsak) {
  *orsak = kOrsakLangd;
  if (d.size() != kSparadPostStorlek)
    return Fail(fel, "the record is " + std::to_string(d.size()) + " bytes long, not " +
                         std::to_string(kSparadPostStorlek));
  Simulation& s = ut.falt;
  for (const SparFalt& f : SparadeFalt()) {
    switch (f.regel) {
      case FaltRegel::Reserverad:
      case FaltRegel::Kopia:  // the opener takes the variable from its own place only
        continue;
      case FaltRegel::Fonsterblock:
        for (int k = 0; k < kAntalFonsterBlock; ++k) ut.fonster[static_cast<std::size_t>(k)] = LasFonsterPost(d, k);
        continue;
      case FaltRegel::Journalrader:
        // A line whose second character is a zero byte was never written and is skipped.
        for (int i = 1; i <= kSparadeRadplatser; ++i) {
          auto& rad = ut.rader[static_cast<std::size_t>(i)];
          rad = RadText(d, i)[1] == '\0' ? std::string() : LasText(d, kRaderOffset + static_cast<std::size_t>(i - 1) * kJournalRadBredd, kJournalRadBredd);
        }
        continue;
      default:
        break;
    }
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text) {
        std::string v = LasText(d, ElementOffset(f, e), f.bredd);
        if (f.regel == FaltRegel::KopierasTrimmad) v = RTrim(v);
        if (f.regel != FaltRegel::Beskrivning) SattSparText(s, f, e, v);
        continue;
      }
      double v = LasTal(d, f, e);
      *orsak = FaltOrsak(f.offset, v);
      if (!std::isfinite(v)) return Fail(fel, Faltnamn(f, e) + " is not a number");
      if (v < Min(f) || v > Max(f)) return Fail(fel, Faltnamn(f, e) + " holds the implausible value " + General(v, 9));
      if (f.typ == DiskTyp::Flagga) v = Flagga(v != 0 ? 1 : 0);
      SattSparTal(s, f, e, v);
    }
  }
  if (!KontrolleraHelheten(ut, fel, orsak)) return false;
  *orsak = kOrsakFonster;
  // Only the blocks of the windows the opener restores are read, and of a closed window only
  // its flag: what the rest holds is not looked at.
  for (int k = 0; k < kAntalFonsterBlock; ++k) {
    FonsterPost& p = ut.fonster[static_cast<std::size_t>(k)];
    if (!ArSparatFonster(k)) {
      p = FonsterPost{};
      continue;
    }
    std::string block = "window block " + std::to_string(k);
    if (p.oppen != 0 && p.oppen != -1) return Fail(fel, block + ": the open flag is " + std::to_string(p.oppen));
    if (p.oppen == 0) {
      p = FonsterPost{};
      continue;
    }
    if (!KontrolleraFonster(static_cast<Fonster>(k), p, s, fel)) return false;
  }
  if (!KontrolleraHjartatsKvoter(ut, fel, orsak)) return false;
  *orsak = 0;
  return true;
}

}  // namespace qv::sparfil

namespace qv {

using namespace sparfil;

int16_t& FonsterOppen(Simulation& s, Fonster f) {
  switch (f) {
    case Fonster::JournalBlad: return s.gJournalBladOppen;
    case Fonster::Patient: return s.gPatientOppen;
    case Fonster::Ansikte: return s.gAnsikteOppen;
    case Fonster::DEF: return s.gDEFOppen;
    case Fonster::MiniMonitor: return s.gMiniMonitorOppen;
    case Fonster::ECC: return s.gECCOppen;
    case Fonster::Fysiologi: return s.gFysiologiOppen;
    case Fonster::MaxiMonitor: return s.gMaxiMonitorOppen;
    case Fonster::PoangForm: return s.gPoangFormOppen;
    case Fonster::RESP: return s.gRESPOppen;
    case Fonster::Farmakologi: return s.gFarmakologiOppen;
    case Fonster::LMInf1: return s.gLMInf1Oppen;
    case Fonster::LMInf2: return s.gLMInf2Oppen;
    case Fonster::LMInf3: return s.gLMInf3Oppen;
    case Fonster::LMInf4: return s.gLMInf4Oppen;
  }
  return s.gPatientOppen;  // not reached: every window is listed above
}

int16_t FonsterOppen(const Simulation& s, Fonster f) { return FonsterOppen(const_cast<Simulation&>(s), f); }

int PumpAvFonster(Fonster f) {
  int k = static_cast<int>(f) - static_cast<int>(Fonster::LMInf1) + 1;
  return (k >= 1 && k <= 4) ? k : 0;
}

int ECCGasflodeSlider(const Simulation& s) {
  // The slider stands at tenths of the patient's own litres a minute.
  return std::clamp(static_cast<int>(CLng(TillEgen(s, s.gECCGasflode) / 0.1)), 0, 50);
}

namespace {

// The slots of the heart-lung machine's settings in tenths and of the whole numbers they stand
// beside.
struct ECCTiondel {
  int hel, tiondel;
  float Simulation::*varde;
};
constexpr ECCTiondel kECCTiondelar[] = {
    {1, 8, &Simulation::gECCTemp}, {2, 9, &Simulation::gECCFlode}, {7, 11, &Simulation::gECCIsofluran}};
constexpr int kECCGasSlot = 5, kECCGasReglageSlot = 10;

float ECCGasflodeVidReglage(const Simulation& s, int tiondelar) {
  return static_cast<float>(TillModell(s, tiondelar * 0.1));
}

}  // namespace

void SkrivECCTiondelar(const Simulation& s, FonsterPost& post) {
  for (const ECCTiondel& t : kECCTiondelar)
    post.slot[static_cast<std::size_t>(t.tiondel)] = CLng(static_cast<double>(s.*t.varde) * 10.0);
  post.slot[kECCGasReglageSlot] = ECCGasflodeSlider(s);
}

void LasECCTiondelar(const FonsterPost& post, Simulation& s) {
  auto sl = [&post](int n) { return post.slot[static_cast<std::size_t>(n)]; };
  for (const ECCTiondel& t : kECCTiondelar) {
    const auto v = static_cast<float>(sl(t.tiondel) / 10.0);
    s.*t.varde = static_cast<float>(sl(t.hel));
    if (sl(t.tiondel) != 0 && CLng(v) == sl(t.hel)) s.*t.varde = v;
  }
  const int reglage = sl(kECCGasReglageSlot);
  s.gECCGasflode = static_cast<float>(sl(kECCGasSlot));
  if (reglage > 0 && reglage <= kECCGasReglageMax && CLng(ECCGasflodeVidReglage(s, reglage)) == sl(kECCGasSlot))
    s.gECCGasflode = ECCGasflodeVidReglage(s, reglage);
}

namespace {
constexpr std::size_t kPumpTaktSlot = 3, kPumpVolymSlot = 4;
}  // namespace

void SkrivPumpTiondelar(const Simulation& s, int pump, FonsterPost& post) {
  const auto k = static_cast<std::size_t>(pump);
  post.slot[kPumpTaktSlot] = CLng(static_cast<double>(s.gPumpTakt[k]) * 10);
  post.slot[kPumpVolymSlot] = CLng(static_cast<double>(s.gPumpVolym[k]) * 10);
}

void LasPumpTiondelar(const FonsterPost& post, int pump, Simulation& s) {
  const auto k = static_cast<std::size_t>(pump);
  s.gPumpTakt[k] = static_cast<float>(post.slot[kPumpTaktSlot] * 0.1);
  s.gPumpVolym[k] = static_cast<float>(post.slot[kPumpVolymSlot] * 0.1);
}

void LasPatientKontroller(const Simulation& s, FonsterPost& post) {
  auto& sl = post.slot;
  sl[0] = s.gLage > 0.0f ? -1 : 0;
  sl[1] = s.gLage < 0.0f ? -1 : 0;
  for (std::size_t d = 1; d <= 4; ++d) {
    sl[1 + d] = static_cast<int32_t>(s.PatientDropp[d].farg);
    sl[5 + d] = s.PatientDropp[d].skalHojd;
  }
}

std::string SparBeskrivning(const std::string& namn, const std::string& datum, const std::string& tid,
                            const std::string& kommentar) {
  return Fixed(namn + "   " + datum + "   " + tid + "   " + kommentar, kBeskrivningBredd);
}

std::size_t KommentarensPlats(const std::string& namn, const std::string& datum, const std::string& tid) {
  // Characters, not bytes, as SparBeskrivning cuts.
  const std::size_t n = Utf8Length(namn + "   " + datum + "   " + tid + "   ");
  return n >= kBeskrivningBredd ? 0 : std::min(kKommentarBredd, kBeskrivningBredd - n);
}

std::string ByggSparadPost(const Simulation& s, const std::string& beskrivning, const FonsterAvlasare* fonster) {
  std::string d(kSparadPostStorlek, '\0');
  for (const SparFalt& f : SparadeFalt()) {
    switch (f.regel) {
      case FaltRegel::Reserverad:
        continue;
      case FaltRegel::Beskrivning:
        d.replace(f.offset, f.bredd, FaltText(beskrivning, f.bredd));
        continue;
      case FaltRegel::Fonsterblock:
        for (Fonster w : kSparadeFonster) {
          FonsterPost p;
          p.oppen = Flagga(FonsterOppen(s, w));
          if (p.oppen == -1) {
            // Without the windows (a save made headless) a window's controls stand at the
            // lowest value each control has.
            if (fonster)
              fonster->Avlas(w, p);
            else
              for (const SlotGrans& g : kSlotGranser)
                if (g.f == w)
                  for (int n = g.forsta; n <= g.sista; ++n) p.slot[static_cast<std::size_t>(n)] = static_cast<int32_t>(g.min);
            p.oppen = -1;
            FyllTillstandsSlots(s, w, p);
          }
          SkrivFonsterPost(d, static_cast<int>(w), p);
        }
        continue;
      case FaltRegel::Journalrader: {
        // Every line of the record is kept: the area has room for 200, the record holds 180.
        int n = std::clamp<int>(s.gJournalAntal, 0, kJournalMaxRader);
        for (int i = 1; i <= n; ++i)
          d.replace(kRaderOffset + static_cast<std::size_t>(i - 1) * kJournalRadBredd, kJournalRadBredd,
                    FaltText(s.gJournalRader[static_cast<std::size_t>(i)], kJournalRadBredd));
        continue;
      }
      default:
        break;
    }
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text) {
        d.replace(ElementOffset(f, e), f.bredd, FaltText(SparText(s, f, e), f.bredd));
        continue;
      }
      SkrivTal(d, f, e, SparTal(s, f, e));
    }
  }
  return d;
}

bool KontrolleraSparadPost(const std::string& post, std::string* fel, int* orsakText) {
  auto p = std::make_unique<AvkodadPost>();
  int orsak = 0;
  const bool hel = Avkoda(post, *p, fel, &orsak);
  if (orsakText) *orsakText = hel ? 0 : orsak;
  return hel;
}

}  // namespace qv
