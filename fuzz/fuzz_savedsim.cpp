// Feeds arbitrary bytes to the saved-simulation reader as the contents of "SPARSIM.ZQV". Every
// record it accepts is opened (with windows that record what they are asked) into the program's
// simulation as the case choice leaves it, the state it opened must save again to a record the
// reader accepts, and the patient it holds must run 30 simulated seconds with every vital sign
// a number and every value of the tests' bounds table inside its range, as the range tests
// demand of a record at the ends of its fields: a field the model divides by, or takes a root
// or a logarithm of, that the reader lets through outside its range shows up here, and so do
// fields that are plausible one by one and together drive the patient past what any run keeps.
//
// Bytes changed at random mostly make a record the reader refuses, so half of the mutations
// know the layout: they set a few numeric fields, or slots of an open window, to values inside
// what the reader accepts (the ends of the range, 0, anywhere between), which is where a record
// that opens and then leaves the bounds is to be found.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/driver.h"
#include "engine/init.h"
#include "engine/tables.h"
#include "engine/vitals.h"
#include "record/savedsim.h"
#include "tests/engine/bounds.h"

namespace {

struct Fonster : qv::FonsterAvlasare, qv::FonsterAterstallare {
  qv::FonsterBlock satta{};
  void Avlas(qv::Fonster f, qv::FonsterPost& p) const override { p = satta[static_cast<std::size_t>(f)]; }
  void Oppna(qv::Fonster f, int16_t tillstand, int16_t, int16_t) override {
    if (tillstand < 0 || tillstand > 2 || static_cast<int>(f) >= qv::kAntalFonsterBlock) std::abort();
  }
  void SattKontroller(qv::Fonster f, const qv::FonsterPost& p) override { satta[static_cast<std::size_t>(f)] = p; }
};

// The tables read as at start-up and the saved-simulation row of the case choice chosen.
const qv::Simulation& Oppnaren() {
  static const std::unique_ptr<qv::Simulation> s = [] {
    auto a = std::make_unique<qv::Simulation>();
    std::string fel;
    if (!qv::LasFarmakologiData(*a, QV_DATA_DIR, &fel)) {
      std::fprintf(stderr, "tables: %s\n", fel.c_str());
      std::abort();
    }
    qv::StartaFall(*a, 0, qv::TomtInstallningslager{});
    return a;
  }();
  return *s;
}

// The numeric fields the opener copies into the simulation.
const std::vector<const qv::SparFalt*>& TalFalt() {
  static const std::vector<const qv::SparFalt*> f = [] {
    std::vector<const qv::SparFalt*> v;
    for (const qv::SparFalt& x : qv::SparadeFalt())
      if (x.typ != qv::DiskTyp::Text && (x.regel == qv::FaltRegel::Kopieras || x.regel == qv::FaltRegel::KopierasTrimmad))
        v.push_back(&x);
    return v;
  }();
  return f;
}

// A value inside [lo, hi]: an end, 0, one step inside an end, or anywhere between (evenly, or
// evenly in magnitude for a range over many decades).
double ImOmfang(std::minstd_rand& r, double lo, double hi, bool heltal) {
  const double steg = heltal ? 1.0 : 0.0;
  double v = 0;
  switch (std::uniform_int_distribution<int>(0, 6)(r)) {
    case 0: v = lo; break;
    case 1: v = hi; break;
    case 2: v = 0; break;
    case 3: v = heltal ? lo + steg : std::nextafter(static_cast<float>(lo), static_cast<float>(hi)); break;
    case 4: v = heltal ? hi - steg : std::nextafter(static_cast<float>(hi), static_cast<float>(lo)); break;
    case 5:
      if (lo >= 0 && hi > 0) {
        const double a = std::log10(std::max(lo, 1e-30)), b = std::log10(hi);
        v = std::pow(10.0, std::uniform_real_distribution<double>(a, b)(r));
        break;
      }
      [[fallthrough]];
    default: v = lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(r); break;
  }
  v = std::clamp(v, lo, hi);
  return heltal ? std::nearbyint(v) : v;
}

void SattFalt(uint8_t* post, const qv::SparFalt& f, int e, double v) {
  uint8_t* p = post + f.offset + static_cast<std::size_t>(e) * f.bredd;
  if (f.typ == qv::DiskTyp::Enkel) {
    const float x = static_cast<float>(v);
    std::memcpy(p, &x, 4);  // little-endian, as the record stores it
  } else {
    const auto x = static_cast<int16_t>(v);
    std::memcpy(p, &x, 2);
  }
}

// The fields of the record whose window slots reach furthest: fifty bags hung, the largest size
// factor.
const qv::Simulation& Vidast() {
  static const std::unique_ptr<qv::Simulation> s = [] {
    auto v = std::make_unique<qv::Simulation>();
    v->gAntalInfusioner = 50;
    v->gStorleksFaktor = 5.0f;
    return v;
  }();
  return *s;
}

// Sets a few fields, or the open flag, state and slots of a saved window, of one whole record
// in the input to values the reader takes one by one.
void MuteraFalt(uint8_t* post, std::minstd_rand& r) {
  const int n = std::uniform_int_distribution<int>(1, 4)(r);
  for (int i = 0; i < n; ++i) {
    if (std::uniform_int_distribution<int>(0, 7)(r) == 0) {
      const qv::Fonster w = qv::kSparadeFonster[std::uniform_int_distribution<std::size_t>(0, qv::kSparadeFonster.size() - 1)(r)];
      uint8_t* b = post + 9732 + qv::kFonsterBlockStorlek * static_cast<std::size_t>(w);
      const int16_t oppen = -1, tillstand = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 2)(r));
      std::memcpy(b, &oppen, 2);
      std::memcpy(b + 2, &tillstand, 2);
      const int j = std::uniform_int_distribution<int>(0, qv::kAntalFonsterSlots - 1)(r);
      const auto [lo, hi] = qv::SlotOmfang(w, j, Vidast());
      const auto v = static_cast<int32_t>(ImOmfang(r, static_cast<double>(lo), static_cast<double>(hi), true));
      std::memcpy(b + 8 + 4 * static_cast<std::size_t>(j), &v, 4);
      continue;
    }
    const qv::SparFalt& f = *TalFalt()[std::uniform_int_distribution<std::size_t>(0, TalFalt().size() - 1)(r)];
    const int e = std::uniform_int_distribution<int>(0, f.antal - 1)(r);
    const bool heltal = f.typ != qv::DiskTyp::Enkel;
    const double lo = std::max(f.min, heltal ? -32768.0 : -3.4e38), hi = std::min(f.max, heltal ? 32767.0 : 3.4e38);
    SattFalt(post, f, e, ImOmfang(r, lo, hi, heltal));
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand r(seed);
  const std::size_t hela = size / qv::kSparadPostStorlek;
  if (hela == 0 || std::uniform_int_distribution<int>(0, 1)(r) == 0) return LLVMFuzzerMutate(data, size, max_size);
  const std::size_t k = std::uniform_int_distribution<std::size_t>(0, hela - 1)(r);
  MuteraFalt(data + k * qv::kSparadPostStorlek, r);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fil(reinterpret_cast<const char*>(data), size);
  for (const qv::SparadPostInfo& info : qv::ListaSparadePoster(fil)) {
    if (info.skadad) continue;
    std::string post = fil.substr(static_cast<std::size_t>(info.nummer - 1) * qv::kSparadPostStorlek,
                                  qv::kSparadPostStorlek);
    auto sim = std::make_unique<qv::Simulation>(Oppnaren());
    qv::Simulation& s = *sim;
    Fonster w;
    std::string fel;
    if (!qv::OppnaSparadSimulering(s, post, qv::TomtInstallningslager{}, &w, &fel)) {
      std::fprintf(stderr, "listed as sound but not opened: %s\n", fel.c_str());
      std::abort();
    }
    std::string igen = qv::ByggSparadPost(s, info.beskrivning, &w);
    if (!qv::KontrolleraSparadPost(igen, &fel)) {
      std::fprintf(stderr, "an opened record saves as a damaged one: %s\n", fel.c_str());
      std::abort();
    }
    // No load: the machine as the record restored it.
    qv::Driver d(s, {.apparat = qv::ApparatVal::RedanLaddad()});
    for (int t = 1; t <= 30; ++t) {
      // A patient who dies stops the engine; the clock goes on, so the step keeps being
      // exercised past the death.
      if (d.RunSeconds(1) == 0) qv::KlockTimerSteg(s);
      if (std::string v = qv::ForstaIckeAndligaVarde(s); !v.empty()) {
        std::fprintf(stderr, "an opened record makes %s not a number after %d s\n", v.c_str(), t);
        std::abort();
      }
      if (std::string v = qv::testing::UtanforGranser(s); !v.empty()) {
        std::fprintf(stderr, "an opened record leaves the bounds after %d s: %s\n", t, v.c_str());
        std::abort();
      }
    }
  }
  return 0;
}
