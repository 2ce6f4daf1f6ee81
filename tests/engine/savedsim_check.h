#pragma once
// A session saved as the program saves it: the record must open again and hold every number
// exactly as the session has it. A reader's range that a session can pass (a range copied
// wrong, or a limit the session's own events move) shows here as a refused record or, were
// the writer to fit values into the ranges, as a field changed.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/numbers.h"
#include "record/savedsim.h"

namespace qv::testing {

// "" when the record of `s` opens and holds every stored number of the session unchanged; else
// what is wrong (the reader's reason, or the first field the record holds otherwise).
inline std::string SparadSomSessionen(const Simulation& s) {
  const std::string post = ByggSparadPost(s, "", nullptr);
  std::string fel;
  if (!KontrolleraSparadPost(post, &fel)) return "refused: " + fel;
  auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(post[i])); };
  for (const SparFalt& f : SparadeFalt()) {
    if ((f.regel != FaltRegel::Kopieras && f.regel != FaltRegel::KopierasTrimmad) || f.typ == DiskTyp::Text) continue;
    for (int e = 0; e < f.antal; ++e) {
      const std::size_t o = f.offset + static_cast<std::size_t>(e) * f.bredd;
      const uint32_t u = byte(o) | byte(o + 1) << 8 | (f.bredd == 4 ? (byte(o + 2) << 16 | byte(o + 3) << 24) : 0u);
      double lagrat = 0;
      if (f.typ == DiskTyp::Enkel) {
        float v;
        std::memcpy(&v, &u, 4);
        lagrat = v;
      } else if (f.typ == DiskTyp::Lang) {
        lagrat = static_cast<int32_t>(u);
      } else {
        lagrat = static_cast<int16_t>(static_cast<uint16_t>(u));
      }
      const double levande = f.typ == DiskTyp::Enkel ? static_cast<float>(SparTal(s, f, e)) : SparTal(s, f, e);
      if (lagrat != levande)
        return std::string(f.namn) + "(" + std::to_string(f.forsta + e) + "): the session holds " +
               General(levande, 9) + ", the record " + General(lagrat, 9);
    }
  }
  return "";
}

}  // namespace qv::testing
