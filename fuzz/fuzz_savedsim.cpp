// Feeds arbitrary bytes to the saved-simulation reader as the contents of "SPARSIM.ZQV". Every
// record it accepts is opened (with windows that record what they are asked), and the state it
// opened must save again to a record the reader accepts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/init.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fil(reinterpret_cast<const char*>(data), size);
  for (const qv::SparadPostInfo& info : qv::ListaSparadePoster(fil)) {
    if (info.skadad) continue;
    std::string post = fil.substr(static_cast<std::size_t>(info.nummer - 1) * qv::kSparadPostStorlek,
                                  qv::kSparadPostStorlek);
    qv::Simulation s;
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
  }
  return 0;
}
