#include "engine/cases.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {
namespace {

constexpr Pulsgranser kVuxenPuls{30.0f, 140.0f};

// The adult's 30 and 140 lie far outside an adult's resting rate, and a child's heart rests the
// faster the younger he is (an infant's near 130-140/min): the adult's 140 would call a healthy
// infant tachycardic, and his 30 a failing one's rate still acceptable. A child's limits lie as
// far outside the resting range of healthy children of his age as the adult's lie outside that
// of the oldest children: each age band's 1st and 99th centiles scaled by 30/43 and 140/104
// (the adult's limits over the 15-18-year band's centiles), so that a child's ordinary rise
// under a stimulus or atropine is not counted, a vagal slowing is, and the bands meet the
// adult's limits at 18 years without a step. The bands, with their centiles and source, are
// kept in data/tables/heart_rate_by_age.tsv.
struct Aldersband {
  int franManader, tillManader;  // the band holds the ages from .. up to but not including
  int under, over;               // /min
};
constexpr Aldersband kBarnetsPuls[] = {
#include "heart_rate_by_age.inc"
};

}  // namespace

Pulsgranser PulsgranserVidAlder(int manader) {
  for (const Aldersband& b : kBarnetsPuls)
    if (manader >= b.franManader && manader < b.tillManader)
      return {static_cast<float>(b.under), static_cast<float>(b.over)};
  return kVuxenPuls;
}

// Judges one simulated second: each vital value outside its limit counts a second of its own
// category, and the score rises by one for a good second and falls by one for a bad one. A
// child's heart rate is judged by the limits of his age. On bypass the pump holds the
// circulation, so the heart rate is not judged, the pressure and the output are those the body
// gets from the heart and the machine together, and the pressure limits are those a perfused
// patient tolerates. Anaesthesia deeper than the ceiling costs the point whatever the rest shows.
void RaknaPoang(Simulation& s) {
  bool bra = true;
  auto prova = [&](int kategori, bool oacceptabel) {
    if (!oacceptabel) return;
    ++s.gPoangRaknare[static_cast<std::size_t>(kategori)];
    bra = false;
  };
  // The pressure and flow that perfuse the body: on the pump the heart's own terms are only
  // their floor on the clamped aorta, so the machine's are judged with them (off bypass they
  // add nothing).
  const double tryck = VisatMedeltryck(s);
  const double flode = KroppensFlode(s);
  if (s.gECCFlode > 0.0f) {
    prova(3, tryck < 30.0f);
    prova(4, tryck > 100.0f);
  } else {
    const Pulsgranser puls = PulsgranserVidAlder(FalletsAlderManader(s.gPatientNr));
    prova(1, s.gPuls < puls.under);
    prova(2, s.gPuls > puls.over);
    prova(3, tryck < 40.0f);
    prova(4, tryck > 125.0f);
  }
  prova(5, flode < 2.5f);
  prova(6, flode > 10.0f);
  prova(7, s.SyrgasMattnad < 85.0f);
  prova(8, s.gSvO2 < 50.0f);
  prova(9, s.ArteriellpCO2 < 3.0f);
  prova(10, s.ArteriellpCO2 > 8.0f);
  prova(11, s.gTimdiures < 10.0f);
  if (s.gAnestesiDjup > 3.0f) {
    ++s.gPoangRaknare[12];
    --s.gPoang;
  } else {
    s.gPoang += bra ? 1 : -1;
  }
}

}  // namespace qv
