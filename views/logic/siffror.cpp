#include "views/logic/siffror.h"

#include "common/numbers.h"
#include "common/text.h"
#include "engine/breathing.h"
#include "engine/simulation.h"

namespace qv {

namespace {
bool IngenPuls(const Simulation& s) { return s.Rytm == "VF" || s.Rytm == "Asystoli"; }
}  // namespace

MaxiTexter MaxiMonitorUtmatning(const Simulation& s, char dec) {
  MaxiTexter t;
  t.SSPanel4 = Format(s.SyrgasMattnad, "##0", dec);
  t.SSPanel65 = Format(s.gAndningsfrekvens, "#0", dec);
  t.SSPanel62 = Format(s.gTidalvolym * 1000.0, "##0", dec);
  t.SSPanel59 = Format(s.gToppTryck, "#0", dec);
  if (IngenPuls(s)) {
    t.STLabel3 = t.STLabel4 = "ST " + Format(0, "0.0", dec);
    t.SSPanel54 = "---";
  } else {
    // The model's ST deviation is in drawing units; five of them make a millimetre.
    t.STLabel3 = "ST " + Format(s.gSTII * 0.2, "0.0", dec);
    t.STLabel4 = "ST " + Format(s.gSTV5 * 0.2, "0.0", dec);
    t.SSPanel54 = Format(s.gPuls, "##0", dec);
  }
  t.SSPanel68 = s.gKADInlagd == -1 ? Format(s.gTemperatur, "#0.0", dec) + " \u00BAC" : "---";
  const float drivtryck = s.gToppTryck - s.gPEEP;
  t.SSPanel10 = drivtryck != 0 && s.gKontrolleradVentilation == -1
                    ? Format(s.gTidalvolym * 1000.0 / drivtryck, "#0", dec)
                    : "---";
  return t;
}

GasTexter GasUtmatning(Simulation& s, char dec) {
  BeraknaGasForValtSystem(s);

  GasTexter t;
  auto pct = [&](double v, const char* monster) { return Format(v, monster, dec) + "%"; };
  t.insp[0] = pct(s.gInspO2, "##0.0");
  t.exp[0] = pct(s.gExpO2, "##0.0");
  t.insp[1] = pct(s.gInspN2O, "##0.0");
  t.exp[1] = pct(s.gExpN2O, "##0.0");
  for (int g = 1; g <= 4; ++g) {
    t.insp[g + 1] = pct(s.gInspGas[g], "#0.0");
    t.exp[g + 1] = pct(s.gGasAlveolar[g], "#0.0");
  }
  t.exp[6] = pct(s.gEtCO2, "#0.0");
  t.insp[6] = pct(s.gInspCO2, "#0.0");
  t.Label40 = pct(s.gInspN2, "#0.0");
  t.Label42 = pct(s.gExpN2, "#0.0");
  t.Label43 = pct(s.gSystemN2, "#0.0");
  const std::string enhet = RTrim(s.gTryckEnhet);
  // The read-out column's end-tidal CO2 follows the chosen unit; the gas table is per cent.
  t.SSPanel50 = Format(enhet == "mmHg" ? s.gEtCO2 * 7.5 : s.gEtCO2, "#0.0", dec);
  return t;
}

std::array<std::string, 6> MiniMonitorUtmatning(const Simulation& s, char dec) {
  return {IngenPuls(s) ? std::string("---") : Format(s.gPuls, "##0", dec),
          Format(s.gSystolisktTryck, "##0", dec) + "/" + Format(s.gDiastolisktTryck, "##0", dec),
          Format(s.SyrgasMattnad, "##0", dec),
          Format(s.gEtCO2, "#0.0", dec),
          Format(s.gCVP, "#0", dec),
          Format(s.gToppTryck, "##0", dec)};
}

}  // namespace qv
