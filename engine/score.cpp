#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

// Judges one simulated second: each vital value outside its limit counts a second of its own
// category, and the score rises by one for a good second and falls by one for a bad one. On
// bypass the pump holds the circulation, so the heart rate is not judged, the pressure and the
// output are those the body gets from the heart and the machine together, and the pressure
// limits are those a perfused patient tolerates. Anaesthesia deeper than the ceiling costs the
// point whatever the rest shows.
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
    prova(1, s.gPuls < 30.0f);
    prova(2, s.gPuls > 140.0f);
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
