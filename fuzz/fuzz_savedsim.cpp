// Feeds arbitrary bytes to the saved-simulation reader as the contents of "SPARSIM.ZQV". Every
// record it accepts is opened (with windows that record what they are asked) into the program's
// simulation as the case choice leaves it, the state it opened must save again to a record the
// reader accepts, and the patient it holds must run 30 simulated seconds with every vital sign
// a number: a field the model divides by, or takes a root or a logarithm of, that the reader
// lets through outside its range shows up here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/driver.h"
#include "engine/init.h"
#include "engine/tables.h"
#include "engine/vitals.h"
#include "record/savedsim.h"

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

}  // namespace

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
      d.RunSeconds(1);
      if (std::string v = qv::ForstaIckeAndligaVarde(s); !v.empty()) {
        std::fprintf(stderr, "an opened record makes %s not a number after %d s\n", v.c_str(), t);
        std::abort();
      }
    }
  }
  return 0;
}
