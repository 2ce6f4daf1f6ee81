// The effect channels: weighted sums of drug and agent effects, shaped and clamped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {
namespace {

TEST(Effekter, NoDrugNoAgent) {
  Simulation s;
  s.KirTrauma = 1.0f;
  for (std::size_t a = 1; a <= 5; ++a) s.gGasMAC[a] = 1.0f;
  BeraknaLakemedelseffekter(s);
  for (float v : {s.gKontraktilitet, s.gLMSympatikusFaktor, s.gLMVagusFaktor, s.gAndningsdriv,
                  s.gDiuretikaFaktor, s.gTOFKvot, s.gMuskelstyrka})
    EXPECT_EQ(v, 1.0f);
  EXPECT_FLOAT_EQ(s.gAnalgesiFaktor, 0.85f);
  EXPECT_EQ(s.gAnestesiDjup, 0.0f);
  EXPECT_EQ(s.gSovnDjup, 0.0f);
  EXPECT_EQ(s.gSVRTakSankning, 0.0f);
  EXPECT_EQ(s.gSVRGolvHojning, 0.0f);
}

// One drug at effect 0.5 with a single coefficient c on one channel.
enum class K { Hypnos, Analgesi, TOF, Muskel, Vasodil, Vasokonstr, Sympatikus, Vagus, Kontraktil, Diures, Andning };

void SattKoeff(Simulation& s, K k, std::size_t n, float c) {
  std::array<float, kLMPlatser>* arr[] = {&s.gLMHypnosKoeff, &s.gLMAnalgesiKoeff, &s.gLMTOFKoeff, &s.gLMMuskelKoeff,
                                  &s.gLMVasodilKoeff, &s.gLMVasokonstrKoeff, &s.gLMSympatikusKoeff,
                                  &s.gLMVagusKoeff, &s.gLMKontraktilKoeff, &s.gLMDiuresKoeff, &s.gLMAndningKoeff};
  (*arr[static_cast<int>(k)])[n] = c;
}

TEST(Effekter, EachChannelItsShapeAndClamp) {
  struct Case {
    K kanal;
    float c;
    float Simulation::*ut;
    float expected;
  };
  const Case cases[] = {
      {K::Kontraktil, 0.6f, &Simulation::gKontraktilitet, 1.3f},
      {K::Kontraktil, 4.0f, &Simulation::gKontraktilitet, 2.0f},
      {K::Kontraktil, -4.0f, &Simulation::gKontraktilitet, 0.1f},
      {K::Sympatikus, -4.0f, &Simulation::gLMSympatikusFaktor, -1.0f},  // no clamp
      {K::Sympatikus, 6.0f, &Simulation::gLMSympatikusFaktor, 4.0f},
      {K::Vagus, -1.0f, &Simulation::gLMVagusFaktor, 0.5f},
      {K::Vagus, 3.0f, &Simulation::gLMVagusFaktor, 2.0f},
      {K::Vagus, -3.0f, &Simulation::gLMVagusFaktor, 0.1f},
      {K::TOF, 1.0f, &Simulation::gTOFKvot, 0.6f},    // 1.2 x (1 - 0.5)
      {K::TOF, 0.2f, &Simulation::gTOFKvot, 1.0f},    // 1.08 capped at 1: no fade below 1/6
      {K::TOF, 10.0f, &Simulation::gTOFKvot, 0.01f},  // never 0
      {K::TOF, -1.0f, &Simulation::gTOFKvot, 1.0f},
      {K::Muskel, 1.5f, &Simulation::gMuskelstyrka, 0.3f},
      {K::Muskel, 10.0f, &Simulation::gMuskelstyrka, 0.01f},
      {K::Andning, 1.0f, &Simulation::gAndningsdriv, 0.5f},
      {K::Andning, 4.0f, &Simulation::gAndningsdriv, 0.1f},
      {K::Andning, -2.0f, &Simulation::gAndningsdriv, 1.4f},
      {K::Diures, 4.0f, &Simulation::gDiuretikaFaktor, 3.0f},
      {K::Diures, -4.0f, &Simulation::gDiuretikaFaktor, 0.1f},
      {K::Vasodil, 20.0f, &Simulation::gSVRTakSankning, 10.0f},
      {K::Vasokonstr, -3.0f, &Simulation::gSVRGolvHojning, -1.5f},
  };
  for (const Case& c : cases) {
    Simulation s;
    s.KirTrauma = 1.0f;
    s.gLMEffekt[9] = 0.5f;
    SattKoeff(s, c.kanal, 9, c.c);
    BeraknaLakemedelseffekter(s);
    EXPECT_NEAR(s.*c.ut, c.expected, 1e-6) << static_cast<int>(c.kanal) << " c " << c.c;
  }
}

TEST(Effekter, HypnosisAloneAtModerateStimulationIsAwake) {
  Simulation s;
  s.KirTrauma = 1.6f;
  s.gLMEffekt[1] = 0.5f;
  s.gLMHypnosKoeff[1] = 2.5f;  // channel sum 1.25: H = 2, A = 1
  BeraknaLakemedelseffekter(s);
  EXPECT_FLOAT_EQ(s.gHypnosAnalgesi, 2.0f);
  EXPECT_NEAR(s.gAnestesiDjup, 1.0f / 4.0f / 0.6f, 1e-6);
  EXPECT_NEAR(s.gSovnDjup, 3.0f / 4.0f / 0.6f, 1e-6);
  EXPECT_NEAR(s.gAnalgesiFaktor, 0.7225f, 1e-6);
}

// The effects derived without a step for an opened save: the block and the hypnosis of the
// levels the state holds, while the depth and the analgesia stay as the state holds them (a
// saved session holds them as they were).
TEST(Effekter, DerivedWithoutAStepTheyKeepTheHeldDepthAndAnalgesia) {
  Simulation s;
  s.KirTrauma = 1.6f;
  s.gLMEC50[1] = 1.0f;
  s.gLMEffektKonc[1] = 1.0f;
  s.gLMHypnosKoeff[1] = 2.5f;
  s.gLMTOFKoeff[1] = 2.0f;  // a block
  s.gAnestesiDjup = 0.7f;
  s.gAnalgesiFaktor = 0.4f;
  HarledLakemedelseffekter(s);
  EXPECT_GT(s.gLMEffekt[1], 0.0f);
  EXPECT_LT(s.gTOFKvot, 1.0f);
  EXPECT_GT(s.gSovnDjup, 0.0f);
  EXPECT_EQ(s.gAnestesiDjup, 0.7f);
  EXPECT_EQ(s.gAnalgesiFaktor, 0.4f);
}

TEST(Effekter, AgentEffectFromBrainLevelAndMac) {
  Simulation s;
  s.KirTrauma = 4.0f;
  s.gGasMAC[2] = 1.2f;
  s.gGasHjarna[2] = 1.2f;  // 1 MAC: a third
  s.gGasMAC[4] = 2.0f;
  s.gGasHjarna[4] = 4.0f;  // 2 MAC: a half
  s.gGasHypnosKoeff[2] = 3.0f;
  s.gGasAnalgesiKoeff[2] = 1.5f;
  BeraknaLakemedelseffekter(s);
  EXPECT_FLOAT_EQ(s.gGasEffekt[2], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(s.gGasEffekt[4], 0.5f);
  // H = 1 + 0.8 x 1 = 1.8, A = 1 + 0.8 x 0.5 = 1.4, HA 2.52, divisor 0.9.
  EXPECT_NEAR(s.gHypnosAnalgesi, 2.52f, 1e-6);
  EXPECT_NEAR(s.gAnestesiDjup, 1.52f / 4.0f / 0.9f, 1e-6);
  EXPECT_NEAR(s.gSovnDjup, (1.8f * 1.8f - 1.0f) / 4.0f / 0.9f, 1e-6);
  EXPECT_NEAR(s.gAnalgesiFaktor, std::pow(0.85, 2.52), 1e-6);
}

TEST(Effekter, DrugsAndAgentsAddOnTheSameChannel) {
  Simulation s;
  s.KirTrauma = 1.0f;
  s.gLMEffekt[5] = 0.25f;
  s.gLMTOFKoeff[5] = 1.6f;      // -0.4
  s.gGasMAC[1] = 1.0f;
  s.gGasHjarna[1] = 1.0f;
  s.gGasTOFKoeff[1] = 0.3f;     // -0.1
  s.gLMEffekt[42] = 1.0f;
  s.gLMKontraktilKoeff[42] = 0.2f;
  s.gGasKontraktilKoeff[1] = -0.6f;
  BeraknaLakemedelseffekter(s);
  EXPECT_NEAR(s.gTOFKvot, 1.2f * (1.0f - 0.5f), 1e-6);
  EXPECT_NEAR(s.gKontraktilitet, 1.0f, 1e-6);
}

TEST(Effekter, AnAgentWithoutMacHasNoEffect) {
  Simulation s;
  s.KirTrauma = 1.0f;
  s.gGasHjarna[3] = 2.0f;
  s.gGasHypnosKoeff[3] = 4.0f;
  BeraknaLakemedelseffekter(s);
  EXPECT_EQ(s.gGasEffekt[3], 0.0f);
  EXPECT_EQ(s.gAnestesiDjup, 0.0f);
}

}  // namespace
}  // namespace qv
