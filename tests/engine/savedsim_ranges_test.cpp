// A saved record the reader accepts never turns the patient into figures that are not
// numbers: every field at the ends of the range the reader allows, at 0 and at -1, opened
// and run for 30 simulated seconds, leaves every vital sign finite; the ratios and levels
// the model divides by, takes a root or a logarithm of are refused outside their ranges.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "case_run.h"
#include "engine/vitals.h"
#include "record/savedsim.h"

namespace qv {
namespace {

// Case 15 ventilated and anaesthetised for a minute, as a trainee might save it.
const Simulation& Forlaga() {
  static const std::unique_ptr<Simulation> s = [] {
    auto a = std::make_unique<Simulation>();
    testing::ValjFall(*a, 15);
    testing::KontrolleradVentilation(*a, 12.0f, 0.6f);
    a->gLMCentral[2] += 140.0f;  // propofol
    a->gVaporSevofluran = 2.0f;
    Driver d(*a, testing::MedApparat());
    d.RunSeconds(60);
    return a;
  }();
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

// What the record turns into: "" when refused, "ok" when the patient stays finite, else the
// first figure that is not a number.
std::string OppnaOchKor(const std::string& post) {
  auto s = std::make_unique<Simulation>(Oppnaren());
  if (!OppnaSparadSimulering(*s, post, TomtInstallningslager{}, nullptr, nullptr)) return "";
  Driver d(*s, {.apparat = ApparatVal::RedanLaddad()});  // the machine as the record restored it
  for (int t = 0; t < 30; ++t) {
    d.RunSeconds(1);
    if (std::string v = ForstaIckeAndligaVarde(*s); !v.empty()) return v + " at " + std::to_string(t + 1) + " s";
  }
  return "ok";
}

double Min(const SparFalt& f) { return std::max(f.min, f.typ == DiskTyp::Enkel ? -static_cast<double>(FLT_MAX) : -32768.0); }
double Max(const SparFalt& f) { return std::min(f.max, f.typ == DiskTyp::Enkel ? static_cast<double>(FLT_MAX) : 32767.0); }

bool ArTal(const SparFalt& f) {
  return f.typ != DiskTyp::Text && (f.regel == FaltRegel::Kopieras || f.regel == FaltRegel::KopierasTrimmad);
}

TEST(SavedSimRanges, EveryAcceptedFieldValueKeepsThePatientFiniteFor30Seconds) {
  const std::string bas = ByggSparadPost(Forlaga(), "ranges", nullptr);
  ASSERT_EQ(OppnaOchKor(bas), "ok");
  std::ostringstream fel;
  for (const SparFalt& f : SparadeFalt()) {
    if (!ArTal(f)) continue;
    // Drug 2 (propofol, given), bag 2, agent 2 (isoflurane), minute 1: as every element.
    const int e = f.antal > 1 ? 1 : 0;
    const std::set<double> varden = {Min(f), Max(f), 0.0, -1.0, 1e-30, -1e9, 1e9};
    for (double v : varden) {
      if (v < Min(f) || v > Max(f)) continue;
      std::string post = bas;
      Skriv(post, f, e, v);
      const std::string utfall = OppnaOchKor(post);
      if (utfall.empty()) {
        fel << f.namn << " = " << v << " is inside the reader's range but refused\n";
      } else if (utfall != "ok") {
        fel << f.namn << "(" << e << ") = " << v << ": " << utfall << "\n";
      }
    }
  }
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

}  // namespace
}  // namespace qv
