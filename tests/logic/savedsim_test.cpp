#include "drugs/drips.h"
#include "record/savedsim.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "common/files.h"
#include "common/numbers.h"
#include "common/string_table.h"
#include "common/text.h"
#include "engine/breathing.h"
#include "engine/cases.h"
#include "engine/control_limits.h"
#include "engine/journal.h"
#include "engine/submodels.h"
#include "engine/tables.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/ecc.h"
#include "fake_dialogs.h"
#include "processes.h"
#include "common/says_why.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
const TomtInstallningslager kTomt;

std::string Faltnamn(const SparFalt& f, int e) {
  return std::string(f.namn) + (f.antal > 1 ? "(" + std::to_string(f.forsta + e) + ")" : "");
}

const SparFalt& Falt(const char* namn, FaltRegel regel = FaltRegel::Kopieras) {
  for (const SparFalt& f : SparadeFalt())
    if (std::strcmp(f.namn, namn) == 0 && (f.regel == regel || regel == FaltRegel::Kopieras)) return f;
  throw std::runtime_error(std::string("no field ") + namn);
}

// The case numbers a record must hold as its case has them, by field.
const std::map<std::string, FallTal> kFallFalt = {
    {"gLangd", FallTal::Langd}, {"gVikt", FallTal::Vikt}, {"gStorleksFaktor", FallTal::StorleksFaktor},
    {"gKroppsyta", FallTal::Kroppsyta}, {"gEVFPreop", FallTal::EVFPreop}, {"gKreatinin", FallTal::Kreatinin},
    {"gMaxSlagvolym", FallTal::MaxSlagvolym}, {"gPreopBlodforlust", FallTal::PreopBlodforlust},
    {"gSVRGolv", FallTal::SVRGolv}, {"gSVRTak", FallTal::SVRTak}, {"gVKMaxArbete", FallTal::VKMaxArbete},
    {"gHKMaxArbete", FallTal::HKMaxArbete}, {"gNormalPuls", FallTal::NormalPuls}, {"gMaxPuls", FallTal::MaxPuls},
    {"gNormalMAP", FallTal::NormalMAP}, {"gSpontanFrekvens", FallTal::SpontanFrekvens},
    {"LungCompliance", FallTal::LungCompliance}, {"gShuntFaktor", FallTal::ShuntFaktor},
    {"gPulmResFaktor", FallTal::PulmResFaktor}};

double ProvTal(const SparFalt& f, int e);

// The blood volume as the balance leaves it at the end of a second, for a state whose clock
// is set on without the model's step (the heart-lung machine's cases add the machine's volume).
void BalansSomSekunden(Simulation& s) {
  if (FalletHarHjartlungmaskin(s.gPatientNr)) return;
  s.gBlodvolymAndring = static_cast<float>(std::max(
      BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))), -double{kNormalBlodvolym}));
}


// A session of case `nr` as its start leaves it, without the string table.
void Fallet(Simulation& s, int nr) {
  s.gPatientNr = static_cast<int16_t>(nr);
  PatData(s, nr);
  InitSimulering(s, kTomt);
}

// The case the values of ProvTal belong to.
int ProvFall() { return static_cast<int>(ProvTal(Falt("gPatientNr"), 0)); }

// A plausible value for element e of a field that tells the fields apart: derived from its
// offset and kept within the field's range; flags alternate. The case's own numbers are the
// case's (a session holds no other).
double ProvTal(const SparFalt& f, int e) {
  double bas = f.offset + e;
  const std::string namn = f.namn;
  if (auto it = kFallFalt.find(namn); it != kFallFalt.end()) return FallVarde(ProvFall(), it->second);
  if (namn == "gOptimalPEEP") return 0.5 * FallVarde(ProvFall(), FallTal::PEEPSpann);
  // Each bag one of the fluids as the drip window hangs it for the case, by its size factor.
  const VatskeSort& vatska = kVatskeSorter[static_cast<std::size_t>(e) % kVatskeSorter.size()];
  if (namn == "gVatskaVolymEffekt")
    return static_cast<float>(vatska.volymEffekt * FallVarde(ProvFall(), FallTal::StorleksFaktor));
  if (namn == "gVatskaErytro")
    return vatska.erytro > 0 ? static_cast<float>(vatska.erytro * FallVarde(ProvFall(), FallTal::StorleksFaktor)) : 0.0f;
  // The shares of one gas mixture, and the bags, hold together as a session leaves them: each
  // gas below 9 % (ten of them below 100 %) and below the top of its vaporiser's scale, each
  // bag holding less than it was hung with.
  const bool gas = namn.rfind("gLeverera", 0) == 0 || namn.rfind("gFarskgasN2", 0) == 0 ||
                   namn.rfind("gSystem", 0) == 0 || namn.rfind("gGas", 0) == 0 || namn == "gInspGas" ||
                   namn == "gAlveolarPO2";
  if (gas && f.typ == DiskTyp::Enkel) return std::fmod(bas + 0.25, std::min(9.0, f.max));
  if (namn == "gVatskaKvar") return std::fmod(bas + 0.25, 10);
  // Four bags running, on the four drips; the myocardial factor the product of the heart's
  // four ratios; the blood volume what the bags and the losses give.
  if (namn == "gVatskaTakt" && e >= 4) return 0.0;
  if (namn == "gMyokardFaktor") {
    auto s = std::make_unique<Simulation>();
    for (const char* kvot : {"gHKSyrgasKvot", "gVKSyrgasKvot", "gHKArbetsKvot", "gVKArbetsKvot"})
      SattSparTal(*s, Falt(kvot), 0, ProvTal(Falt(kvot), 0));
    return MyokardFaktor(*s);
  }
  if (namn == "gBlodvolymAndring") {
    auto s = std::make_unique<Simulation>();
    s->gPatientNr = static_cast<int16_t>(ProvFall());
    for (const SparFalt& g : SparadeFalt())
      if (std::set<std::string>{"gAntalInfusioner", "gVatskaKvar", "gVatskaVolym", "gVatskaVolymEffekt",
                                "gPreopBlodforlust", "gBlodforlust", "gDiuresTotal", "gVatskeForlust"}
              .count(g.namn) != 0)
        for (int i = 0; i < g.antal; ++i) SattSparTal(*s, g, i, ProvTal(g, i));
    BalansSomSekunden(*s);
    if (!FalletHarHjartlungmaskin(s->gPatientNr)) return s->gBlodvolymAndring;
  }
  if (namn == "gVatskaVolym") return vatska.volym;
  // The insensible loss of the session's seconds.
  if (namn == "gVatskeForlust") return kOkansligForlustPerSekund * ProvTal(Falt("gSimTid"), 0);
  switch (f.typ) {
    case DiskTyp::Flagga: return (static_cast<int>(bas / 2) % 2) ? -1.0 : 0.0;
    case DiskTyp::Enkel:
      if (f.max - f.min < 1e5) return f.min + std::fmod(bas + 0.25, f.max - f.min);
      return bas + 0.25;
    default:
      if (f.max - f.min < 30000) return f.min + std::fmod(bas, f.max - f.min + 1);
      return std::fmod(bas, 30000);
  }
}

bool ArTillampad(const SparFalt& f) {
  return f.regel == FaltRegel::Kopieras || f.regel == FaltRegel::KopierasTrimmad;
}

// Every variable of the record set to a value of its own.
void FyllAllaFalt(Simulation& s) {
  for (const SparFalt& f : SparadeFalt()) {
    if (!ArTillampad(f)) continue;
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text) {
        // Appended piece by piece: a literal put in front of the number makes GCC 12 at -O3
        // report a false overlap (-Wrestrict).
        std::string t = "T";
        t += std::to_string(f.offset + e);
        if (f.bredd > 12) t += "  x";
        SattSparText(s, f, e, t);
      } else {
        SattSparTal(s, f, e, ProvTal(f, e));
      }
    }
  }
  for (int i = 1; i <= kJournalMaxRader; ++i)
    s.gJournalRader[static_cast<std::size_t>(i)] = Fixed(" 00:00:00       line " + std::to_string(i), 90);
}

// Records what the restore asks of the windows and answers the save's questions.
struct Fonsterlogg : FonsterAvlasare, FonsterAterstallare {
  std::map<Fonster, FonsterPost> kontroller;  // what the windows show at the save
  std::vector<std::string> steg;
  std::map<Fonster, FonsterPost> satta;       // what SattKontroller received
  Simulation* sim = nullptr;                  // when set, each control writes a record line as a handler would

  void Avlas(Fonster f, FonsterPost& p) const override {
    auto it = kontroller.find(f);
    if (it != kontroller.end()) p = it->second;
  }
  void Oppna(Fonster f, int16_t tillstand, int16_t vanster, int16_t topp) override {
    steg.push_back("Oppna " + std::to_string(static_cast<int>(f)) + " " + std::to_string(tillstand) + " " +
                   std::to_string(vanster) + " " + std::to_string(topp));
  }
  void SattKontroller(Fonster f, const FonsterPost& p) override {
    steg.push_back("Kontroller " + std::to_string(static_cast<int>(f)));
    satta[f] = p;
    if (sim) SkrivJournalRad(*sim, "handler of window " + std::to_string(static_cast<int>(f)));
  }
  void Visa(Fonster f) override { steg.push_back("Visa " + std::to_string(static_cast<int>(f))); }
};

// The controls of window f, each slot a value of its own inside what the window can set
// (`antalPasar` bags hung).
FonsterPost Kontroller(Fonster f, int16_t tillstand, int16_t vanster, int16_t topp, int32_t bas, int antalPasar = 50) {
  // the record's fields that bound its slots: the bags hung, the largest size factor
  auto ram = std::make_unique<Simulation>();
  Simulation& falt = *ram;
  falt.gAntalInfusioner = static_cast<int16_t>(antalPasar);
  falt.gStorleksFaktor = 5.0f;
  FonsterPost p;
  p.oppen = -1;
  p.tillstand = tillstand;
  p.vanster = vanster;
  p.topp = topp;
  for (int j = 0; j < kAntalFonsterSlots; ++j) {
    const auto [lo, hi] = SlotOmfang(f, j, falt);
    const int64_t v = (j % 2) ? -1 : bas + j;
    p.slot[static_cast<std::size_t>(j)] = static_cast<int32_t>(v >= lo && v <= hi ? v : lo + (v % (hi - lo + 1) + (hi - lo + 1)) % (hi - lo + 1));
  }
  return p;
}

std::string I16(int16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string I32(int32_t v) { return I16(static_cast<int16_t>(v & 0xFFFF)) + I16(static_cast<int16_t>((v >> 16) & 0xFFFF)); }
std::string F32(float f) { std::string s(4, '\0'); std::memcpy(s.data(), &f, 4); return s; }

// ---------------------------------------------------------------------------------------------

TEST(SavedSimLayout, TheTableCoversTheRecordOnceAndMatchesTheKnownPlaces) {
  std::size_t next = 0;
  for (const SparFalt& f : SparadeFalt()) {
    EXPECT_EQ(f.offset, next) << f.namn;
    next = f.offset + static_cast<std::size_t>(f.bredd) * f.antal;
  }
  EXPECT_EQ(next, kSparadPostStorlek);
  struct { const char* namn; int offset; } places[] = {
      {"gPatientNr", 120}, {"gOperation", 156}, {"gLMCentral", 248}, {"gVatskaNamn", 2850}, {"gInspGas", 3914},
      {"gHeparin", 4276}, {"gTrendHF", 4278}, {"gTrendDiures", 8984}, {"gJournalAntal", 9346}, {"gPuls", 9348},
      {"gShunt", 9574}, {"gSimTid", 9578}, {"gLarmFil", 9642}, {"gTEEInlagd", 9706}, {"gPoangRaknare", 9708},
      {"window blocks", 9732}, {"record lines", 11772}};
  for (auto p : places) EXPECT_EQ(Falt(p.namn).offset, p.offset) << p.namn;
  EXPECT_EQ(Falt("gKirAktivitet", FaltRegel::Kopia).offset, 9584);
  EXPECT_EQ(Falt("gIntuberad", FaltRegel::Kopia).offset, 9532);
}

TEST(SavedSimLayout, FieldsAreWrittenAsDocumented) {
  Simulation s;
  Fallet(s, 7);
  s.gPatientNamn = "Åsa Öberg";  // Windows-1252 on disk, one byte a character
  s.gLMCentral[1] = 2.5f;   // drug 1 in element 0
  s.gLMCentral[42] = 9.0f;  // drug 42 in element 41
  s.gInspGas[2] = 1.25f;    // agent 2 in element 1
  s.gIntuberad = -1;
  s.gKirAktivitet = 0.75f;
  s.gHandelseKod = 2.5f;
  s.gJournalAntal = 2;
  s.gJournalRader[1] = Fixed(" 00:00:01       one", 90);
  s.gJournalRader[2] = Fixed(" 00:00:02       two", 90);
  s.gLarmFil = "/home/someone/sounds/Lbeep.wav";
  std::string d = ByggSparadPost(s, SparBeskrivning("Kalle Anka", "2024-05-01", "10:11:12", "a comment"), nullptr);
  ASSERT_EQ(d.size(), kSparadPostStorlek);
  auto i16 = [&](std::size_t o) { return static_cast<int16_t>(static_cast<unsigned char>(d[o]) | static_cast<unsigned char>(d[o + 1]) << 8); };
  auto f32 = [&](std::size_t o) { float f; std::memcpy(&f, d.data() + o, 4); return f; };
  EXPECT_EQ(d.substr(0, 80), FixedBytes("Kalle Anka   2024-05-01   10:11:12   a comment", 80));
  EXPECT_EQ(d.substr(80, 40), FixedBytes("\xC5sa \xD6" "berg", 40));
  EXPECT_EQ(i16(120), 7);
  EXPECT_EQ(f32(248), 2.5f);
  EXPECT_EQ(f32(248 + 41 * 4), 9.0f);
  EXPECT_EQ(f32(3914 + 4), 1.25f);
  EXPECT_EQ(i16(9532), -1);
  EXPECT_EQ(i16(9640), -1);
  EXPECT_EQ(f32(9528), 0.75f);
  EXPECT_EQ(f32(9584), 0.75f);
  EXPECT_EQ(i16(9604), 2);  // halves to even
  EXPECT_EQ(d.substr(9642, 20), "/home/someone/sounds");  // as the settings window set it, cut to 20
  EXPECT_EQ(i16(9346), 2);
  EXPECT_EQ(d.substr(11772, 90), s.gJournalRader[1]);
  EXPECT_EQ(d.substr(11862, 90), s.gJournalRader[2]);
  EXPECT_EQ(d.find_first_not_of('\0', 11952), std::string::npos);  // the rest of the area unwritten
  for (int k = 0; k < 30; ++k)  // no window open: every block zero
    EXPECT_EQ(d.find_first_not_of('\0', 9732 + 68 * k), 11772u) << k;
  Simulation b;
  ASSERT_TRUE(test::Lyckas(OppnaSparadSimulering, b, d, kTomt, nullptr));
  EXPECT_EQ(b.gPatientNamn, "Åsa Öberg");
}

// A record as another program writing the layout makes it, byte by byte: the names of bags
// 41 to 50 never written (zero bytes), the four flags that count as set when not zero holding
// other numbers, and bytes the opener does not look at holding anything: the blocks of no
// window, a closed window's block after its flag, the unused slots of an open window, the
// reserved fields and the line area past the count. It opens, and every field comes back.
TEST(SavedSimLayout, ARecordWrittenByTheLayoutOpensWithEveryField) {
  std::string d(kSparadPostStorlek, '\0');
  auto put = [&](std::size_t off, const std::string& b) { d.replace(off, b.size(), b); };
  auto skrap = [](std::size_t n, int seed) {
    std::string b(n, '\0');
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<char>(0x5A + 31 * (i + static_cast<std::size_t>(seed)));
    return b;
  };
  auto namnAvBag = [](const SparFalt& f, int e) { return std::string(f.namn) == "gVatskaNamn" && f.forsta + e > 40; };
  put(0, FixedBytes("made by hand   2024-05-01   10:11:12   layout", 80));
  for (const SparFalt& f : SparadeFalt()) {
    if (!ArTillampad(f) || std::string(f.namn) == "gJournalAntal") continue;
    for (int e = 0; e < f.antal; ++e) {
      const std::size_t off = f.offset + static_cast<std::size_t>(e) * f.bredd;
      if (f.typ == DiskTyp::Text) {
        if (namnAvBag(f, e)) continue;  // never written
        put(off, FixedBytes("T" + std::to_string(off) + " x", f.bredd));
        continue;
      }
      const double v = ProvTal(f, e);
      if (f.typ == DiskTyp::Enkel) put(off, F32(static_cast<float>(v)));
      else if (f.typ == DiskTyp::Lang) put(off, I32(static_cast<int32_t>(v)));
      else put(off, I16(static_cast<int16_t>(v)));
    }
  }
  put(9622, I16(1));   // gAortaKlammad
  put(9638, I16(7));   // gAllSound
  // the second copies, as the layout writes them
  for (const SparFalt& f : SparadeFalt()) {
    if (f.offset == 9640) put(9532, I16(ProvTal(f, 0) != 0 ? -1 : 0));
    if (f.offset == 9528) put(9584, F32(static_cast<float>(ProvTal(f, 0))));
  }
  for (std::size_t off : {9500u, 9524u, 9592u, 9600u, 9694u, 9704u}) put(off, skrap(2, static_cast<int>(off)));
  // windows: the record window, the theatre view and the face open; the defibrillator closed
  const int bagar = static_cast<int>(ProvTal(Falt("gAntalInfusioner"), 0));
  ASSERT_GE(bagar, 4);
  auto block = [](int k) { return 9732 + 68 * static_cast<std::size_t>(k); };
  FonsterPost journal = Kontroller(Fonster::JournalBlad, 0, 120, 240, 1000);
  FonsterPost patient = Kontroller(Fonster::Patient, 2, 1, 2, 2000);
  for (int i = 0; i < 4; ++i) patient.slot[static_cast<std::size_t>(10 + i)] = bagar - i;
  FonsterPost ansikte = Kontroller(Fonster::Ansikte, 1, 5145, 4530, 77777);  // a window without slots: they are not read
  for (auto [k, p] : {std::pair{0, journal}, std::pair{1, patient}, std::pair{2, ansikte}}) {
    std::string b = I16(p.oppen) + I16(p.tillstand) + I16(p.vanster) + I16(p.topp);
    for (int32_t v : p.slot) b += I32(v);
    put(block(k), b);
  }
  put(block(3) + 2, skrap(66, 3));  // closed: only its flag is read
  for (int k : {8, 10, 11, 12, 19, 24, 29}) put(block(k), skrap(68, k));
  // five lines, the third never written; the area past them holds anything
  put(9346, I16(5));
  const std::string rad[] = {"", " 00:00:01       one", " 00:00:02       two", "", " 00:00:04       four",
                             " 00:00:05       five"};
  for (int i : {1, 2, 4, 5}) put(11772 + 90 * static_cast<std::size_t>(i - 1), FixedBytes(rad[i], 90));
  put(11772 + 90 * 5, skrap(90 * 195, 5));

  std::string fel;
  ASSERT_TRUE(KontrolleraSparadPost(d, &fel)) << fel;
  const std::vector<SparadPostInfo> lista = ListaSparadePoster(d);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_FALSE(lista[0].skadad) << lista[0].fel;
  Simulation b;
  Fonsterlogg w;
  ASSERT_TRUE(OppnaSparadSimulering(b, d, kTomt, &w, &fel)) << fel;

  int compared = 0;
  for (const SparFalt& f : SparadeFalt()) {
    if (!ArTillampad(f) || std::string(f.namn) == "gJournalAntal") continue;
    for (int e = 0; e < f.antal; ++e, ++compared) {
      const std::string n = Faltnamn(f, e);
      const std::size_t off = f.offset + static_cast<std::size_t>(e) * f.bredd;
      if (f.typ == DiskTyp::Text) {
        std::string want = namnAvBag(f, e) ? std::string(f.bredd, ' ')  // an empty name
                                           : Fixed("T" + std::to_string(off) + " x", f.bredd);
        if (f.regel == FaltRegel::KopierasTrimmad) want = RTrim(want);
        EXPECT_EQ(SparText(b, f, e), want) << n;
      } else {
        double want = ProvTal(f, e);
        if (f.typ == DiskTyp::Enkel) want = static_cast<float>(want);
        if (n == "gAortaKlammad" || n == "gAllSound") want = -1;  // not zero: set
        EXPECT_EQ(SparTal(b, f, e), want) << n;
      }
    }
  }
  EXPECT_GT(compared, 2000);
  EXPECT_EQ(b.gVatskaNamn[40], Fixed("T3630 x", 20));
  EXPECT_EQ(b.gVatskaNamn[50], std::string(20, ' '));

  // the open windows came back with their place and controls; no other window was touched
  EXPECT_EQ(w.steg, (std::vector<std::string>{"Oppna 0 0 120 240", "Kontroller 0", "Visa 0", "Oppna 1 2 1 2",
                                              "Kontroller 1", "Visa 1", "Oppna 2 1 5145 4530", "Kontroller 2",
                                              "Visa 2"}));
  EXPECT_EQ(w.satta[Fonster::JournalBlad].slot, journal.slot);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(b.gDroppVatska[static_cast<std::size_t>(i)], bagar - i + 1) << i;
  EXPECT_EQ(b.gDEFOppen, 0);
  EXPECT_EQ(b.gPatientOppen, -1);

  // the lines: the unwritten one is skipped, nothing past the count is taken
  EXPECT_EQ(b.gJournalAntal, 5);
  for (int i : {1, 2, 4, 5}) EXPECT_EQ(b.gJournalRader[static_cast<std::size_t>(i)], Fixed(rad[i], 90)) << i;
  EXPECT_EQ(b.gJournalRader[3], std::string(90, ' '));
  EXPECT_EQ(b.gJournalRader[6], std::string(90, ' '));
  EXPECT_EQ(b.JournalText, Fixed(rad[1], 90) + "\r\n" + Fixed(rad[2], 90) + "\r\n" + Fixed(rad[4], 90) + "\r\n" +
                               Fixed(rad[5], 90));

  // and what it opened saves again as a record this program opens
  EXPECT_TRUE(KontrolleraSparadPost(ByggSparadPost(b, "again", &w), &fel)) << fel;
}

// ---------------------------------------------------------------------------------------------

struct RoundTrip : ::testing::Test {
  Simulation a;
  Fonsterlogg windows;

  void SetUp() override {
    FyllAllaFalt(a);
    a.gJournalBladOppen = -1;
    a.gPatientOppen = -1;
    a.gAnsikteOppen = -1;
    a.gECCOppen = -1;
    a.gMaxiMonitorOppen = -1;
    a.gRESPOppen = -1;
    a.gLMInf2Oppen = -1;
    windows.kontroller[Fonster::JournalBlad] = Kontroller(Fonster::JournalBlad, 0, 120, 240, 1000);
    windows.kontroller[Fonster::Patient] = Kontroller(Fonster::Patient, 2, 1, 2, 2000);
    windows.kontroller[Fonster::Ansikte] = Kontroller(Fonster::Ansikte, 0, 5145, 4530, 0);
    windows.kontroller[Fonster::ECC] = Kontroller(Fonster::ECC, 0, -30, 32000, 3000);
    windows.kontroller[Fonster::MaxiMonitor] = Kontroller(Fonster::MaxiMonitor, 1, 0, 0, 4000);
    windows.kontroller[Fonster::RESP] = Kontroller(Fonster::RESP, 0, 5145, 4530, 5000);
    windows.kontroller[Fonster::LMInf2] = Kontroller(Fonster::LMInf2, 0, 300, 400, 6000);
    // the state the windows' state slots hold, at values their whole-number slots keep
    a.gDroppVatska = {0, 3, 0, 12, 1};
    a.gECCVenosOppning = 40;
    a.gECCTemp = 28;
    a.gECCFlode = 4;
    a.gECCSug = 250;
    a.gECCDranage = 2;
    a.gECCGasflode = 3;
    a.gECCO2 = 60;
    a.gECCIsofluran = 1;
    a.RESPFlik = 2;
    a.RESPVRull2 = 500;
    a.FlodeO2 = 2;
    a.FlodeBlandgas = 3;
    a.gPumpTakt[2] = 12.3f;
    a.gPumpVolym[2] = 4.7f;
  }
};

TEST_F(RoundTrip, EveryFieldComesBackExceptTheDocumentedOnes) {
  std::string post = ByggSparadPost(a, SparBeskrivning(a.gPatientNamn, "d", "t", "c"), &windows);
  std::string fel;
  ASSERT_TRUE(KontrolleraSparadPost(post, &fel)) << fel;
  Simulation b;
  ASSERT_TRUE(OppnaSparadSimulering(b, post, kTomt, &windows, &fel)) << fel;

  // The documented exceptions: texts come back at their full width unless trimmed (the alarm
  // file too), the fresh-gas flow follows the machine's two (whole) flows.
  std::map<std::string, std::string> texter;
  std::map<std::string, double> tal = {{"gFarskgasflode", 5.0}};
  int compared = 0;
  for (const SparFalt& f : SparadeFalt()) {
    if (!ArTillampad(f)) continue;
    for (int e = 0; e < f.antal; ++e, ++compared) {
      std::string n = Faltnamn(f, e);
      if (f.typ == DiskTyp::Text) {
        std::string want = SparText(a, f, e);
        if (f.regel == FaltRegel::Kopieras) want = Fixed(want, f.bredd);
        if (texter.count(n)) want = texter[n];
        EXPECT_EQ(SparText(b, f, e), want) << n;
      } else {
        double want = tal.count(n) ? tal[n] : SparTal(a, f, e);
        EXPECT_EQ(SparTal(b, f, e), want) << n;
      }
    }
  }
  EXPECT_GT(compared, 2000);

  // the windows: reopened in block order with their state and place, their controls as saved
  std::vector<std::string> want = {
      "Oppna 0 0 120 240", "Kontroller 0", "Visa 0", "Oppna 1 2 1 2", "Kontroller 1", "Visa 1",
      "Oppna 2 0 5145 4530", "Kontroller 2", "Visa 2", "Oppna 5 0 -30 32000", "Kontroller 5", "Visa 5",
      "Oppna 7 1 0 0", "Kontroller 7", "Visa 7", "Oppna 13 0 5145 4530", "Kontroller 13", "Visa 13",
      "Oppna 16 0 300 400", "Kontroller 16", "Visa 16"};
  EXPECT_EQ(windows.steg, want);
  const std::map<Fonster, std::vector<int>> stateSlots = {
      {Fonster::Patient, {10, 11, 12, 13}}, {Fonster::ECC, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {Fonster::RESP, {0, 7, 13, 14}}, {Fonster::LMInf2, {3, 4}}};
  for (auto& [f, saved] : windows.kontroller) {
    const FonsterPost& got = windows.satta[f];
    for (int j = 0; j < kAntalFonsterSlots; ++j) {
      auto it = stateSlots.find(f);
      bool state = it != stateSlots.end() && std::count(it->second.begin(), it->second.end(), j);
      if (!state) {
        EXPECT_EQ(got.slot[j], saved.slot[j]) << static_cast<int>(f) << " slot " << j;
      }
    }
  }
  for (Fonster f : kSparadeFonster) EXPECT_EQ(FonsterOppen(b, f), FonsterOppen(a, f)) << static_cast<int>(f);

  // the state the window blocks carry
  EXPECT_EQ(b.gDroppVatska, a.gDroppVatska);
  EXPECT_EQ(b.gDroppTakt[1], CInt(a.gVatskaTakt[3]));
  EXPECT_EQ(b.gDroppTakt[2], 0);
  EXPECT_EQ(b.gECCVenosOppning, 40);
  EXPECT_EQ(b.ECCText6, "60%");
  EXPECT_EQ(b.gECCTemp, 28);
  EXPECT_EQ(b.gECCFlode, 4);
  EXPECT_EQ(b.ECCText1, "4.0");
  EXPECT_EQ(b.ECCTimer1Intervall, 125);
  EXPECT_EQ(b.gECCSug, 250);
  // 3 l/min of the model is no place of the slider (tenths of the patient's own): the slider's
  // place comes back
  EXPECT_EQ(ECCGasflodeSlider(b), ECCGasflodeSlider(a));
  EXPECT_EQ(b.gECCO2, 60);
  EXPECT_EQ(b.gECCIsofluran, 1);
  EXPECT_EQ(b.RESPFlik, 2);
  EXPECT_EQ(b.RESPVRull2, 500);
  EXPECT_EQ(b.FlodeO2, 2);
  EXPECT_EQ(b.FlodeBlandgas, 3);
  EXPECT_FLOAT_EQ(b.gPumpTakt[2], 12.3f);
  EXPECT_FLOAT_EQ(b.gPumpVolym[2], 4.7f);
  EXPECT_EQ(b.PumpVolymText[2], "4.7 ml");
  EXPECT_EQ(b.gOgonkontroll, -1);

  // the record
  EXPECT_EQ(b.gJournalAntal, a.gJournalAntal);
  for (int i = 1; i <= a.gJournalAntal; ++i) EXPECT_EQ(b.gJournalRader[i], a.gJournalRader[i]) << i;
  for (int i = a.gJournalAntal + 1; i <= kJournalMaxRader; ++i) EXPECT_EQ(b.gJournalRader[i], std::string(90, ' ')) << i;
}

TEST_F(RoundTrip, OpeningClearsTheSessionAndDropsTheLinesTheWindowsWrite) {
  std::string post = ByggSparadPost(a, "", &windows);
  Simulation b;
  b.gSimHastighet = 4;
  b.TimerKlockaIntervall = 250;
  b.InstallningarHastighet = 40;
  b.gDroppTakt = {0, 9, 9, 9, 9};
  b.gDEFOppen = -1;  // closed in the record
  windows.sim = &b;  // every control handler writes a line
  ASSERT_TRUE(test::Lyckas(OppnaSparadSimulering, b, post, kTomt, &windows));
  EXPECT_EQ(b.gSimHastighet, 1.0f);
  EXPECT_EQ(b.TimerKlockaIntervall, 1000);
  EXPECT_EQ(b.InstallningarHastighet, 10);
  EXPECT_EQ(b.gDroppTakt[2], 0);
  EXPECT_EQ(b.gDEFOppen, 0);
  EXPECT_EQ(b.gJournalAntal, a.gJournalAntal);
  EXPECT_EQ(b.JournalText.find("handler"), std::string::npos);
  std::string text = a.gJournalRader[1];
  for (int i = 2; i <= a.gJournalAntal; ++i) text += "\r\n" + a.gJournalRader[i];
  EXPECT_EQ(b.JournalText, text);
}

TEST_F(RoundTrip, TheTheatreViewComesBackInThePhaseOfTheSavedSurgery) {
  // The surgeon at the table, the surgeon preparing, the light and drapes, the phase label.
  struct Fall {
    const char* namn;
    float kirAktivitet, opStart, opSlut, simTid;
    int16_t kirurg, forbereder, ljus;
    int text;
  };
  const Fall fall[] = {
      {"before the cut", 0.0f, 0.0f, 0.0f, 600.0f, 0, -1, 0, kFasForberedelse},
      {"during surgery", 0.75f, 1000.0f, 3000.0f, 1400.0f, -1, 0, -1, kFasKirurgi},
      {"after surgery", 0.0f, 1000.0f, 3000.0f, 3600.0f, 0, 0, -1, kFasUppvaknande},
      // The surgeon closed before the planned end (case 18 saved after "Surgery is finished").
      {"after surgery finished early", 0.0f, 1000.0f, 3000.0f, 2500.0f, 0, 0, -1, kFasUppvaknande},
  };
  // The clock is set back to the first minutes, where the bags have not run in yet.
  a.gVatskaKvar = a.gVatskaVolym;
  // Nor has the patient bled or made the urine of a long session: his blood and its red cells
  // are near his start's.
  a.gBlodforlust = a.gDiuresTotal = 0.0f;
  a.gErytrocytvolym = 2000.0f;
  for (const Fall& f : fall) {
    a.gKirAktivitet = f.kirAktivitet;
    a.gOpStart = f.opStart;
    a.gOpSlut = f.opSlut;
    a.gSimTid = f.simTid;
    a.gVatskeForlust = static_cast<float>(kOkansligForlustPerSekund * f.simTid);  // and its insensible loss
    BalansSomSekunden(a);
    std::string post = ByggSparadPost(a, "", &windows);
    Simulation b;
    // what the running session showed before the open
    b.PatientImage4Synlig = f.ljus == 0 ? int16_t{-1} : int16_t{0};
    std::string fel;
    ASSERT_TRUE(OppnaSparadSimulering(b, post, kTomt, &windows, &fel)) << f.namn << ": " << fel;
    EXPECT_EQ(b.PatientKirurgSynlig, f.kirurg) << f.namn;
    EXPECT_EQ(b.PatientKirurgForberedSynlig, f.forbereder) << f.namn;
    EXPECT_EQ(b.PatientImage4Synlig, f.ljus) << f.namn;
    EXPECT_EQ(b.PatientFasTextNr, f.text) << f.namn;
  }
}

// The anaesthetic machine's window as the program has it: its controller loads with the
// window, takes the saved controls as the trainee's hand, and shows the restored flows.
struct Apparatfonster : FonsterAvlasare, FonsterAterstallare {
  Simulation& s;
  test::SkriptadeFragor rutor;
  Anestesiapparat apparat{s, &rutor};
  explicit Apparatfonster(Simulation& sim) : s(sim) {}
  void Avlas(Fonster f, FonsterPost& p) const override {
    if (f == Fonster::RESP) LasRESPKontroller(s, p);
  }
  void Oppna(Fonster f, int16_t, int16_t, int16_t) override {
    if (f == Fonster::RESP) apparat.Load();
  }
  void SattKontroller(Fonster f, const FonsterPost& p) override {
    if (f == Fonster::RESP) apparat.SattKontroller(p);
  }
  void Visa(Fonster f) override {
    if (f == Fonster::RESP) apparat.AterstallFloden();
  }
};

// Case 5 as the trainee had it: intubated, relaxed with rocuronium and lightly asleep (a depth
// below the awake limit, the block deep), the machine on the circle with oxygen and air,
// controlled ventilation at 14 a minute, 500 ml and a PEEP of 5.
void VentileradMedRelaxering(Simulation& s, Apparatfonster& w) {
  s.texter = &test::Texter();
  std::string fel;
  ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &fel)) << fel;
  Fallet(s, 5);
  PatData(s, 5);
  InitSimulering(s, kTomt);
  s.gIntuberad = -1;
  constexpr std::size_t kRokuronium = 38;
  s.gLMEffektKonc[kRokuronium] = 4.0f * s.gLMEC50[kRokuronium];
  s.gLMPlasmaKonc[kRokuronium] = s.gLMEffektKonc[kRokuronium];
  s.gLMCentral[kRokuronium] = s.gLMPlasmaKonc[kRokuronium] * s.gLMV1[kRokuronium];
  HarledLakemedelseffekter(s);
  s.gAnestesiDjup = 0.3f;
  w.apparat.Load();
  w.apparat.SattFlik(2);
  w.apparat.SattGasVal(kGasValO2Luft);
  for (int i = 0; i < 20; ++i) w.apparat.SpinnFlode(false, true);
  w.apparat.SattSlider(RESPSlider::VRull1, 14);
  w.apparat.SattSlider(RESPSlider::VRull2, 500);
  w.apparat.SattSlider(RESPSlider::VRull3, 5);
  w.apparat.TryckKontrollerad();
  ASSERT_EQ(s.gKontrolleradVentilation, -1) << "the machine takes the relaxed patient";
}

// A ventilated patient opens ventilated: the machine's window loads on Spontaneous, and the
// saved Controlled ribbon is pressed again; a patient whose block the opening did not know
// (no relaxant at all, as a new session starts) would seem awake and be refused.
TEST(SavedSimRestore, AVentilatedPatientOpensVentilatedWithTheSavedSettings) {
  Simulation a;
  Apparatfonster fore(a);
  VentileradMedRelaxering(a, fore);
  if (HasFatalFailure()) return;
  a.gSimTid = 1200;
  BalansSomSekunden(a);
  // Neostigmine given during the deep block: its effect site fills, but it must not act yet.
  constexpr std::size_t kNeostigmin = 13;
  a.gLMEffektKonc[kNeostigmin] = 3.0f * a.gLMEC50[kNeostigmin];
  const std::string post = ByggSparadPost(a, "", &fore);

  Simulation b;
  b.texter = &test::Texter();
  std::string fel;
  ASSERT_TRUE(LasFarmakologiData(b, QV_TEST_DATA_DIR, &fel)) << fel;
  StartaFall(b, 0, kTomt);
  Apparatfonster efter(b);
  ASSERT_TRUE(OppnaSparadSimulering(b, post, kTomt, &efter, &fel)) << fel;
  EXPECT_TRUE(efter.rutor.visade.empty()) << efter.rutor.Senaste();
  for (const EngineMessage& m : b.ut.messages) ADD_FAILURE() << "message: " << m.text;
  EXPECT_EQ(b.gKontrolleradVentilation, -1);
  EXPECT_EQ(b.RESP.GroupPush3D2, -1);
  EXPECT_EQ(b.RESP.GroupPush3D1, 0);
  EXPECT_EQ(b.gTryckkontroll, 0) << "volume control";
  EXPECT_FLOAT_EQ(b.gInstFrekvens, 14);
  EXPECT_FLOAT_EQ(b.gInstTidalvolym, 0.5f);
  EXPECT_FLOAT_EQ(b.gPEEP, 5);
  EXPECT_EQ(b.RESPFlik, 2);
  EXPECT_EQ(b.RESPGasVal, kGasValO2Luft);
  EXPECT_FLOAT_EQ(b.gFarskgasflode, 2.0f);
  EXPECT_FLOAT_EQ(b.gAnestesiDjup, 0.3f) << "the saved depth stays";
  EXPECT_LT(b.gTOFKvot, 0.5f) << "the block of the saved levels";
  EXPECT_EQ(b.gLMEffekt[kNeostigmin], 0.0f) << "reversal waits for a ratio of 0.25 in an opened simulation too";
}

// The machine's flowmeters at 2.5 l/min of oxygen and 1.5 of air on the circle, which its
// window block keeps as whole litres: they come back to the tenth, shown and stepping from
// there, delivering the saved total, and the fresh gas's oxygen as the machine mixes them
// (what the nitrogen leaves of 100 % would be 100 / 4.01 points higher); flowmeters whose
// block does not match the saved mixture deliver what they show.
TEST(SavedSimRestore, TheFlowmetersComeBackToTheTenthAndMixTheSavedGas) {
  for (bool blandningen : {true, false}) {
    SCOPED_TRACE(blandningen ? "the block matches the mixture" : "the block does not match it");
    Simulation a;
    a.texter = &test::Texter();
    Fallet(a, 15);
    Apparatfonster fore(a);
    fore.apparat.Load();
    fore.apparat.SattFlik(kFlikCirkel);
    fore.apparat.SattGasVal(kGasValO2Luft);
    for (int i = 0; i < 25; ++i) fore.apparat.SpinnFlode(false, true);
    for (int i = 0; i < 15; ++i) fore.apparat.SpinnFlode(true, true);
    BeraknaGasForValtSystem(a);
    ASSERT_NEAR(a.gFarskgasO2, (1.5 * 21 + 2.5 * 100) / 4.01, 1e-4);
    a.gSimTid = 600;
    std::string post = ByggSparadPost(a, "", &fore);
    if (!blandningen) {
      // The block's oxygen flowmeter at 3 l/min where the mixture makes 2.5.
      post[9732 + 68 * 13 + 8 + 4 * 13] = 3;
    }
    Simulation b;
    b.texter = &test::Texter();
    Apparatfonster efter(b);
    ASSERT_TRUE(test::Lyckas(OppnaSparadSimulering, b, post, kTomt, &efter));
    if (blandningen) {
      EXPECT_EQ(b.FlodeO2, 2.5f);
      EXPECT_EQ(b.FlodeBlandgas, 1.5f);
      EXPECT_EQ(b.RESP.Text1, Format(2.5, "0.0") + " l/min") << "the window shows the tenth";
      EXPECT_EQ(b.gFarskgasflode, a.gFarskgasflode);
      EXPECT_EQ(b.gFarskgasO2, a.gFarskgasO2);
      efter.apparat.SpinnFlode(false, true);
      EXPECT_FLOAT_EQ(b.FlodeO2, 2.6f) << "the spin button steps from the tenth";
    } else {
      EXPECT_EQ(b.FlodeO2, 3.0f);
      EXPECT_EQ(b.FlodeBlandgas, 2.0f);
      EXPECT_EQ(b.gFarskgasflode, 5.0f) << "the machine delivers what its flowmeters show";
      EXPECT_NEAR(b.gFarskgasO2, (2.0 * 21 + 3.0 * 100) / 5.01, 1e-4);
    }
  }
}

TEST(SavedSimRecord, AllLinesOfALongSessionAreKept) {
  Simulation a;
  Fallet(a, 3);
  for (int i = 1; i <= 185; ++i) SkrivJournalRad(a, "event " + std::to_string(i));
  ASSERT_EQ(a.gJournalAntal, 180);
  Simulation b;
  ASSERT_TRUE(test::Lyckas(OppnaSparadSimulering, b, ByggSparadPost(a, "", nullptr), kTomt, nullptr));
  EXPECT_EQ(b.gJournalAntal, 180);
  EXPECT_EQ(b.gJournalRader, a.gJournalRader);
}

// A record as older saves wrote it for 120 lines: 99 lines, "End of space", zero bytes.
std::string AltPost(Simulation& a) {
  Fallet(a, 4);
  for (int i = 1; i <= 120; ++i) SkrivJournalRad(a, "event " + std::to_string(i));
  std::string d = ByggSparadPost(a, "old", nullptr);
  d.replace(11772 + 99 * 90, 90, Fixed("End of space", 90));
  std::fill(d.begin() + 11772 + 100 * 90, d.end(), '\0');
  return d;
}

TEST(SavedSimRecord, AnOldRecordWith99LinesAndEndOfSpaceOpens) {
  Simulation a;
  std::string d = AltPost(a);
  std::string fel;
  ASSERT_TRUE(KontrolleraSparadPost(d, &fel)) << fel;
  Simulation b;
  ASSERT_TRUE(OppnaSparadSimulering(b, d, kTomt, nullptr, &fel)) << fel;
  EXPECT_EQ(b.gJournalAntal, 120);  // the full count, as the record says
  for (int i = 1; i <= 99; ++i) EXPECT_EQ(b.gJournalRader[i], a.gJournalRader[i]);
  EXPECT_EQ(b.gJournalRader[100], Fixed("End of space", 90));
  EXPECT_EQ(b.gJournalRader[101], std::string(90, ' '));  // not stored: left blank
  EXPECT_NE(b.JournalText.find("End of space"), std::string::npos);
  EXPECT_EQ(b.JournalText.find("event 100"), std::string::npos);

  // the same lines with "End of space" never written: that line is skipped; a line past it
  // within the count is taken as any other
  std::string utan = d;
  utan.replace(11772 + 99 * 90, 90, std::string(90, '\0'));
  Simulation c;
  ASSERT_TRUE(OppnaSparadSimulering(c, utan, kTomt, nullptr, &fel)) << fel;
  EXPECT_EQ(c.gJournalRader[100], std::string(90, ' '));
  EXPECT_EQ(c.JournalText.find("End of space"), std::string::npos);
  std::string mer = d;
  mer.replace(11772 + 100 * 90, 90, Fixed(" 00:00:00       event 101", 90));
  ASSERT_TRUE(OppnaSparadSimulering(c, mer, kTomt, nullptr, &fel)) << fel;
  EXPECT_EQ(c.gJournalRader[101], Fixed(" 00:00:00       event 101", 90));
}

TEST(SavedSimRecord, WholeNumberFieldsRoundHalvesToEven) {
  // Cases 4, 8 and 2: size factors 1, 0.8 and 2.5.
  struct Case { float ecc, pump, o2, gas; int fall; int32_t eccSlot, pumpSlot, o2Slot; float gasBack; int slider; } cases[] = {
      {4.5f, 12.3f, 2.5f, 2.5f, 4, 4, 123, 2, 2.5f, 25},
      {5.5f, 0.25f, 3.5f, 1.5f, 8, 6, 2, 4, static_cast<float>(1.9 * 0.8), 19},   // 0.25 x 10 = 2.5: to 2
      {0.4f, 999.9f, 0.4f, 0.4f, 2, 0, 9999, 0, static_cast<float>(0.2 * 2.5), 2},
  };
  for (const Case& c : cases) {
    Simulation a;
    Fallet(a, c.fall);
    a.gECCOppen = a.gRESPOppen = a.gLMInf1Oppen = -1;
    a.gECCFlode = c.ecc;
    a.gECCGasflode = c.gas;
    a.gPumpTakt[1] = c.pump;
    a.FlodeO2 = c.o2;
    Fonsterlogg w;
    Simulation b;
    ASSERT_TRUE(test::Lyckas(OppnaSparadSimulering, b, ByggSparadPost(a, "", nullptr), kTomt, &w));
    EXPECT_EQ(w.satta[Fonster::ECC].slot[2], c.eccSlot) << c.ecc;
    EXPECT_EQ(w.satta[Fonster::LMInf1].slot[3], c.pumpSlot) << c.pump;
    EXPECT_EQ(w.satta[Fonster::RESP].slot[13], c.o2Slot) << c.o2;
    EXPECT_FLOAT_EQ(b.gPumpTakt[1], static_cast<float>(c.pumpSlot * 0.1));
    // The machine's pump and gas flow come back in the tenths the block also keeps: the gas
    // flow at its own scale, the slider in tenths of the patient's l/min where it stood.
    EXPECT_EQ(b.gECCFlode, c.ecc);
    EXPECT_EQ(ECCGasflodeSlider(a), c.slider);
    EXPECT_EQ(ECCGasflodeSlider(b), c.slider);
    EXPECT_EQ(b.gECCGasflode, c.gasBack);
  }
}

// The heart-lung machine's block holds its settings as whole numbers, and beside them the
// tenths its controls step in: a saved machine opens with the pump, the temperature, the gas
// flow and the isoflurane it was set to (the gas flow at 4.0 l/min in a patient whose size
// factor is not 1 opened at 4.3, the isoflurane at 1.2 % at 1.0). A record of an earlier
// version, with no tenths, opens on the whole numbers; tenths that do not round to their whole
// number are no save's and are not taken.
TEST(SavedSimRecord, TheHeartLungMachineOpensAsItWasSet) {
  Simulation a;
  a.texter = &test::Texter();
  Fallet(a, 18);
  ASSERT_NE(a.gStorleksFaktor, 1.0f);
  a.gHeparin = -1;
  ECCKontroll ecc(a);
  ecc.Ladda();
  ecc.GasReglage(40);
  for (int i = 0; i < 12; ++i) ecc.Isofluran(true);
  ecc.Temperatur(false);
  for (int i = 0; i < 45; ++i) ecc.HuvudPump(0.1);
  ASSERT_EQ(ecc.gasflode, "4.0");
  const std::string post = ByggSparadPost(a, "", nullptr);
  const std::size_t block = 9732 + 68 * 5;

  struct Rad {
    const char* vad;
    std::function<void(std::string&)> andra;
    float flode, temp, iso;
    const char* gas;
  } rader[] = {
      {"as saved", [](std::string&) {}, 4.5f, 36.5f, 1.2f, "4.0"},
      {"an earlier version's record", [&](std::string& d) { d.replace(block + 8 + 4 * 8, 16, std::string(16, '\0')); },
       4.0f, 36.0f, 1.0f, ""},
      {"tenths beside another whole number",
       [&](std::string& d) { d.replace(block + 8 + 4 * 9, 4, std::string("\x5B\0\0\0", 4)); },  // 9.1 l/min
       4.0f, 36.5f, 1.2f, "4.0"},
  };
  for (const Rad& r : rader) {
    SCOPED_TRACE(r.vad);
    std::string d = post;
    r.andra(d);
    Simulation b;
    b.texter = &test::Texter();
    Fonsterlogg w;
    ASSERT_TRUE(test::Lyckas(OppnaSparadSimulering, b, d, kTomt, &w));
    EXPECT_EQ(b.gECCFlode, r.flode);
    EXPECT_EQ(b.gECCTemp, r.temp);
    EXPECT_EQ(b.gECCIsofluran, r.iso);
    ECCKontroll visad(b);
    visad.VisaInstallningar();
    if (*r.gas) {
      EXPECT_EQ(visad.gasflode, r.gas);
      EXPECT_EQ(b.gECCGasflode, a.gECCGasflode);
    } else {
      EXPECT_NE(visad.gasflode, "4.0");  // the whole litres of the model, shown in the patient's
    }
    EXPECT_EQ(visad.isofluran, Format(r.iso, "0.0") + "%");
  }
}

// The writer changes no value to fit the reader (it used to fit each into the reader's range,
// so that an opened patient could be another one): values no session holds make a record the
// save refuses, with what is wrong named and in the teacher's words, and the file keeps every
// saved simulation it held.
TEST(SavedSimRecord, ASaveThatWouldNotOpenIsRefusedAndTheFileKeepsItsRecords) {
  struct Fel {
    const char* vad;
    std::function<void(Simulation&)> gor;
    const char* falt;
    int orsak;
  } fall[] = {
      {"a size factor that is no number", [](Simulation& s) { s.gStorleksFaktor = std::numeric_limits<float>::quiet_NaN(); },
       "gStorleksFaktor", 87},
      {"a clock before the start", [](Simulation& s) { s.gSimTid = -5; }, "gSimTid", 97},
      {"a weight another case has", [](Simulation& s) { s.gVikt = 8.0f; }, "gVikt", 87},
      {"a base excess above every case's start", [](Simulation& s) { s.BE = 3.0f; }, "BE", 148},
      {"the table tilted past its end", [](Simulation& s) { s.gLage = 5.0f; }, "gLage", 149},
      {"a bag on a drip that was never hung",
       [](Simulation& s) {
         s.gPatientOppen = -1;
         s.gDroppVatska[1] = 7;
       },
       "slot 10", 98},
  };
  const fs::path dir = fs::temp_directory_path() / ("qv_refused_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / kSparfilNamn).string();
  Simulation bra;
  Fallet(bra, 15);
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, ByggSparadPost(bra, "kept", nullptr), e); }));
  std::string fore;
  ASSERT_TRUE(ReadWholeFile(path, fore));
  for (const Fel& f : fall) {
    Simulation a;
    Fallet(a, 15);
    f.gor(a);
    const std::string post = ByggSparadPost(a, "", nullptr);
    std::string fel;
    int orsak = -1;
    EXPECT_FALSE(KontrolleraSparadPost(post, &fel)) << f.vad;
    EXPECT_FALSE(LaggTillSparadPost(path, post, &fel, &orsak)) << f.vad;
    EXPECT_NE(fel.find(f.falt), std::string::npos) << f.vad << ": " << fel;
    EXPECT_EQ(orsak, f.orsak) << f.vad << ": " << fel;
    std::string efter;
    ASSERT_TRUE(ReadWholeFile(path, efter));
    EXPECT_EQ(efter, fore) << f.vad;
  }
  fs::remove_all(dir);
}

// The heart-lung machine's gas-flow slot holds the model's flow, the slider's tenths of the
// patient's own l/min times the size factor: case 18 (0.7) reaches 3.5 l/min at the slider's
// top, stored as 4; more is refused, and so is a size factor other than the case's own.
TEST(SavedSimRecord, TheOxygenatorGasFlowIsBoundByThePatientsOwnScale) {
  Simulation a;
  Fallet(a, 18);
  a.gECCOppen = -1;
  a.gECCGasflode = static_cast<float>(kECCGasReglageMax * 0.1 * a.gStorleksFaktor);
  ASSERT_FLOAT_EQ(a.gECCGasflode, 3.5f);
  std::string fel;
  EXPECT_TRUE(KontrolleraSparadPost(ByggSparadPost(a, "", nullptr), &fel)) << fel;
  Fonsterlogg w;
  Simulation b;
  ASSERT_TRUE(OppnaSparadSimulering(b, ByggSparadPost(a, "", nullptr), kTomt, &w, &fel)) << fel;
  EXPECT_EQ(ECCGasflodeSlider(b), kECCGasReglageMax);
  a.gECCGasflode = 5.0f;
  EXPECT_FALSE(KontrolleraSparadPost(ByggSparadPost(a, "", nullptr), &fel));
  EXPECT_NE(fel.find("window block 5: slot 5"), std::string::npos) << fel;
  a.gECCGasflode = 3.5f;
  a.gStorleksFaktor = 5.0f;
  EXPECT_FALSE(KontrolleraSparadPost(ByggSparadPost(a, "", nullptr), &fel));
  EXPECT_NE(fel.find("gStorleksFaktor"), std::string::npos) << fel;
}

// ---------------------------------------------------------------------------------------------

struct Damage {
  const char* what;
  std::size_t offset;
  std::string bytes;
};

TEST(SavedSimFaults, ImplausibleOrInconsistentFieldsMakeTheRecordDamagedAndChangeNothing) {
  Simulation a;
  Fallet(a, 5);
  a.gAntalInfusioner = 2;
  a.gPatientOppen = a.gRESPOppen = -1;
  a.RESPFlik = 2;
  a.gDroppVatska[1] = 2;
  SkrivJournalRad(a, "one");
  SkrivJournalRad(a, "two");
  const std::string good = ByggSparadPost(a, "good", nullptr);
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return KontrolleraSparadPost(good, e); }));
  const std::size_t patient = 9732 + 68, resp = 9732 + 68 * 13;
  Damage cases[] = {
      {"case number 0", 120, I16(0)},
      {"case number 21", 120, I16(21)},
      {"size factor not a number", 140, F32(std::numeric_limits<float>::quiet_NaN())},
      {"size factor 0", 140, F32(0)},
      {"weight infinite", 136, F32(std::numeric_limits<float>::infinity())},
      {"a drug amount not a number", 248 + 40, F32(std::numeric_limits<float>::quiet_NaN())},
      {"bags hung 51", 1848, I16(51)},
      {"line count 181", 9346, I16(181)},
      {"clock negative", 9578, F32(-1)},
      {"a flag of 1", 9662, I16(1)},
      {"window open flag 5", patient, I16(5)},
      {"window state 3", patient + 2, I16(3)},
      {"a drip holding a bag never hung", patient + 8 + 4 * 10, I16(3)},
      {"breathing-system tab 9", resp + 8, I16(9)},
  };
  for (const Damage& c : cases) {
    std::string d = good;
    d.replace(c.offset, c.bytes.size(), c.bytes);
    std::string fel;
    EXPECT_FALSE(KontrolleraSparadPost(d, &fel)) << c.what;
    EXPECT_FALSE(fel.empty()) << c.what;
    Simulation b;
    Fallet(b, 9);
    b.gSimTid = 77;
    b.gJournalAntal = 1;
    EXPECT_FALSE(OppnaSparadSimulering(b, d, kTomt, nullptr, nullptr)) << c.what;
    EXPECT_EQ(b.gSimTid, 77) << c.what;
    EXPECT_EQ(b.gPatientNr, 9) << c.what;
    EXPECT_EQ(b.gJournalAntal, 1) << c.what;
  }
  // what the opener does not look at, or takes as the layout allows, is no damage
  Damage accepted[] = {
      {"a reserved field", 9592, F32(3)},
      {"a line count above the lines: the unwritten one is skipped", 9346, I16(3)},
      {"a line count below the lines: the rest is not read", 9346, I16(1)},
      {"a flag that counts as set when not zero", 9622, I16(1)},
      {"surgical activity copies disagree: the second is not read", 9584, F32(0.5f)},
      {"intubation copies disagree: the second holds", 9532, I16(-1)},
      {"a text with a zero byte: unwritten space", 9352, std::string(1, '\0')},
      {"a closed window with contents", 9732 + 68 * 5 + 8, I16(1)},
      {"a block of no window not empty", 9732 + 68 * 8, I16(-1)},
  };
  for (const Damage& c : accepted) {
    std::string d = good;
    d.replace(c.offset, c.bytes.size(), c.bytes);
    std::string fel;
    EXPECT_TRUE(KontrolleraSparadPost(d, &fel)) << c.what << ": " << fel;
  }
}

// The teacher reads what is damaged in words; the field and its value stay for the log.
TEST(SavedSimFaults, ADamagedRecordTellsTheTeacherInWordsAndTheLogTheField) {
  static const StringTable texter = [] {
    StringTable t;
    EXPECT_TRUE(test::Lyckas([&](std::string* e) { return t.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", e); }));
    return t;
  }();
  Simulation a;
  a.texter = &texter;
  Fallet(a, 5);
  a.gECCOppen = -1;
  const std::string good = ByggSparadPost(a, "good", nullptr);
  const std::size_t ecc = 9732 + 68 * 5;
  struct Fall {
    std::size_t offset;
    std::string bytes;
    const char* falt;   // what the log names
    const char* ord;    // what the teacher reads
  } fall[] = {
      {204, F32(500.0f), "gSVRGolv", "its vascular resistance is out of range"},
      {136, F32(0.1f), "gVikt", "the patient's build is out of range"},
      {9396, F32(std::numeric_limits<float>::quiet_NaN()), "CardiacOutput", "the heart's figures are out of range"},
      {ecc + 8 + 4 * 1, I32(1000000), "slot 1", "the settings of one of its windows are out of range"},
      // 20 l of blood in case 5, with no bag hung and the machine's reservoir 2.7 l
      {9516, F32(14000.0f), "gBlodvolymAndring", "more blood than the case, its fluid bags"},
      {9496, F32(12000.0f), "gErytrocytvolym", "more blood than the case, its fluid bags"},
      {9424, F32(3.0f), "BE", "its acid-base balance is out of range"},
      {9476, F32(-5.0f), "gLage", "the patient's position on the table is out of range"},
      {9472, F32(4.5f), "gLageEffekt", "the patient's position on the table is out of range"},
      // Each stretch of the record by its words, and each field whose words are not its
      // stretch's: the case number (among the build), the line count (at the trends' end), the
      // resistance, the carbon dioxide and the filling pressure (among the reflexes), the base
      // excess and the table's position (each named so), the pump factor, the surgeon's activity and the
      // temperature (among the breathing figures).
      {120, I16(21), "gPatientNr", "its case number is out of range"},
      {248 + 4 * 2, F32(-1.0f), "gLMCentral", "its drug levels are out of range"},
      {2050, F32(-1.0f), "gVatskaTakt", "its fluid bags are out of range"},
      {3850, F32(150.0f), "gLevereradO2", "its gases are out of range"},
      {4640, I16(-200), "gTrendSBT", "its trends are out of range"},
      {9346, I16(181), "gJournalAntal", "its anaesthetic record is out of range"},
      {9380, F32(20.0f), "Sympaticus", "its reflexes, temperature or depth of anaesthesia are out of range"},
      {9456, F32(300.0f), "SVR", "its vascular resistance is out of range"},
      {9460, F32(40.0f), "ArteriellpCO2", "the breathing figures are out of range"},
      {9468, F32(2000.0f), "gLVEDP", "the heart's figures are out of range"},
      {9484, F32(-5.0f), "gBlodforlust", "its blood and fluid losses are out of range"},
      {9520, F32(2.0f), "gMyokardFaktor", "the heart's figures are out of range"},
      {9528, F32(2.0f), "gKirAktivitet", "its clock or the surgeon's timetable is out of range"},
      {9538, F32(50.0f), "gTemperatur", "its reflexes, temperature or depth of anaesthesia are out of range"},
      {9574, F32(1.0f), "gShunt", "the breathing figures are out of range"},
      {9578, F32(-1.0f), "gSimTid", "its clock or the surgeon's timetable is out of range"},
  };
  for (const Fall& f : fall) {
    std::string d = good;
    d.replace(f.offset, f.bytes.size(), f.bytes);
    const std::vector<SparadPostInfo> lista = ListaSparadePoster(good + d);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_FALSE(lista[0].skadad);
    ASSERT_TRUE(lista[1].skadad) << f.falt;
    EXPECT_NE(lista[1].fel.find(f.falt), std::string::npos) << lista[1].fel;
    const std::string text = SkadadText(a, lista[1]);
    EXPECT_EQ(text.rfind("The saved simulation 2 is damaged: ", 0), 0u) << text;
    EXPECT_NE(text.find(f.ord), std::string::npos) << text;
    EXPECT_EQ(text.find(f.falt), std::string::npos) << text;
  }
  const std::vector<SparadPostInfo> kort = ListaSparadePoster(good.substr(0, 1000));
  ASSERT_EQ(kort.size(), 1u);
  EXPECT_EQ(SkadadText(a, kort[0]), "The saved simulation 1 is damaged: it is cut short.");
}

// ---------------------------------------------------------------------------------------------

struct SavedSimFile : ::testing::Test {
  fs::path dir;
  std::string path;

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qv_savedsim_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / kSparfilNamn).string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }

  static std::string Post(int nr, const std::string& comment) {
    Simulation s;
    Fallet(s, static_cast<int16_t>(nr));
    s.gPatientNamn = "Patient " + std::to_string(nr);
    s.gSimTid = 60.0f * nr;
    BalansSomSekunden(s);
    SkrivJournalRad(s, comment);
    return ByggSparadPost(s, SparBeskrivning(s.gPatientNamn, "2024-01-0" + std::to_string(nr), "12:00", comment), nullptr);
  }
  std::string Contents() const {
    std::string d;
    ReadWholeFile(path, d);
    return d;
  }
  void Write(const std::string& d) const { std::ofstream(path, std::ios::binary) << d; }
  // Temporary files of the saved-simulation file left in its folder.
  int Temporara() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(std::string(kSparfilNamn) + ".tmp", 0) == 0) ++n;
    return n;
  }
  std::vector<std::string> Comments() const {
    std::vector<SparadPostInfo> list;
    EXPECT_TRUE(test::Lyckas(ListaSparfil, path, list));
    std::vector<std::string> out;
    for (auto& p : list) out.push_back(p.skadad ? "damaged" : RTrim(p.beskrivning.substr(33)));
    return out;
  }
};

// A folder where the file should be lists nothing and saves nothing, and says why.
TEST_F(SavedSimFile, AFolderInPlaceOfTheFileIsSaidToBeOne) {
  fs::create_directory(path);
  std::vector<SparadPostInfo> list;
  std::string fel;
  EXPECT_FALSE(ListaSparfil(path, list, &fel));
  EXPECT_NE(fel.find("is a folder"), std::string::npos) << fel;
  fel.clear();
  EXPECT_FALSE(LaggTillSparadPost(path, Post(1, "c"), &fel));
  EXPECT_NE(fel.find("is a folder"), std::string::npos) << fel;
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SavedSimFile, AppendListReadAndDelete) {
  EXPECT_TRUE(Comments().empty());  // a missing file holds none
  for (int i = 1; i <= 4; ++i) {
    const std::string post = Post(i, "c" + std::to_string(i));
    ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, post, e); }));
  }
  EXPECT_EQ(fs::file_size(path), 4 * kSparadPostStorlek);
  EXPECT_EQ(Comments(), (std::vector<std::string>{"c1", "c2", "c3", "c4"}));

  std::string post;
  ASSERT_TRUE(test::Lyckas(LasSparadPost, path, 3, post));
  EXPECT_EQ(post, Post(3, "c3"));
  EXPECT_FALSE(LasSparadPost(path, 5, post, nullptr));
  EXPECT_FALSE(LasSparadPost(path, 0, post, nullptr));

  ASSERT_TRUE(test::Lyckas(TaBortSparadPost, path, 2));
  EXPECT_EQ(Comments(), (std::vector<std::string>{"c1", "c3", "c4"}));
  ASSERT_TRUE(test::Lyckas(TaBortSparadPost, path, 3));
  EXPECT_EQ(Comments(), (std::vector<std::string>{"c1", "c3"}));
  EXPECT_FALSE(TaBortSparadPost(path, 3, nullptr));
  ASSERT_TRUE(test::Lyckas(TaBortSparadPost, path, 1));
  ASSERT_TRUE(test::Lyckas(TaBortSparadPost, path, 1));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(Temporara(), 0) << "no temporary file left";
}

TEST_F(SavedSimFile, AFileCutAtAnyByteKeepsItsWholeRecordsAndNeverOffersTheCutOne) {
  const std::string two = Post(1, "first") + Post(2, "second");
  for (std::size_t len = 0; len <= two.size(); ++len) {
    std::vector<SparadPostInfo> list = ListaSparadePoster(std::string_view(two).substr(0, len));
    std::size_t whole = len / kSparadPostStorlek, partial = len % kSparadPostStorlek ? 1 : 0;
    ASSERT_EQ(list.size(), whole + partial) << len;
    for (std::size_t k = 0; k < whole; ++k) ASSERT_FALSE(list[k].skadad) << len;
    if (partial) {
      ASSERT_TRUE(list.back().skadad) << len;
    }
  }
  // an append after a cut keeps the cut record as a damaged one and starts at a record boundary
  Write(two.substr(0, kSparadPostStorlek + 100));
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(3, "third"), e); }));
  EXPECT_EQ(Comments(), (std::vector<std::string>{"first", "damaged", "third"}));
  ASSERT_TRUE(test::Lyckas(TaBortSparadPost, path, 2));  // the damaged one can be deleted
  EXPECT_EQ(Comments(), (std::vector<std::string>{"first", "third"}));
}

TEST_F(SavedSimFile, ACrashBetweenWriteAndRenameLosesNothing) {
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(1, "kept"), e); }));
  const std::string before = Contents();
  // what a crash leaves: the new contents half written to the temporary file, never renamed
  Write(before);
  std::ofstream(path + ".tmp", std::ios::binary) << (before + Post(2, "lost")).substr(0, 40000);
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(Comments(), (std::vector<std::string>{"kept"}));
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(2, "again"), e); }));
  EXPECT_EQ(Comments(), (std::vector<std::string>{"kept", "again"}));
  EXPECT_EQ(Temporara(), 0) << "no temporary file left";
}

TEST_F(SavedSimFile, AFailingWriteKeepsEverySavedSimulation) {
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(1, "one"), e); }));
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(2, "two"), e); }));
  const std::string before = Contents();
  std::string fel;

  // a folder that cannot exist: a path below a file
  std::string below = (fs::path(path) / kSparfilNamn).string();
  EXPECT_FALSE(LaggTillSparadPost(below, Post(3, "x"), &fel));
  EXPECT_NE(fel.find("SPARSIM.ZQV"), std::string::npos) << fel;

  // the lock beside the file cannot be had
  fs::remove(path + ".lock");
  fs::create_directory(path + ".lock");
  fel.clear();
  EXPECT_FALSE(LaggTillSparadPost(path, Post(3, "x"), &fel));
  EXPECT_FALSE(TaBortSparadPost(path, 1, &fel));
  EXPECT_NE(fel.find(".lock"), std::string::npos) << fel;
  EXPECT_EQ(Contents(), before);
  fs::remove(path + ".lock");

  // a full disk: the file size limit stops the write part-way
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = kSparadPostStorlek + 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = LaggTillSparadPost(path, Post(3, "x"), &fel);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(Temporara(), 0) << "no temporary file left";

  // a read-only folder (root may write there anyway)
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() != 0) {
    EXPECT_FALSE(LaggTillSparadPost(path, Post(3, "x"), &fel));
    EXPECT_FALSE(TaBortSparadPost(path, 1, &fel));
  }
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(Comments(), (std::vector<std::string>{"one", "two"}));
}

// "A7": the comment of a program's 7th save. Built by appending: GCC 12 at -O3 warns falsely
// (-Wrestrict) on a literal joined to a temporary string.
std::string Sparning(char program, int i) {
  std::string t(1, program);
  t += std::to_string(i);
  return t;
}

// Two programs saving at the same moment, 20 saves each in a loop (40 records: far below the
// file's 32767), and a third deleting meanwhile: every save that reported done is in the file.
// A save that waited out the other's lock changed nothing and is made again, as a trainee
// would, so the outcome is the same on a quiet and a busy machine.
TEST_F(SavedSimFile, TwoProgramsSavingAtOnceLoseNoSave) {
  ASSERT_EQ(test::ISamtidigaProgram(2, [&](int k) {
    for (int i = 1; i <= 20; ++i) {
      const std::string post = Post(k + 1, Sparning(static_cast<char>('A' + k), i));
      const std::string fel = test::TrotsLasetsVantan([&](std::string* f) { return LaggTillSparadPost(path, post, f); });
      if (!fel.empty()) return "save " + std::to_string(i) + ": " + fel;
    }
    return std::string();
  }), "");
  std::vector<std::string> a, b;
  for (const std::string& c : Comments()) (c[0] == 'A' ? a : b).push_back(c);
  ASSERT_EQ(a.size() + b.size(), 40u);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(a[static_cast<std::size_t>(i - 1)], Sparning('A', i));  // each program's in its order
    EXPECT_EQ(b[static_cast<std::size_t>(i - 1)], Sparning('B', i));
  }
  EXPECT_EQ(Temporara(), 0);

  // one program saving 20 more while another deletes the first record 20 times
  ASSERT_EQ(test::ISamtidigaProgram(2, [&](int k) {
    for (int i = 1; i <= 20; ++i) {
      const std::string post = Post(3, Sparning('C', i));
      const std::string fel = test::TrotsLasetsVantan([&](std::string* f) {
        return k == 0 ? LaggTillSparadPost(path, post, f) : TaBortSparadPost(path, 1, f);
      });
      if (!fel.empty()) return (k == 0 ? "save " : "delete ") + std::to_string(i) + ": " + fel;
    }
    return std::string();
  }), "");
  const std::vector<std::string> kvar = Comments();
  ASSERT_EQ(kvar.size(), 40u);
  std::vector<std::string> c;
  for (const std::string& k : kvar)
    if (k[0] == 'C') c.push_back(k);
  ASSERT_EQ(c.size(), 20u) << "every save of the third round is kept";
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(c[static_cast<std::size_t>(i - 1)], Sparning('C', i));
}

// A save replaces the file with one of the same permissions; a read-only file is not written.
TEST_F(SavedSimFile, ASaveKeepsThePermissionsAndLeavesAReadOnlyFileAlone) {
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(1, "one"), e); }));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, Post(2, "two"), e); }));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(test::Lyckas(TaBortSparadPost, path, 2));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const fs::perms lasbar = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;  // 0444
  fs::permissions(path, lasbar);
  const std::string before = Contents();
  std::string fel;
  EXPECT_FALSE(LaggTillSparadPost(path, Post(2, "two"), &fel));
  EXPECT_NE(fel.find("read-only"), std::string::npos) << fel;
  EXPECT_NE(fel.find(path), std::string::npos) << fel;
  fel.clear();
  EXPECT_FALSE(TaBortSparadPost(path, 1, &fel));
  EXPECT_NE(fel.find("read-only"), std::string::npos) << fel;
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(fs::status(path).permissions(), lasbar);
  EXPECT_EQ(Temporara(), 0);
}

}  // namespace
}  // namespace qv
