/*
 * Turns the simulation state into the display strings of the patient monitor, its gas table and
 * the mini monitor, each formatted with the caller's decimal separator. The functions only read
 * the state and keep nothing between calls, so any order of calls gives the same texts.
 * UtanPuls(s.Rytm) decides, in both monitors, whether the heart-rate read-out shows a number or
 * dashes.
 */
#include "views/logic/siffror.h"

#include "common/numbers.h"
#include "common/text.h"
#include "engine/ecc_flows.h"
#include "engine/rytm.h"
#include "engine/simulation.h"

namespace qv {

MaxiTexter MaxiMonitorUtmatning(const Simulation& s, char dec) {
  MaxiTexter t;
  t.saO2 = Format(s.SyrgasMattnad, "##0", dec);
  t.frekvens = Format(s.gAndningsfrekvens, "#0", dec);
  // gTidalvolym is scaled by 1000 for the ml read-out; for example, 0.5 prints as "500".
  t.tidalvolym = Format(s.gTidalvolym * 1000.0, "##0", dec);
  t.toppTryck = Format(s.gToppTryck, "#0", dec);
  if (UtanPuls(s.Rytm)) {
    // Without a pulse, both ST read-outs show "ST 0.0" instead of the model's values.
    t.stII = t.stV5 = "ST " + Format(0, "0.0", dec);
    t.puls = "---";
  } else {
    t.stII = "ST " + Format(STMillimeter(s.gSTII), "0.0", dec);
    t.stV5 = "ST " + Format(STMillimeter(s.gSTV5), "0.0", dec);
    t.puls = Format(s.gPuls, "##0", dec);
  }
  // Temperature is shown only when gKADInlagd is -1; any other value gives dashes.
  t.temperatur = s.gKADInlagd == -1 ? Format(s.gTemperatur, "#0.0", dec) + " \u00BAC" : "---";
  const std::optional<double> c = DynamiskCompliance(s);
  t.compliance = c ? Format(*c, "#0", dec) : "---";
  return t;
}

std::optional<double> DynamiskCompliance(const Simulation& s) {
  const float drivtryck = s.gToppTryck - s.gPEEP;
  // Only a controlled breath (-1) with a positive driving pressure gives a value, and the negated
  // test also rejects NaN. For example, peak 20, PEEP 5 and 0.45 give 450 / 15 = 30.
  if (s.gKontrolleradVentilation != -1 || !(drivtryck > 0.0f)) return std::nullopt;
  return s.gTidalvolym * 1000.0 / drivtryck;
}

GasTexter GasUtmatning(const Simulation& s, char dec) {
  GasTexter t;
  auto pct = [&](double v, const char* monster) { return Format(v, monster, dec) + "%"; };
  t.insp[0] = pct(s.gInspO2, "##0.0");
  t.exp[0] = pct(s.gExpO2, "##0.0");
  t.insp[1] = pct(s.gInspN2O, "##0.0");
  t.exp[1] = pct(s.gExpN2O, "##0.0");
  // Agents 1..4 fill rows 2..5, after oxygen and nitrous oxide; row 6 is CO2.
  for (int g = 1; g <= 4; ++g) {
    t.insp[g + 1] = pct(s.gInspGas[g], "#0.0");
    t.exp[g + 1] = pct(s.gGasAlveolar[g], "#0.0");
  }
  t.exp[6] = pct(s.gEtCO2, "#0.0");
  t.insp[6] = pct(s.gInspCO2, "#0.0");
  t.n2Insp = pct(s.gInspN2, "#0.0");
  t.n2Exp = pct(s.gExpN2, "#0.0");
  t.n2System = pct(s.gSystemN2, "#0.0");
  // With "mmHg", end-tidal CO2 is multiplied by 7.5, so 5.0 shows as "37.5"; any other unit shows
  // the value unchanged.
  const std::string enhet = RTrim(s.gTryckEnhet);
  // The read-out column's end-tidal CO2 follows the chosen unit; the gas table is per cent.
  t.etCO2 = Format(enhet == "mmHg" ? s.gEtCO2 * 7.5 : s.gEtCO2, "#0.0", dec);
  return t;
}

std::array<std::string, 6> MiniMonitorUtmatning(const Simulation& s, char dec) {
  // The pressure uses the monitor's shown systolic and diastolic values from VisatSystolisktTryck
  // and VisatDiastolisktTryck, not gSystolisktTryck itself.
  return {UtanPuls(s.Rytm) ? std::string("---") : Format(s.gPuls, "##0", dec),
          Format(VisatSystolisktTryck(s), "##0", dec) + "/" + Format(VisatDiastolisktTryck(s), "##0", dec),
          Format(s.SyrgasMattnad, "##0", dec),
          Format(s.gEtCO2, "#0.0", dec),
          Format(s.gCVP, "#0", dec),
          Format(s.gToppTryck, "##0", dec)};
}

}  // namespace qv
