// A saved record the reader accepts never turns the patient into figures that are not
// numbers: every field at the ends of the range the reader allows, at 0 and at -1, opened
// and run, leaves every vital sign finite, and so do records with many fields at their
// limits at once, with a bag running and the ventilator put on volume control after the
// opening; the ratios and levels the model divides by, takes a root or a logarithm of are
// refused outside their ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "bounds.h"
#include "case_run.h"
#include "engine/vitals.h"
#include "drugs/drips.h"
#include "engine/size_factor.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/submodels.h"
#include "equipment/ecc.h"
#include "record/savedsim.h"
#include "record/savedsim_detail.h"
#include "state_digest.h"

namespace qv {
namespace {

// Case `fall` ventilated and anaesthetised (`propofol` mg, `sevofluran` %) for a minute, with a
// litre of saline running at `takt` ml/h (0: as fast as the accesses let it), as a trainee
// might save it.
std::unique_ptr<Simulation> MedSaltlosning(int fall, float propofol, float sevofluran, float takt) {
  auto a = std::make_unique<Simulation>();
  testing::ValjFall(*a, fall);
  testing::KontrolleradVentilation(*a, 12.0f, 0.6f);
  a->gLMCentral[2] += propofol;
  a->gVaporSevofluran = sevofluran;
  a->gAntalInfusioner = 1;
  a->gVatskaVolym[1] = a->gVatskaKvar[1] = 1000.0f;
  a->gVatskaTakt[1] = takt > 0.0f ? takt : a->gMaxInfusion;
  a->gVatskaVolymEffekt[1] = static_cast<float>(TillModell(*a, kVatskeSorter[0].volymEffekt));
  Driver d(*a, testing::MedApparat());
  d.RunSeconds(60);
  return a;
}

// Case 15 on sevoflurane, the bag at the accesses' ceiling.
const Simulation& Forlaga() {
  static const std::unique_ptr<Simulation> s = MedSaltlosning(15, 140.0f, 2.0f, 0.0f);
  return *s;
}

// The program's simulation as the saved-simulation row of the case choice leaves it.
const Simulation& Oppnaren() {
  static const std::unique_ptr<Simulation> s = [] {
    auto a = std::make_unique<Simulation>();
    testing::ValjFall(*a, 4);
    return a;
  }();
  return *s;
}

void Skriv(std::string& post, const SparFalt& f, int e, double v) {
  const std::size_t off = f.offset + static_cast<std::size_t>(e) * f.bredd;
  if (f.typ == DiskTyp::Enkel) {
    const float x = static_cast<float>(v);
    std::memcpy(&post[off], &x, 4);
  } else {
    const auto x = static_cast<int16_t>(v);
    std::memcpy(&post[off], &x, 2);
  }
}

struct Korning {
  int sekunder = 30;
  // The trainee puts the ventilator on volume control right after the opening.
  bool volymkontroll = false;
  // Every number of the state must stay finite, not only the figures shown.
  bool helaTillstandet = false;
};

// What the record turns into: "" when refused, "ok" when the patient stays finite, else the
// first figure that is not a number.
std::string OppnaOchKor(const std::string& post, Korning k = {}, std::string* grund = nullptr) {
  auto s = std::make_unique<Simulation>(Oppnaren());
  if (!OppnaSparadSimulering(*s, post, TomtInstallningslager{}, nullptr, grund)) return "";
  if (k.volymkontroll) testing::KontrolleradVentilation(*s, 12.0f, 0.6f);
  Driver d(*s, {.apparat = ApparatVal::RedanLaddad()});  // the machine as the record restored it
  for (int t = 0; t < k.sekunder; ++t) {
    // A patient who dies stops the engine; the run goes on as the clock alone would not, so
    // the step keeps being exercised past the death too.
    if (d.RunSeconds(1) == 0) KlockTimerSteg(*s);
    std::string v = ForstaIckeAndligaVarde(*s);
    if (v.empty() && k.helaTillstandet) v = testing::ForstaIckeAndligaFalt(*s);
    if (!v.empty()) return v + " at " + std::to_string(t + 1) + " s";
  }
  return "ok";
}

double Min(const SparFalt& f) { return std::max(f.min, f.typ == DiskTyp::Enkel ? -static_cast<double>(FLT_MAX) : -32768.0); }
double Max(const SparFalt& f) { return std::min(f.max, f.typ == DiskTyp::Enkel ? static_cast<double>(FLT_MAX) : 32767.0); }

bool ArTal(const SparFalt& f) {
  return f.typ != DiskTyp::Text && (f.regel == FaltRegel::Kopieras || f.regel == FaltRegel::KopierasTrimmad);
}

// A field written alone breaks what the record holds together: the heart's ratios are no
// lower than a second leaves them from its supply and work, the myocardial factor is their
// product, the output is what the heart's factors make the next second, and without the
// heart-lung machine the change of the blood volume is what the bags and losses give. The
// record made whole again around the written field: its neighbours derived from it as the
// model derives them (`post` unchanged where nothing follows from the field).
constexpr uint16_t kHjartKvotOffset[] = {9404, 9408, 9412, 9416};
std::string Samstammig(std::string post, uint16_t skrivet) {
  auto p = std::make_unique<sparfil::AvkodadPost>();
  std::string fel;
  int orsak = 0;
  sparfil::Avkoda(post, *p, &fel, &orsak);
  Simulation& s = p->falt;
  if (std::find(std::begin(kHjartKvotOffset), std::end(kHjartKvotOffset), skrivet) == std::end(kHjartKvotOffset)) {
    const auto oppnad = sparfil::OppnadUtanFonster(*p);
    float* kvoter[] = {&s.gVKSyrgasKvot, &s.gHKSyrgasKvot, &s.gHKArbetsKvot, &s.gVKArbetsKvot};
    float* oppnadeKvoter[] = {&oppnad->gVKSyrgasKvot, &oppnad->gHKSyrgasKvot, &oppnad->gHKArbetsKvot,
                              &oppnad->gVKArbetsKvot};
    for (int varv = 0; varv < 4; ++varv) {
      const auto kvot = HjartkvotUnderSinMal(*oppnad);
      if (!kvot) break;
      float lagst = static_cast<float>(kvot->lagst);
      if (lagst < kvot->lagst) lagst = std::nextafter(lagst, 2.0f);
      for (std::size_t i = 0; i < 4; ++i)
        if (*oppnadeKvoter[i] == kvot->varde) {
          *kvoter[i] = *oppnadeKvoter[i] = lagst;
          std::memcpy(&post[kHjartKvotOffset[i]], &lagst, 4);
        }
    }
  }
  if (skrivet != 9520) {
    const float produkt = MyokardFaktor(s);
    std::memcpy(&post[9520], &produkt, 4);
    s.gMyokardFaktor = produkt;
  }
  if (skrivet != 9396 && skrivet != 9520) {
    const auto oppnad = sparfil::OppnadUtanFonster(*p);
    SimuleraSekund(*oppnad);
    std::memcpy(&post[9396], &oppnad->CardiacOutput, 4);
  }
  if (skrivet != 9516 && !FalletHarHjartlungmaskin(s.gPatientNr)) {
    const auto balans = static_cast<float>(std::max(
        BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))), -double{kNormalBlodvolym}));
    std::memcpy(&post[9516], &balans, 4);
  }
  return post;
}

// Each field alone at the values that break a model most often. The ventilator is left as
// the record restores it, then put on volume control after the opening (the airway pressure
// divides by the height and the compliance only then).
TEST(SavedSimRanges, EveryAcceptedFieldValueKeepsThePatientFiniteFor30Seconds) {
  const std::string bas = ByggSparadPost(Forlaga(), "ranges", nullptr);
  ASSERT_EQ(OppnaOchKor(bas), "ok");
  for (bool volym : {false, true}) {
    SCOPED_TRACE(volym ? "volume control set after opening" : "the machine as restored");
    std::ostringstream fel;
    for (const SparFalt& f : SparadeFalt()) {
      if (!ArTal(f)) continue;
      // Drug 1 and 2 (propofol, given), bag 1 (running), agent 2 (isoflurane), minute 1.
      for (int e : f.antal > 1 ? std::vector<int>{0, 1} : std::vector<int>{0}) {
        const std::set<double> varden = {Min(f), Max(f), 0.0, -1.0, 1e-30, -1e9, 1e9};
        for (double v : varden) {
          if (v < Min(f) || v > Max(f)) continue;
          std::string post = bas;
          Skriv(post, f, e, v);
          std::string grund;
          const std::string utfall = OppnaOchKor(post, {.volymkontroll = volym}, &grund);
          // A value inside its own range may still break a rule of the whole record (the
          // shares of one gas mixture, a bag's contents, the blood volume the bags give).
          if (utfall.empty()) {
            if (grund.rfind(f.namn, 0) == 0 && grund.find(" holds the implausible value") != std::string::npos)
              fel << f.namn << " = " << v << " is inside the reader's range but refused\n";
          } else if (utfall != "ok") {
            fel << f.namn << "(" << e << ") = " << v << ": " << utfall << "\n";
          }
        }
      }
    }
    EXPECT_EQ(fel.str(), "");
  }
}

// A height of 0 would divide the airway pressure by 0: it is refused by name. The build is the
// saved case's own: the lowest height of the cases is refused for another case, and the case's
// own runs finite on volume control.
TEST(SavedSimRanges, ASavedHeightOfZeroIsRefusedAndTheCasesOwnRunsOnVolumeControl) {
  const std::string bas = ByggSparadPost(Forlaga(), "ranges", nullptr);
  const SparFalt* langd = nullptr;
  for (const SparFalt& f : SparadeFalt())
    if (std::string(f.namn) == "gLangd") langd = &f;
  ASSERT_NE(langd, nullptr);
  std::string post = bas;
  Skriv(post, *langd, 0, 0.0);
  std::string fel;
  EXPECT_FALSE(KontrolleraSparadPost(post, &fel));
  EXPECT_NE(fel.find("gLangd"), std::string::npos) << fel;
  Skriv(post, *langd, 0, Min(*langd));
  EXPECT_FALSE(KontrolleraSparadPost(post, &fel));
  EXPECT_NE(fel.find("gLangd"), std::string::npos) << fel;
  EXPECT_NE(fel.find("case 15's own"), std::string::npos) << fel;
  Skriv(post, *langd, 0, Forlaga().gLangd);
  EXPECT_EQ(OppnaOchKor(post, {.sekunder = 120, .volymkontroll = true, .helaTillstandet = true}), "ok");
}

// Every float field has a range of its own (a float can hold numbers far past anything the
// model survives); a value that is not a number, or outside the range, makes the record
// damaged, and the reason names the field and the element of a series.
TEST(SavedSimRanges, AValueOutsideItsRangeIsRefusedWithTheFieldNamed) {
  const std::string bas = ByggSparadPost(Forlaga(), "ranges", nullptr);
  const double flt = static_cast<double>(FLT_MAX);
  std::ostringstream fel;
  for (const SparFalt& f : SparadeFalt()) {
    if (!ArTal(f)) continue;
    const bool enkel = f.typ == DiskTyp::Enkel;
    if (enkel && (Min(f) <= -flt || Max(f) >= flt)) fel << f.namn << " takes any finite number\n";
    const int e = f.antal - 1;
    const std::string namn = f.antal > 1 ? std::string(f.namn) + "(" + std::to_string(f.forsta + e) + ")" : f.namn;
    std::vector<double> prov = enkel ? std::vector<double>{std::numeric_limits<double>::quiet_NaN(), -flt, flt}
                                     : std::vector<double>{-32768.0, 32767.0};
    for (double v : prov) {
      if (v >= Min(f) && v <= Max(f)) continue;
      std::string post = bas;
      Skriv(post, f, e, v);
      std::string grund;
      if (KontrolleraSparadPost(post, &grund))
        fel << namn << " = " << v << " accepted\n";
      else if (grund.rfind(namn + " ", 0) != 0)
        fel << namn << " = " << v << " refused as: " << grund << "\n";
    }
  }
  EXPECT_EQ(fel.str(), "");
}

// The coronary factor a record may hold is the best any session's heart has: the highest of
// the cases' own, or the declamped heart's. That opens; a hair above it, or a quarter more, no
// session makes and the opener refuses.
TEST(SavedSimRanges, TheCoronaryFactorIsBoundedByTheBestHeartOfAnyCase) {
  float hogst = kKoronarOppnad;
  for (int fall = 1; fall <= kAntalFall; ++fall) {
    Simulation s;
    testing::ValjFall(s, fall);
    hogst = std::max(hogst, s.gKoronarFlode);
  }
  const SparFalt* falt = nullptr;
  for (const SparFalt& f : SparadeFalt())
    if (f.offset == 9400) falt = &f;
  ASSERT_NE(falt, nullptr);
  ASSERT_STREQ(falt->namn, "gKoronarFlode");
  const std::string bas = ByggSparadPost(Forlaga(), "coronary", nullptr);
  const std::pair<float, bool> fall[] = {
      {hogst, true}, {std::nextafter(hogst, FLT_MAX), false}, {1.25f * hogst, false}};
  for (const auto& [v, tas] : fall) {
    std::string post = bas;
    Skriv(post, *falt, 0, v);
    post = Samstammig(post, 9400);
    std::string grund;
    EXPECT_EQ(KontrolleraSparadPost(post, &grund), tas) << "a coronary factor of " << v << ": " << grund;
  }
}

// Many fields at once at the ends of their ranges (or at 0, or anywhere between), with the
// saved bag running and the ventilator put on volume control after the opening: ten minutes
// later every number of the state is still finite.
TEST(SavedSimRanges, ManyFieldsAtTheirLimitsTogetherKeepTheWholeStateFiniteForTenMinutes) {
  const std::string bas = ByggSparadPost(Forlaga(), "ranges", nullptr);
  // The case's own values (the build, the heart) take no other value: they are left as saved.
  auto endastEget = [&](const SparFalt& f) {
    for (double v : {Min(f), Max(f)}) {
      std::string post = bas;
      Skriv(post, f, 0, v);
      std::string grund;
      if (KontrolleraSparadPost(post, &grund) || grund.find("'s own") == std::string::npos) return false;
    }
    return true;
  };
  std::vector<const SparFalt*> falt;
  for (const SparFalt& f : SparadeFalt())
    if (ArTal(f) && !endastEget(f)) falt.push_back(&f);
  std::mt19937 slump(20261216u);
  const int antal = 60;
  std::ostringstream fel;
  int oppnade = 0;
  for (int n = 0; n < antal; ++n) {
    std::string post = bas;
    std::ostringstream vad;
    const int k = std::uniform_int_distribution<int>(2, 12)(slump);
    for (int i = 0; i < k; ++i) {
      const SparFalt& f = *falt[std::uniform_int_distribution<std::size_t>(0, falt.size() - 1)(slump)];
      const int e = f.antal > 1 ? std::uniform_int_distribution<int>(0, 2)(slump) : 0;
      const double lo = Min(f), hi = Max(f);
      double v = 0;
      switch (std::uniform_int_distribution<int>(0, 3)(slump)) {
        case 0: v = lo; break;
        case 1: v = hi; break;
        case 2: v = std::clamp(0.0, lo, hi); break;
        default: v = lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(slump); break;
      }
      Skriv(post, f, e, v);
      vad << f.namn << "(" << e << ")=" << v << " ";
    }
    std::string utfall = OppnaOchKor(post, {.sekunder = 600, .volymkontroll = true, .helaTillstandet = true});
    if (utfall.empty()) {
      // Refused as no session's whole: the same fields with what follows from them.
      vad << "with what follows from them ";
      utfall = OppnaOchKor(Samstammig(post, 0), {.sekunder = 600, .volymkontroll = true, .helaTillstandet = true});
    }
    if (utfall.empty()) continue;
    ++oppnade;
    if (utfall != "ok") fel << vad.str() << ": " << utfall << "\n";
  }
  EXPECT_GT(oppnade, antal / 2) << "most of the records are opened";
  EXPECT_EQ(fel.str(), "");
}

// Fields that are harmless one at a time and not together: a lung so stiff, or a best PEEP
// so far away, that the airway pressure overflows, times a shunt factor of 0 (the fuzzer's
// find). Such a record is refused, or its patient stays finite.
TEST(SavedSimRanges, FieldsThatOnlyTogetherOverflowAreRefusedOrStayFinite) {
  const std::string bas = ByggSparadPost(Forlaga(), "ranges", nullptr);
  auto falt = [](const char* namn) {
    for (const SparFalt& f : SparadeFalt())
      if (std::string(f.namn) == namn && ArTal(f)) return f;
    ADD_FAILURE() << namn;
    return SparadeFalt().front();
  };
  const std::vector<std::vector<std::pair<const char*, double>>> fall = {
      {{"LungCompliance", 4.2e-39}, {"gShuntFaktor", 0.0}},
      {{"LungCompliance", 1e-20}, {"gShuntFaktor", 0.0}, {"CardiacOutput", 0.0}},
      {{"gOptimalPEEP", 3e38}, {"gShuntFaktor", 0.0}},
      {{"gAutoPEEP", -3e38}, {"gShuntFaktor", 0.0}},
  };
  for (const auto& f : fall) {
    std::string post = bas;
    std::string namn;
    for (const auto& [n, v] : f) {
      Skriv(post, falt(n), 0, v);
      namn += std::string(n) + " ";
    }
    const std::string utfall = OppnaOchKor(post);
    EXPECT_TRUE(utfall.empty() || utfall == "ok") << namn << ": " << utfall;
  }
}

// ---- every accepted value at its range ends, on three patients, against the bounds table ----

// Case 18 on the heart-lung machine (cannulated, the venous line 70 % open, 3 l/min, the
// oxygenator's gas on, cooled), saved with the machine's window open.
const Simulation& Bypassforlaga() {
  static const std::unique_ptr<Simulation> s = [] {
    auto a = std::make_unique<Simulation>();
    testing::ValjFall(*a, 18);
    testing::KontrolleradVentilation(*a, 12.0f, 0.6f);
    a->gLMCentral[2] += 50.0f;  // propofol
    a->gVaporIsofluran = 0.8f;
    Driver d(*a, testing::MedApparat());
    d.RunSeconds(30);
    a->gHeparin = -1;
    a->gKanylerad = -1;
    a->gECCOppen = -1;
    a->gECCVenosOppning = 30.0f;
    a->gECCFlode = 3.0f;
    a->gECCGasflode = 2.5f * a->gStorleksFaktor;
    a->gECCO2 = 60.0f;
    a->gECCIsofluran = 1.0f;
    a->gECCTemp = 32.0f;
    a->gECCSug = 200.0f;
    d.RunSeconds(30);
    return a;
  }();
  return *s;
}

// Case 5, the bleeding mother, with a starch bag and packed cells running at the line's
// maximum and an oxytocin pump running in its open window.
const Simulation& Blodningsforlaga() {
  static const std::unique_ptr<Simulation> s = [] {
    auto a = std::make_unique<Simulation>();
    testing::ValjFall(*a, 5);
    testing::KontrolleradVentilation(*a, 12.0f, 0.6f);
    a->gLMCentral[2] += 100.0f;  // propofol
    a->gAntalInfusioner = 2;
    // The bags as the drip window hangs them for her (the record refused them as no fluid of
    // hers while the first was a saline bag of 500 ml and the second's effects were not scaled).
    const VatskeSort& starkelse = kVatskeSorter[6];
    const VatskeSort& blod = kVatskeSorter[kVatskeSorter.size() - 1];
    a->gVatskaVolym[1] = a->gVatskaKvar[1] = starkelse.volym;
    a->gVatskaTakt[1] = 800.0f;
    a->gVatskaVolymEffekt[1] = static_cast<float>(TillModell(*a, starkelse.volymEffekt));
    a->gVatskaVolym[2] = a->gVatskaKvar[2] = blod.volym;
    a->gVatskaTakt[2] = 800.0f;
    a->gVatskaVolymEffekt[2] = static_cast<float>(TillModell(*a, blod.volymEffekt));
    a->gVatskaErytro[2] = static_cast<float>(TillModell(*a, blod.erytro));
    a->gLMInf1Oppen = -1;
    a->gPumpTakt[1] = 20.0f;
    Driver d(*a, testing::MedApparat());
    d.RunSeconds(60);
    return a;
  }();
  return *s;
}

// Case 12, the aortic aneurysm: the heart whose ceiling is 75 and whose right ventricle works
// near its most.
const Simulation& Aneurysmforlaga() {
  static const std::unique_ptr<Simulation> s = MedSaltlosning(12, 100.0f, 0.0f, 1000.0f);
  return *s;
}

// A heart-lung machine's case (18, 19 or 20) before the pump: ventilated, the machine's
// window opened (a fresh prime) and the pump never run.
std::unique_ptr<Simulation> ForePumpen(int fall) {
  auto a = std::make_unique<Simulation>();
  testing::ValjFall(*a, fall);
  testing::KontrolleradVentilation(*a, 12.0f, 0.6f);
  a->gLMCentral[2] += 50.0f;  // propofol
  Driver d(*a, testing::MedApparat());
  d.RunSeconds(30);
  ECCKontroll ecc(*a);
  d.RunSeconds(30);
  return a;
}
const Simulation& ForePumpenforlaga() {
  static const std::unique_ptr<Simulation> s = ForePumpen(18);
  return *s;
}
const Simulation& ForePumpenforlaga19() {
  static const std::unique_ptr<Simulation> s = ForePumpen(19);
  return *s;
}
const Simulation& ForePumpenforlaga20() {
  static const std::unique_ptr<Simulation> s = ForePumpen(20);
  return *s;
}

// The templates the sweeps craft their records from: the healthy adult, the aneurysm, the
// heart-lung machine before the pump (in each of its three cases) and on it, and the bleeding
// mother.
std::vector<std::pair<int, const Simulation*>> Forlagor() {
  return {{15, &Forlaga()},          {12, &Aneurysmforlaga()},   {18, &ForePumpenforlaga()},
          {19, &ForePumpenforlaga19()}, {20, &ForePumpenforlaga20()}, {18, &Bypassforlaga()},
          {5, &Blodningsforlaga()}};
}

// A record's window slot j of block k: the Long at its place.
void SkrivSlot(std::string& post, int k, int j, int32_t v) {
  std::memcpy(&post[9732 + 68 * static_cast<std::size_t>(k) + 8 + 4 * static_cast<std::size_t>(j)], &v, 4);
}

struct Utfall {
  int varianter = 0, vagrade = 0, icketal = 0, utanfor = 0;
  std::ostringstream fel;
};

// Opens the record and runs it for `sekunder`, checking the bounds table after every second
// and, where `cvpTak` is given, the venous pressure the record opens with.
void ProvaPost(const std::string& post, const std::string& vad, Utfall& u, int sekunder = 30,
               float cvpTak = std::numeric_limits<float>::infinity()) {
  ++u.varianter;
  auto s = std::make_unique<Simulation>(Oppnaren());
  std::string grund;
  if (!OppnaSparadSimulering(*s, post, TomtInstallningslager{}, nullptr, &grund)) {
    ++u.vagrade;
    return;
  }
  if (s->gCVP > cvpTak) {
    ++u.utanfor;
    u.fel << vad << ": opens with a CVP of " << s->gCVP << "\n";
    return;
  }
  Driver d(*s, {.apparat = ApparatVal::RedanLaddad()});
  for (int t = 0; t < sekunder; ++t) {
    if (d.RunSeconds(1) == 0) KlockTimerSteg(*s);
    std::string v = ForstaIckeAndligaVarde(*s);
    if (!v.empty()) {
      ++u.icketal;
      u.fel << vad << ": " << v << " not a number at " << t + 1 << " s\n";
      return;
    }
    v = testing::UtanforGranser(*s);
    if (!v.empty()) {
      ++u.utanfor;
      u.fel << vad << ": " << v << " at " << t + 1 << " s\n";
      return;
    }
  }
}

// Every numeric field alone at the ends of the range the reader accepts (and at 0, -1 and a
// value near 0 inside it), alone and with what follows from it (the heart's product, the
// balance), and every slot of each open window's block at the ends of what its window can set
// and at the ends of a Long, on the healthy adult (case 15), the aneurysm (case 12), the
// heart-lung machine before the pump and on it (case 18) and the bleeding mother (case 5): a
// record the reader accepts keeps every value of the bounds table inside its range for its
// first minute.
constexpr int kSvepSekunder = 60;
TEST(SavedSimRanges, EveryAcceptedValueAtItsRangeEndsKeepsThePatientInsideTheBounds) {
  Utfall u;
  for (const auto& [fall, forlaga] : Forlagor()) {
    const std::string bas = ByggSparadPost(*forlaga, "ranges", nullptr);
    std::string grund;
    EXPECT_TRUE(KontrolleraSparadPost(bas, &grund)) << "case " << fall << " as saved: " << grund;
    ProvaPost(bas, "case " + std::to_string(fall) + " as saved", u, kSvepSekunder);
    for (const SparFalt& f : SparadeFalt()) {
      if (!ArTal(f)) continue;
      for (int e : f.antal > 1 ? std::vector<int>{0, 1, 2} : std::vector<int>{0}) {
        const std::set<double> varden = {Min(f), Max(f), 0.0, -1.0, 1e-30, static_cast<double>(std::numeric_limits<float>::denorm_min())};
        for (double v : varden) {
          if (v < Min(f) || v > Max(f)) continue;
          std::string post = bas;
          Skriv(post, f, e, v);
          std::ostringstream vad;
          vad << "case " << fall << " " << f.namn << "(" << e << ") = " << v;
          ProvaPost(post, vad.str(), u, kSvepSekunder);
          if (const std::string hel = Samstammig(post, f.offset); hel != post)
            ProvaPost(hel, vad.str() + " with what follows from it", u, kSvepSekunder);
        }
      }
    }
    for (Fonster w : kSparadeFonster) {
      if (FonsterOppen(*forlaga, w) != -1) continue;
      const int k = static_cast<int>(w);
      for (int j = 0; j < kAntalFonsterSlots; ++j)
        for (int32_t v : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 0, 1,
                          100, 1000, 1000000}) {
          std::string post = bas;
          SkrivSlot(post, k, j, v);
          std::ostringstream vad;
          vad << "case " << fall << " window block " << k << " slot " << j << " = " << v;
          ProvaPost(post, vad.str(), u, kSvepSekunder);
        }
    }
  }
  std::cout << u.varianter << " records: " << u.vagrade << " refused, " << u.icketal << " not a number, "
            << u.utanfor << " outside the bounds\n";
  EXPECT_EQ(u.fel.str(), "");
}

// A case-18 record on the pump whose saved cardiac output is the smallest float above 0: the
// gas kinetics mix the pump's blood by the total flow before the circulation's first step, so
// the opener must give that flow the pump's share (it was the saved output alone, and the
// first second divided by it).
TEST(SavedSimRanges, ATinySavedCardiacOutputOnThePumpStaysInsideTheBounds) {
  std::string post = ByggSparadPost(Bypassforlaga(), "tiny output", nullptr);
  const uint32_t kleinste = 1;  // the bytes 01 00 00 00
  std::memcpy(&post[9396], &kleinste, 4);
  Utfall u;
  ProvaPost(post, "cardiac output 1.4e-45 on the pump", u, 60);
  EXPECT_EQ(u.vagrade, 0);
  EXPECT_EQ(u.fel.str(), "");
}

// Records whose fields are each inside their ranges and together are no state a session
// makes, as the fuzzer found them: the four agents of one mixture together far above what the
// vaporisers' scales reach (they leave the inspired and expired oxygen and nitrogen a share
// below 0), a fresh gas of nitrous oxide alone (the opener kept the oxygen share of the
// session that was ended, so the shares summed past 100 %), a base excess far above any case's
// (the patient then lives with a carbon dioxide that drives the breathing past what any run
// keeps), and an arterial carbon dioxide thirty times what its store holds (the first breaths
// empty the store below nothing). Two more open as they are and showed faults of the model:
// pure oxygen after an agent, whose nitrogen came out a rounding below 0, and a heart emptied
// by the airway pressure on bypass, whose kidneys took urine back. Each is refused, or its
// patient stays inside the bounds for the first minute, as it is and with what follows from
// its fields.
TEST(SavedSimRanges, FieldsThatOnlyTogetherLeaveTheBoundsAreRefusedOrStayInside) {
  auto falt = [](const char* namn) -> const SparFalt& {
    for (const SparFalt& f : SparadeFalt())
      if (std::string(f.namn) == namn && ArTal(f)) return f;
    ADD_FAILURE() << namn;
    return SparadeFalt().front();
  };
  struct Satt {
    const char* namn;
    int e;  // element: drug, bag or agent e + 1
    double v;
  };
  struct Fall {
    std::vector<Satt> falt;
    bool cirkel = false;  // the machine's window saved open on the circle system
  };
  const std::vector<Fall> fall = {
      {{{"gVaporDesfluran", 0, 100}, {"gVaporSevofluran", 0, 100}}},
      {{{"gVaporHalotan", 0, 99.99999}, {"gVaporDesfluran", 0, 100}, {"gAlveolarPO2", 0, 0}}},
      {{{"gVaporDesfluran", 0, 100}, {"gVaporHalotan", 0, 0.0335}}},
      {{{"gLevereradHalotan", 0, 100}, {"gVaporDesfluran", 0, 100}, {"gFarskgasN2O", 0, 75.9}, {"gFarskgasN2", 0, 0}}},
      {{{"gLevereradO2", 0, 0}, {"gLevereradSevofluran", 0, 99.99999}, {"gVaporSevofluran", 0, 100}}},
      {{{"gSystemGas", 2, 99.99999}}, true},
      {{{"gSystemO2", 0, 0}, {"gSystemGas", 1, 100}}, true},
      {{{"gGasVenos", 0, 99.99999}, {"CardiacOutput", 0, 100}}},
      {{{"gFarskgasN2O", 0, 100}, {"gFarskgasN2", 0, 0}}},
      {{{"gFarskgasN2O", 0, 90.13}, {"gFarskgasN2", 0, 0}, {"gAlveolarPO2", 0, 0}}},
      {{{"gStorleksFaktor", 0, 5}, {"Sympaticus", 0, 11}, {"BE", 0, 20}, {"ArteriellpCO2", 0, 30}}},
      {{{"gVaporDesfluran", 0, 99.99999}, {"BE", 0, 20}, {"gCO2Forrad", 0, 28500}}},
      {{{"Sympaticus", 0, 11}, {"ArteriellpCO2", 0, 30}, {"gCO2Forrad", 0, 950}}},
      {{{"Sympaticus", 0, 7.7}, {"ArteriellpCO2", 0, 22.78}, {"gCO2Forrad", 0, 950}}},
      {{{"gMedelLuftvagsTryck", 0, 80}, {"gVKSyrgasKvot", 0, 0.17}, {"gErytrocytvolym", 0, 0}}},
      {{{"gMedelLuftvagsTryck", 0, 80}, {"gBlodforlust", 0, 31376}}},
      {{{"gLevereradSevofluran", 0, 2.2e-5}, {"gFarskgasN2", 0, 0}}},
      // The right ventricle at its floors (its work, its supply) with a large blood volume,
      // fifty full bags at the accesses' top, one bag's litre run in, no red cells, a rate of
      // 200 in sinus rhythm.
      {{{"gHKArbetsKvot", 0, 0.21}, {"gHKSyrgasKvot", 0, 0.32}, {"gBlodvolymAndring", 0, 2200}}},
      {{{"gHKSyrgasKvot", 0, 0.32}, {"gBlodvolymAndring", 0, 2200}}},
      {{{"gAntalInfusioner", 0, 50}, {"gVatskaKvar", 0, 1000}, {"gVatskaTakt", 0, 14400}, {"gVatskaVolym", 0, 1000},
        {"gVatskaVolymEffekt", 0, 0.825}, {"gVatskaErytro", 0, 0}}},
      {{{"gVatskaKvar", 0, 0}, {"gVatskaVolym", 0, 1000}, {"gVatskaVolymEffekt", 0, 0.525}, {"gVatskaErytro", 0, 0}}},
      {{{"gErytrocytvolym", 0, 0}}},
      {{{"gPuls", 0, 200}}},
  };
  Utfall u;
  for (const auto& [nr, forlaga] : Forlagor()) {
    const std::string bas = ByggSparadPost(*forlaga, "together", nullptr);
    for (const auto& f : fall) {
      std::string post = bas;
      std::ostringstream vad;
      vad << "case " << nr << ":";
      for (const Satt& x : f.falt) {
        Skriv(post, falt(x.namn), x.e, x.v);
        vad << " " << x.namn << "(" << x.e + 1 << ") = " << x.v;
      }
      if (f.cirkel) {
        // Open, normal, the circle system, an I:E of 1:1 and no fresh gas: the patient
        // rebreathes what the reservoir holds.
        const int k = static_cast<int>(Fonster::RESP);
        const int16_t oppen = -1, normal = 0;
        std::memcpy(&post[9732 + 68 * static_cast<std::size_t>(k)], &oppen, 2);
        std::memcpy(&post[9732 + 68 * static_cast<std::size_t>(k) + 2], &normal, 2);
        for (int j = 0; j < kAntalFonsterSlots; ++j) SkrivSlot(post, k, j, 0);
        SkrivSlot(post, k, 0, 2);
        SkrivSlot(post, k, 11, 10);
        vad << " on the circle";
      }
      ProvaPost(post, vad.str(), u, kSvepSekunder);
      if (const std::string hel = Samstammig(post, 0); hel != post)
        ProvaPost(hel, vad.str() + " with what follows from it", u, kSvepSekunder);
    }
  }
  EXPECT_EQ(u.fel.str(), "");
}

// The heart-lung machine's cases before the pump and on it, crafted where their records hold
// the heart and the blood: the heart's ratios at their floors (each, the right ventricle's
// two, all four) with the factor their product, the rate and the coronary flow at their ends,
// red cells near none, fifty full bags, the losses at their top, and the machine's settings
// in tenths at their controls' ends and a tenth past. Each record, as written and with the
// factor the ratios' product, is refused or opens with a venous pressure of at most 40 mmHg
// (case 18 opened at 62-192 with the ratios at their floors), and stays inside the bounds for
// its first minute. With everything else made to follow as well, the heart is one the model
// holds steady (case 19's right ventricle, under-supplied at a rate of 124, keeps a ratio of
// 0.32 and a venous pressure of 60 once there): such a record is held to the bounds only.
std::string MedProdukten(std::string post) {
  auto p = std::make_unique<sparfil::AvkodadPost>();
  std::string fel;
  int orsak = 0;
  sparfil::Avkoda(post, *p, &fel, &orsak);
  const float produkt = MyokardFaktor(p->falt);
  std::memcpy(&post[9520], &produkt, 4);
  return post;
}
TEST(SavedSimRanges, TheHeartLungMachinesCasesCraftedAroundTheHeartOpenWithASoundVenousPressure) {
  auto falt = [](const char* namn) -> const SparFalt& {
    for (const SparFalt& f : SparadeFalt())
      if (std::string(f.namn) == namn && ArTal(f)) return f;
    ADD_FAILURE() << namn;
    return SparadeFalt().front();
  };
  using Satt = std::vector<std::pair<const char*, double>>;
  std::vector<Satt> varianter = {
      {{"gHKArbetsKvot", 0.21}, {"gHKSyrgasKvot", 0.32}},
      {{"gHKArbetsKvot", 0.21}, {"gHKSyrgasKvot", 0.32}, {"gVKArbetsKvot", 0.05}, {"gVKSyrgasKvot", 0.17}},
      {{"gHKArbetsKvot", 0.21}},
      {{"gHKSyrgasKvot", 0.32}},
      {{"gVKArbetsKvot", 0.05}},
      {{"gVKSyrgasKvot", 0.17}},
      {{"gErytrocytvolym", 0}},
      {{"gErytrocytvolym", 1}},
      {{"gErytrocytvolym", 1e-30}},
      {{"gAntalInfusioner", 50}, {"gVatskaKvar", 1000}, {"gVatskaTakt", 14400}, {"gVatskaVolym", 1000},
       {"gVatskaVolymEffekt", 0.825}, {"gVatskaErytro", 0}},
  };
  for (const char* namn : {"gPuls", "gKoronarFlode", "gBlodforlust", "gVatskeForlust", "gBlodvolymAndring"})
    for (double v : {Min(falt(namn)), Max(falt(namn)), 0.0}) varianter.push_back({{namn, v}});
  varianter.push_back({{"gPuls", 200}});
  const int ecc = static_cast<int>(Fonster::ECC);
  Utfall u;
  const std::vector<std::pair<int, const Simulation*>> forlagor = {
      {18, &ForePumpenforlaga()}, {18, &Bypassforlaga()}, {19, &ForePumpenforlaga19()}, {20, &ForePumpenforlaga20()}};
  for (const auto& [nr, forlaga] : forlagor) {
    const std::string bas = ByggSparadPost(*forlaga, "heart", nullptr);
    ProvaPost(bas, "case " + std::to_string(nr) + " as saved", u, kSvepSekunder, 40.0f);
    for (const Satt& satt : varianter) {
      std::string post = bas;
      std::ostringstream vad;
      vad << "case " << nr << (forlaga == &Bypassforlaga() ? " on the pump:" : ":");
      for (const auto& [namn, v] : satt) {
        Skriv(post, falt(namn), 0, v);
        vad << " " << namn << " = " << v;
      }
      ProvaPost(post, vad.str(), u, kSvepSekunder, 40.0f);
      ProvaPost(MedProdukten(post), vad.str() + " with the factor their product", u, kSvepSekunder, 40.0f);
      // Everything else made to follow (each ratio lifted to the lowest a second leaves it at,
      // the output the heart then makes) is a heart a session can hold: inside the bounds.
      if (const std::string hel = Samstammig(post, 0); hel != post)
        ProvaPost(hel, vad.str() + " with what follows from it", u, kSvepSekunder);
    }
    // The settings in tenths: blood temperature, pump, gas flow, isoflurane.
    for (const auto& [slot, lagst, hogst] : {std::tuple{8, 200, 400}, std::tuple{9, 0, 100}, std::tuple{10, 0, 50},
                                             std::tuple{11, 0, 40}})
      for (int v : {lagst - 1, lagst, hogst, hogst + 1}) {
        std::string post = bas;
        SkrivSlot(post, ecc, slot, v);
        ProvaPost(post, "case " + std::to_string(nr) + " machine slot " + std::to_string(slot) + " = " +
                            std::to_string(v), u, kSvepSekunder, 40.0f);
      }
  }
  std::cout << u.varianter << " records: " << u.vagrade << " refused, " << u.utanfor << " outside\n";
  EXPECT_EQ(u.fel.str(), "");
}

}  // namespace
}  // namespace qv
