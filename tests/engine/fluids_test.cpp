#include <gtest/gtest.h>

#include <cmath>

#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {
namespace {

// A patient with 6080 ml of blood at haematocrit 0.4, no bleeding tendency, no surgery.
struct VatskaFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s = Simulation{};  // the table tests start each row afresh
    s.gErytrocytvolym = 2432.0f;
    s.gEVF = 0.4f;
    s.MAP = 80.0f;
    s.gBlodningsFaktor = 0.0f;
    s.gKirAktivitet = 0.0f;
    s.gPreopBlodforlust = 0.0f;
  }
  void Steg(double r1 = 0.5, double r2 = 0.5, double r3 = 0.5) {
    s.slump.Script({r1, r2, r3});
    BeraknaVatskaOchBlod(s);
    EXPECT_EQ(s.slump.Queued(), 0u);
  }
};

TEST_F(VatskaFixture, BagsDrainAndEmptyOnesStop) {
  s.gAntalInfusioner = 2;
  // Bag 1: packed cells running at 360 ml/h, 500 of 1000 ml left.
  s.gVatskaVolym[1] = 1000.0f;
  s.gVatskaKvar[1] = 500.0f;
  s.gVatskaTakt[1] = 360.0f;
  s.gVatskaErytro[1] = 0.6f;
  s.gVatskaVolymEffekt[1] = 1.0f;
  // Bag 2: 0.5 ml left at 3600 ml/h: empty this second.
  s.gVatskaVolym[2] = 500.0f;
  s.gVatskaKvar[2] = 0.5f;
  s.gVatskaTakt[2] = 3600.0f;
  s.gVatskaErytro[2] = 1.0f;
  s.gVatskaVolymEffekt[2] = 0.25f;
  Steg();
  EXPECT_NEAR(s.gVatskaKvar[1], 499.9f, 1e-3);
  EXPECT_FLOAT_EQ(s.gVatskaTakt[1], 360.0f);
  EXPECT_FLOAT_EQ(s.gVatskaKvar[2], 0.0f);
  EXPECT_FLOAT_EQ(s.gVatskaTakt[2], 0.0f);
  EXPECT_NEAR(InfusionsVolymEffekt(s), 500.1f + 125.0f, 1e-3);
  // Red cells: 0.6 x 0.1 ml from bag 1 only.
  EXPECT_NEAR(s.gErytrocytvolym, 2432.06f, 1e-3);
  EXPECT_NEAR(s.gBlodvolymAndring, 625.1f - 0.2f * 0.4f, 1e-3);
  EXPECT_NEAR(s.gBlodvolym, 6080.0f + s.gBlodvolymAndring, 1e-3);
  EXPECT_NEAR(s.gEVF, 2432.06f / s.gBlodvolym, 1e-6);
}

TEST_F(VatskaFixture, BleedingRandomSurgicalAndSudden) {
  struct Rad {
    float faktor, aktivitet;
    int16_t heparin;
    double r1, r2, r3;
    float forlust;
  } rader[] = {
      {1, 0, 0, 0.5, 0.5, 0.001, 0.5f},      // random 0.5 ml; no sudden bleed without surgery
      {1, 0.5f, 0, 0.5, 0.4, 0.5, 0.7f},     // + surgical 0.2
      {1, 0.5f, -1, 0.5, 0.4, 0.5, 0.8f},    // heparin raises the surgical part by half
      {0, 0.5f, 0, 0.5, 0.4, 0.001, 100.2f}, // a sudden bleed of 200 x activity
  };
  for (const auto& r : rader) {
    SetUp();
    s.gBlodforlust = 0.0f;
    s.gSugVolym = 0.0f;
    s.gBlodningsFaktor = r.faktor;
    s.gKirAktivitet = r.aktivitet;
    s.gHeparin = r.heparin;
    Steg(r.r1, r.r2, r.r3);
    EXPECT_NEAR(s.gBlodforlust, r.forlust, 1e-4) << r.faktor << " " << r.aktivitet << " " << r.heparin;
    EXPECT_NEAR(s.gSugVolym, r.forlust - r.faktor * 0.5f, 1e-4);  // the surgical part
    EXPECT_NEAR(s.gErytrocytvolym, 2432.0f - 0.4f * r.forlust, 1e-3);
  }
}

TEST_F(VatskaFixture, SuctionTakesBloodToTheReservoir) {
  s.gECCOppen = -1;
  s.gECCSug = 200.0f;  // up to 20 ml a second
  s.ECCReservoarNiva = 780.0f;
  s.gKirAktivitet = 0.5f;
  Steg(0.5, 0.4, 0.001);  // surgical 100.2 ml
  EXPECT_NEAR(s.gBlodforlust, 80.2f, 1e-4);
  EXPECT_NEAR(s.gSugVolym, 100.2f, 1e-4);
  EXPECT_FLOAT_EQ(s.gECCVolymBalans[2], 20.0f);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 770.0f);
  EXPECT_EQ(s.ECCText7, "20");

  // Less bleeding than the suction can take: all of it goes to the reservoir.
  s.gKirAktivitet = 0.0f;
  s.gBlodningsFaktor = 1.0f;
  Steg(0.5, 0.5, 0.5);
  EXPECT_NEAR(s.gBlodforlust, 80.2f, 1e-4);
  EXPECT_FLOAT_EQ(s.gECCVolymBalans[2], 20.5f);
}

// The suction's setting is the patient's own ml, as the machine shows it: a child with twice
// the adult's size factor bleeds 100.2 ml of the model's, the suction at 200 ml/min takes its
// 20 ml of his own (40 of the model's), and the reservoir rises by those 20 ml.
TEST_F(VatskaFixture, TheSuctionsCapIsThePatientsOwn) {
  s.gStorleksFaktor = 2.0f;
  s.gECCOppen = -1;
  s.gECCSug = 200.0f;
  s.ECCReservoarNiva = 780.0f;
  s.gKirAktivitet = 0.5f;
  Steg(0.5, 0.4, 0.001);  // surgical 100.2 ml
  EXPECT_NEAR(s.gBlodforlust, 60.2f, 1e-4);
  EXPECT_FLOAT_EQ(s.gECCVolymBalans[2], 20.0f);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 770.0f);
}

TEST_F(VatskaFixture, HeartLungMachineMovesVolumeAndRedCells) {
  s.gECCFlode = 4.0f;
  s.gECCReservoarEVF = 0.3f;
  s.gECCDranage = 3.0f;
  Steg();
  // In 4 x 16.67 ml at 0.3, out 3 x 16.67 ml at 0.4.
  EXPECT_NEAR(s.gErytrocytvolym, 2432.0f + 4 * 16.67f * 0.3f - 3 * 16.67f * 0.4f, 1e-3);
  EXPECT_NEAR(s.gECCVolymBalans[1], 16.67f, 1e-4);
  EXPECT_NEAR(s.gBlodvolymAndring, 16.67f - 0.2f * 0.4f, 1e-4);
}

TEST_F(VatskaFixture, LossesLowerTheBloodVolume) {
  s.gPreopBlodforlust = 400.0f;
  s.gBlodforlust = 100.0f;
  s.gDiuresTotal = 500.0f;
  s.gVatskeForlust = 99.8f;
  Steg();
  EXPECT_FLOAT_EQ(s.gVatskeForlust, 100.0f);
  EXPECT_NEAR(s.gBlodvolymAndring, -400.0f - 100.0f - 200.0f - 40.0f, 1e-3);
  EXPECT_NEAR(s.gBlodvolym, 5340.0f, 1e-3);
  EXPECT_NEAR(s.gEVF, 2432.0f / 5340.0f, 1e-6);
}

// Random bleeds can take the blood volume to 0 and below: the haematocrit keeps its last
// value there, and never leaves 0.01..1 or takes the red-cell volume below 0.
TEST_F(VatskaFixture, HaematocritGuardedAtNoBloodVolume) {
  struct Rad {
    float blodforlust, erytro, evfFore, evf;
  } rader[] = {
      {6080.0f - 0.08f, 2432, 0.4f, 0.4f}, // no blood left after this second's insensible loss
      {7000.0f, 2432, 0.35f, 0.35f},       // below 0
      {6000.0f, 2432, 0.4f, 1.0f},         // more red cells than blood
      {1000.0f, 0.001f, 0.4f, 0.01f},      // red cells bled to nothing
  };
  for (const auto& r : rader) {
    SetUp();
    s.gBlodforlust = r.blodforlust;
    s.gErytrocytvolym = r.erytro;
    s.gEVF = r.evfFore;
    Steg();
    EXPECT_FLOAT_EQ(s.gEVF, r.evf) << r.blodforlust;
    EXPECT_GE(s.gErytrocytvolym, 0.0f);
    EXPECT_TRUE(std::isfinite(s.gEVF));
  }
}

TEST_F(VatskaFixture, BleedingStopsAtTheBloodLeftAndVolumeAtZero) {
  // 10 ml of blood left, a sudden surgical bleed of 200 ml and 40 ml of random bleeding.
  s.gBlodvolym = 10.0f;
  s.gBlodforlust = 6070.0f - 0.08f;
  s.gBlodningsFaktor = 40.0f;
  s.gKirAktivitet = 1.0f;
  s.gErytrocytvolym = 4.0f;
  Steg(1.0 - 1e-9, 0.0, 0.001);
  EXPECT_NEAR(s.gBlodforlust, 6080.0f - 0.08f, 1e-3);  // only the 10 ml that were there
  EXPECT_NEAR(s.gSugVolym, 10.0f * 200.0f / 240.0f, 1e-3);
  EXPECT_GE(s.gBlodvolym, 0.0f);
  EXPECT_LT(s.gBlodvolym, 0.1f);

  // Nothing left: the insensible loss goes on, the volume stays at 0.
  for (int i = 0; i < 10; ++i) Steg();
  EXPECT_FLOAT_EQ(s.gBlodvolym, 0.0f);
  EXPECT_FLOAT_EQ(s.gBlodvolymAndring, -6080.0f);
  EXPECT_TRUE(std::isfinite(s.gEVF));
}

TEST(Diures, UrineFromPerfusionFillingCreatinineToneAndDiuretics) {
  struct Rad {
    float medel, lvedp, ecc, kreatinin, symp, diuretika, timdiures;
  } rader[] = {
      {34, 8, 0, 80, 1, 1, 0},                       // below 35 mmHg: none
      {80, 8, 0, 80, 1, 1, 75.294118f},              // 8800 / 110 x 16/17
      {60, 8, 0, 80, 1, 1, 5000.0f / 110 * 16 / 17}, // (8 + 2) x 25 x 20
      {80, -1, 0, 80, 1, 1, 0},                      // empty heart: none
      {80, 8, 3, 80, 1, 1, 12400.0f / 110 * 16 / 17},// bypass: (8 + 6) x 600 + 4000
      {60, -1, 3, 80, 1, 1, 3500.0f / 110 * 16 / 17},// bypass at 60 mmHg: (-1 + 8) x 25 x 20
      {80, -24, 3, 80, 1, 1, 0},                     // bypass, heart emptied by airway pressure: none
      {60, -9, 3, 80, 1, 1, 0},                      // and at 60 mmHg
      {80, 8, 0, 80, 4, 1, 8800.0f / 110 / 2},       // tone 4 halves it
      {80, 8, 0, 80, 1, 2, 2 * 75.294118f},          // diuretic doubles it
  };
  for (const auto& r : rader) {
    Simulation s;
    s.gMedelartartryck = r.medel;
    s.gLVEDP = r.lvedp;
    s.gECCFlode = r.ecc;
    s.gKreatinin = r.kreatinin;
    s.Sympaticus = r.symp;
    s.gDiuretikaFaktor = r.diuretika;
    s.gDiuresTotal = 10.0f;
    BeraknaDiures(s);
    EXPECT_NEAR(s.gTimdiures, r.timdiures, 1e-3) << r.medel << " " << r.lvedp << " " << r.ecc;
    EXPECT_NEAR(s.gDiuresTotal, 10.0f + r.timdiures / 3600.0f, 1e-5);
  }
}

TEST(Temperatur, MetabolismRoomAndHeatExchanger) {
  struct Rad {
    float temp, vo2, ecc, eccTemp, vikt, efter;
  } rader[] = {
      {37, 250, 0, 37, 70, 37.0f},                                       // balanced
      {37, 200, 0, 37, 70, 37.0f - 0.00015f},                            // less heat made
      {37, 250, 4.5f, 28, 70, 37.0f - 9.0f * 4.5f / 60 / 70},            // bypass cooling 0.0096
      {30, 250, 0, 37, 70, 30.0f + 0.00075f - 8.0f / 20000},             // a cold patient loses less
  };
  for (const auto& r : rader) {
    Simulation s;
    s.gTemperatur = r.temp;
    s.gVO2 = r.vo2;
    s.gECCFlode = r.ecc;
    s.gECCTemp = r.eccTemp;
    s.gVikt = r.vikt;
    BeraknaTemperatur(s);
    EXPECT_NEAR(s.gTemperatur, r.efter, 1e-5) << r.temp << " " << r.vo2 << " " << r.ecc;
  }
}

}  // namespace
}  // namespace qv
