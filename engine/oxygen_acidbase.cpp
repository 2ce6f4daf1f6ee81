// Whole-body oxygen delivery and consumption, carbon-dioxide production, mixed venous
// saturation, base excess, arterial pH, and death from acidosis.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/smoothing.h"
#include "engine/journal.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/vitals.h"

namespace qv {

namespace {

// Bicarbonate and dissolved carbon dioxide, mmol/l, are at least these in the pH: the
// patient dies far above both, and the logarithm stays defined when a state set from outside
// (or a run on past death) takes them to 0.
constexpr double kMinstaBikarbonat = 0.1;
constexpr double kMinstaLostCO2 = 0.01;

}  // namespace

// Consumption follows temperature, tone and depth of anaesthesia; when delivery cannot meet
// it the tissues take at most 70 % of what arrives and turn to anaerobic metabolism, which
// lowers the base excess. pH follows Henderson-Hasselbalch from base excess and carbon
// dioxide. Below 6.8 the patient dies: the death is raised for the host, which stops the
// engine and, after the step, tells the trainee in one box and asks what comes next. A
// figure that is no longer a number ends the session the same way. The notice is not
// queued for the message window too: it would stand behind the question, saying the same
// with an OK of its own.
void BeraknaSyrgasbalans(Simulation& s) {
  s.gDO2 = static_cast<float>(static_cast<double>(s.gEVF) * s.gTotaltFlode * 4.46 * s.SyrgasMattnad);
  s.gVO2 = static_cast<float>(std::pow(1.05, s.gTemperatur - 37.0) *
                              std::sqrt(std::sqrt(static_cast<double>(s.Sympaticus))) * 200.0 /
                              std::sqrt(s.gAnestesiDjup + 1.0));
  s.gRQ = static_cast<float>(s.slump.Rnd() * 0.1 + 0.77);
  s.gVCO2 = static_cast<float>(static_cast<double>(s.gRQ) * s.gVO2);
  // With no delivery at all the supply limit below sets the venous saturation.
  if (s.gDO2 > 0.0f) s.gSvO2 = static_cast<float>((1.0 - static_cast<double>(s.gVO2) / s.gDO2) * s.SyrgasMattnad);

  const float grans = static_cast<float>(s.gDO2 * 0.7);
  if (s.gVO2 > grans) {
    s.gSvO2 = static_cast<float>(s.SyrgasMattnad * 0.3);
    s.gVO2 = static_cast<float>(s.gDO2 * 0.7);
    s.gVCO2 = static_cast<float>(static_cast<double>(s.gRQ) * s.gVO2);
    if (s.gVCO2 < 46.0f) s.gVCO2 = static_cast<float>(s.slump.Rnd() * 12.0 + 40.0);
  }

  if (s.gSvO2 < 30.0f) {
    s.BE = static_cast<float>(s.BE - 0.005);
  } else if (s.gSvO2 > 50.0f) {
    Utjamna(s.BE, 0.0f, 0.99f);
  }

  s.gCO2Forrad = static_cast<float>(s.gCO2Forrad + s.gVCO2 / 20.0);
  const double bikarbonat = std::max(s.BE + 24.0, kMinstaBikarbonat);
  const double lostCO2 = std::max(s.ArteriellpCO2 / 4.42, kMinstaLostCO2);
  s.gPH = static_cast<float>(6.1 + 0.434 * std::log(bikarbonat / lostCO2));
  s.pHSymp = s.gPH < 7.4f ? static_cast<float>(8.4 - s.gPH) : 1.0f;

  // A state that is no longer a number never dies of acidosis (NaN is below nothing) and
  // would run on showing "NaN": it ends the session the same way, and the host says why.
  std::string icke = ForstaIckeAndligaVarde(s);
  if (icke.empty() && !std::isfinite(s.gBlodvolym + s.gErytrocytvolym + s.gCO2Forrad + s.gDO2))
    icke = "the blood or the gas stores";
  if (s.gPH < 6.8f || !icke.empty()) {
    if (s.gDodRapporterad == 0) {
      s.gDodRapporterad = -1;
      s.ut.deathRaised = true;
      s.ut.notANumber = icke;
      // A session whose figures broke down did not see the patient die.
      if (icke.empty()) SkrivDodRad(s);
    }
  } else {
    s.gDodRapporterad = 0;
  }
}

}  // namespace qv
