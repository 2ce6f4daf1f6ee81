// The pharmacology window's read-outs from a fixture state: the effects and MAC multiples, the
// grey levels and bars of one drug, one agent's levels, the sketch by breathing system and the
// drug lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/text.h"
#include "engine/simulation.h"
#include "views/logic/teaching_farmakologi.h"

namespace qv {
namespace {

TEST(FarmEffekter, PercentInDarkRedWhileActingAndMacMultiples) {
  Simulation s;
  s.gLMEffekt[2] = 0.634f;  // propofol
  s.gLMEffekt[5] = 0;
  s.gLMEffekt[38] = 0.9951f;
  s.gGasMAC[4] = 2;
  s.gGasHjarna[4] = 2;      // sevoflurane at its MAC
  s.gGasMAC[5] = 105;
  s.gGasHjarna[5] = 0;
  s.gGasMAC[1] = 0;         // an agent without a MAC
  s.gGasHjarna[1] = 0.3f;
  s.gAterandning = 0.456f;
  const FarmEffekter t = FarmakologiEffekter(s);
  EXPECT_EQ(t.effekt[2], "63 %");
  EXPECT_EQ(t.effektFarg[2], kFarmMorkrod);
  EXPECT_EQ(t.effekt[5], "0 %");
  EXPECT_EQ(t.effektFarg[5], farg::Svart);
  EXPECT_EQ(t.effekt[38], "100 %");
  for (int lm : {31, 32, 33, 34, 40}) EXPECT_EQ(t.effekt[static_cast<std::size_t>(lm)], "") << lm;
  EXPECT_EQ(t.gas[4], "1.00 MAC");
  EXPECT_EQ(t.gasFarg[4], kFarmMorkrod);
  EXPECT_EQ(t.gas[5], "0.00 MAC");
  EXPECT_EQ(t.gasFarg[5], farg::Svart);
  EXPECT_FALSE(t.gas[1].has_value()) << "no MAC: the label keeps its text";
  EXPECT_EQ(t.aterandning, "46");
}

TEST(FarmKinetik, GreyLevelsAndBarsOfOneDrug) {
  Simulation s;
  const std::size_t n = 2;
  s.gLMEC50[n] = 4;
  s.gLMPlasmaKonc[n] = 4;       // at EC50: 160
  s.gLMEffektKonc[n] = 10;      // far above: white, full bar
  s.gLMPeriferKonc1[n] = 1;     // a quarter of EC50: 40
  s.gLMPeriferKonc2[n] = 0;     // none: black, empty bar
  s.gLMEffekt[n] = 0.5f;
  const FarmKinetik t = FarmakologiKinetik(s, 2);
  EXPECT_EQ(t.central.gra, 160);
  EXPECT_DOUBLE_EQ(t.central.stapelTopp, 1600 - 160.0 * 1600 / 255);
  EXPECT_EQ(t.effekt.gra, 255);
  EXPECT_DOUBLE_EQ(t.effekt.stapelTopp, 0);
  EXPECT_EQ(t.v2.gra, 40);
  EXPECT_EQ(t.v3.gra, 0);
  EXPECT_DOUBLE_EQ(t.v3.stapelTopp, 1600);
  EXPECT_EQ(t.effektProcent, "50 %");
}

TEST(FarmKinetik, NoScaleOrNoAmountDrawsNothingWrong) {
  Simulation s;
  s.gLMEC50[7] = 0;  // no EC50: black boxes and empty bars
  s.gLMPlasmaKonc[7] = 3;
  FarmKinetik t = FarmakologiKinetik(s, 7);
  EXPECT_EQ(t.central.gra, 0);
  EXPECT_DOUBLE_EQ(t.central.stapelTopp, 1600);
  s.gLMEC50[7] = 1;
  s.gLMPlasmaKonc[7] = -0.2f;  // a rounding below zero stays empty
  t = FarmakologiKinetik(s, 7);
  EXPECT_EQ(t.central.gra, 0);
  EXPECT_LE(t.central.stapelTopp, 1600);
  EXPECT_EQ(FarmakologiKinetik(s, 0).effektProcent, "");
  // Halves of the grey go to the even neighbour.
  EXPECT_EQ(GraNiva(100.5), 100);
  EXPECT_EQ(GraNiva(101.5), 102);
}

TEST(FarmGasKinetik, LevelsMacMultipleAndGreysOfOneAgent) {
  Simulation s;
  const std::size_t k = 4;
  s.gGasMAC[k] = 2;
  s.gGasHjarna[k] = 2;
  s.gGasAlveolar[k] = 2.2f;
  s.gGasArteriell[k] = 2.15f;
  s.gGasVavnad1[k] = 2;
  s.gGasVavnad2[k] = 0.5f;
  s.gGasVavnad3[k] = 0.05f;
  s.gGasVenos[k] = 1.234f;
  s.gAterandning = 0.8f;
  s.gFarskgasflode = 4;
  const FarmGasKinetik t = FarmakologiGasKinetik(s, 4);
  EXPECT_EQ(t.alveolar, "2.20");
  EXPECT_EQ(t.arteriell, "2.15");
  EXPECT_EQ(t.vavnad1, "2.00");
  EXPECT_EQ(t.vavnad2, "0.50");
  EXPECT_EQ(t.vavnad3, "0.05");
  EXPECT_EQ(t.venos, "1.23");
  EXPECT_EQ(t.mac, "2.00");
  EXPECT_EQ(t.hjarnNiva, "2.00");
  EXPECT_EQ(t.hjarnaPerMac, "1.00");
  EXPECT_EQ(t.aterandning, "80");
  EXPECT_EQ(t.farskgas, "4.0");
  EXPECT_EQ(t.hjarna, 102) << "1 MAC is 1/2.5 of white";
  EXPECT_EQ(t.hogPerfusion, 102);
  EXPECT_EQ(t.lunga, 112);
  EXPECT_EQ(t.muskel, 26);
  EXPECT_EQ(t.fett, 3);
  s.gGasMAC[k] = 0;
  const FarmGasKinetik utan = FarmakologiGasKinetik(s, 4);
  EXPECT_FALSE(utan.hjarnaPerMac.has_value());
  EXPECT_EQ(utan.hjarna, 0);
}

TEST(FarmSkiss, PartsByBreathingSystem) {
  struct Fall {
    int flik;
    SkissDelar delar;
  };
  const Fall fall[] = {
      {1, {false, false, false, false, false, false, false, false}},
      {2, {true, false, true, true, true, true, false, true}},
      {3, {false, true, false, false, true, false, true, true}},
      {4, {false, false, false, false, false, false, false, false}},
  };
  for (const Fall& f : fall) EXPECT_EQ(SkissFor(f.flik), f.delar) << f.flik;
  EXPECT_FALSE(SkissFor(0).has_value());
  EXPECT_FALSE(SkissFor(5).has_value());
  // Before the tab is first chosen the sketch shows its design: no absorber, no coaxial tube.
  const SkissDelar design;
  EXPECT_FALSE(design.absorber || design.bainSlang || design.expSlang);
  EXPECT_TRUE(design.inspSlang && design.farskgas && design.backventiler && design.bainInlopp && design.farskgasEnhet);
}

TEST(FarmListor, VisibleListSortedWithoutAgentsAndTheLastOfEqualNames) {
  std::array<std::string, kLMPlatser> namn{};
  for (int i = 1; i <= 42; ++i) namn[static_cast<std::size_t>(i)] = Fixed("drug" + std::to_string(100 - i), 30);
  namn[2] = Fixed("Propofol", 30);
  namn[3] = Fixed("ketamin", 30);
  namn[9] = Fixed("Ketamin", 30);
  const std::vector<int> lista = SorteradLista(namn);
  ASSERT_EQ(lista.size(), 37u);
  for (int lm : {31, 32, 33, 34, 40}) EXPECT_EQ(std::count(lista.begin(), lista.end(), lm), 0);
  // Letter case does not order: "ketamin" and "Ketamin" stay in drug order, after the "drug"s.
  EXPECT_EQ(lista[lista.size() - 3], 3);
  EXPECT_EQ(lista[lista.size() - 2], 9);
  EXPECT_EQ(lista.back(), 2);
  EXPECT_EQ(lista.front(), 42);
  EXPECT_EQ(LMForNamn(namn, namn[2]), 2);
  namn[20] = namn[2];
  EXPECT_EQ(LMForNamn(namn, namn[2]), 20);
  EXPECT_EQ(LMForNamn(namn, "nothing"), 0);
}

TEST(FarmKolumner, EveryDrugOnceUnderItsHeading) {
  std::vector<int> alla;
  int rubriker = 0;
  for (const auto& kolumn : kFarmKolumner)
    for (const FarmRubrik& r : kolumn) {
      rubriker += r.text != 0;
      alla.insert(alla.end(), r.lm.begin(), r.lm.end());
    }
  EXPECT_EQ(rubriker, 8);
  std::sort(alla.begin(), alla.end());
  ASSERT_EQ(alla.size(), 42u);
  for (int i = 0; i < 42; ++i) EXPECT_EQ(alla[static_cast<std::size_t>(i)], i + 1);
}

}  // namespace
}  // namespace qv
