/*
 * Runs each of cases 1 to 20 untouched through its operation and checks, after every simulated
 * second, that no patient value, drug compartment or gas compartment has become NaN or infinite.
 * ForstaIckeAndliga scans a fixed list of Simulation fields, then drugs 1..50 and agents 1..10,
 * and returns the name of the first non-finite one. The test drives a Korning second by second,
 * which keeps the clock and the surgical script going even after the patient dies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "case_run.h"
#include "engine/surgery.h"

namespace qv {
namespace {

using testing::Korning;
using testing::ValjFall;

// The first of the patient's values that is not a finite number, or "" when all are.
std::string ForstaIckeAndliga(const Simulation& s) {
// Stringising pairs each field's own name with its value as a double, so the name returned is
// exactly the field that failed.
#define QV_V(x) {#x, static_cast<double>(s.x)}
  const std::pair<const char*, double> varden[] = {
      QV_V(gPuls), QV_V(MAP), QV_V(gMedelartartryck), QV_V(CardiacOutput), QV_V(gSlagvolym), QV_V(SVR),
      QV_V(gSVRMin), QV_V(gSVRMax), QV_V(gPVR), QV_V(gPAMP), QV_V(gPCWP), QV_V(gCVP), QV_V(gLVEDP),
      QV_V(PreloadFaktor), QV_V(gTotaltFlode), QV_V(gMyokardFaktor), QV_V(Sympaticus), QV_V(COSymp),
      QV_V(BTSymp), QV_V(CO2Symp), QV_V(O2Symp), QV_V(pHSymp), QV_V(gVagusDivisor), QV_V(KirTrauma),
      QV_V(gKirTraumaMal), QV_V(gAndningsfrekvens), QV_V(gTidalvolym), QV_V(gMinutvolym),
      QV_V(gAlveolarVentilation), QV_V(gShunt), QV_V(gAlveolarPO2), QV_V(SyrgasMattnad), QV_V(gEtCO2),
      QV_V(ArteriellpCO2), QV_V(gCO2Forrad), QV_V(gDO2), QV_V(gVO2), QV_V(gVCO2), QV_V(gSvO2), QV_V(BE),
      QV_V(gPH), QV_V(gBlodvolym), QV_V(gBlodvolymAndring), QV_V(gErytrocytvolym), QV_V(gEVF),
      QV_V(gBlodforlust), QV_V(gSugVolym), QV_V(gVatskeForlust), QV_V(gTimdiures), QV_V(gDiuresTotal),
      QV_V(gTemperatur), QV_V(gAnestesiDjup), QV_V(gTOFKvot), QV_V(gMuskelstyrka), QV_V(gKontraktilitet),
      QV_V(gAnalgesiFaktor), QV_V(gBIS), QV_V(gPupillStorlek), QV_V(gLevereradO2), QV_V(gInspO2),
      QV_V(gExpO2), QV_V(gSystemO2),
  };
#undef QV_V
  for (const auto& [namn, v] : varden)
    if (!std::isfinite(v)) return namn;
  // Indices run from 1, so element 0 of each array is never checked.
  for (int i = 1; i <= 50; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (!std::isfinite(s.gLMCentral[u]) || !std::isfinite(s.gLMEffektKonc[u]) || !std::isfinite(s.gLMPerifer1[u]) ||
        !std::isfinite(s.gLMPerifer2[u]))
      return "drug " + std::to_string(i);
  }
  for (int i = 1; i <= 10; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (!std::isfinite(s.gGasAlveolar[u]) || !std::isfinite(s.gGasArteriell[u]) || !std::isfinite(s.gGasVenos[u]) ||
        !std::isfinite(s.gGasVavnad1[u]) || !std::isfinite(s.gGasVavnad2[u]) || !std::isfinite(s.gGasVavnad3[u]) ||
        !std::isfinite(s.gInspGas[u]) || !std::isfinite(s.gSystemGas[u]))
      return "agent " + std::to_string(i);
  }
  return "";
}

// Every patient left alone, the surgery started on the awake patient after a minute, runs
// the planned operation and half an hour more without a value leaving the numbers. The
// patient may well deteriorate; nothing may become NaN or infinite.
TEST(CasesSoak, EveryCaseUntouchedThroughItsOperation) {
  for (int nr = 1; nr <= 20; ++nr) {
    SCOPED_TRACE("case " + std::to_string(nr));
    Simulation s;
    ValjFall(s, nr);
    Korning k{s};
    k.Till(60);
    Starta(s);
    // With no planned end the run stops 1800 s after second 60; gOpSlut of 0 gives 1860.
    const float slut = (s.gOpSlut > 0 ? s.gOpSlut : 60.0f) + 1800.0f;
    std::string fel;
    // The loop stops at the first non-finite value, so the second reported is the one where it
    // appeared.
    while (s.gSimTid < slut && fel.empty()) {
      k.Sekund();
      fel = ForstaIckeAndliga(s);
    }
    EXPECT_EQ(fel, "") << "at second " << s.gSimTid;
    // dodVid stays 0 while the patient lives, so only a death is printed.
    if (k.dodVid != 0) std::cout << "case " << nr << ": the untreated patient died at second " << k.dodVid << "\n";
    // Case 6 is the one case allowed to pass with no scripted event.
    EXPECT_FALSE(k.handelser.empty() && nr != 6) << "no scripted event ran";
  }
}

}  // namespace
}  // namespace qv
