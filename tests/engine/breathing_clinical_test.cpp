// Clinical runs through the headless driver: hours of idle breathing, apnoea, bleeding, an
// emptied heart-lung machine reservoir, and the uptake of the five inhalation agents. Each
// run needs the whole model step; a sub-model whose output never moves fails the run and
// says which.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bounds.h"
#include "case_run.h"
#include "side_by_side.h"
#include "engine/breathing.h"
#include "engine/driver.h"
#include "engine/surgery.h"
#include "equipment/anaesthetic_machine.h"
#include "views/logic/siffror.h"
#include "views/logic/teaching_fysiologi.h"

namespace qv {
namespace {

using testing::ValjFall;

constexpr int kFriskVuxen = 15;  // 32 years, 69 kg, arthroscopy: no disease, no blood loss
constexpr std::size_t kRokuronium = 38;

// The first value that is not finite or has left its range, or "" when all are in order:
// the common table, then the five agents and the breathing curves.
std::string UtanforGranser(const Simulation& s) {
  if (std::string fel = testing::UtanforGranser(s); !fel.empty()) return fel;
  for (std::size_t i = 1; i <= 5; ++i) {
    for (float g : {s.gInspGas[i], s.gGasAlveolar[i], s.gSystemGas[i], s.gGasArteriell[i], s.gGasVenos[i]})
      if (!std::isfinite(g) || g < 0.0f || g > 100.0f) return "agent " + std::to_string(i);
  }
  for (const AndningsKurva& k : s.AndningsBild)
    for (const auto* spar : {&k.tryck, &k.flode, &k.co2})
      for (const KurvPunkt& p : *spar)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "breathing curve";
  return "";
}

// The sub-models a run needs, judged from whether their outputs have moved at all.
std::string SaknadModell(const Simulation& s) {
  if (!(s.CardiacOutput > 0.0f) || !(s.gPuls > 0.0f)) return "circulation";
  if (!(s.gAlveolarVentilation > 0.0f) || !(s.gTidalvolym > 0.0f)) return "ventilation and gas exchange";
  if (!(s.gVO2 > 0.0f)) return "oxygen and acid-base balance";
  return "";
}

// Pure oxygen at `flode` l/min on breathing system `flik`, as the machine's flowmeter sets it.
void GeSyrgas(Simulation& s, int16_t flik, float flode) {
  s.RESPFlik = flik;
  s.RESPGasVal = kGasValO2Luft;
  s.FlodeO2 = flode;
  s.FlodeBlandgas = 0.0f;
  s.gFarskgasflode = flode;
  s.gFarskgasO2 = 100.0f;
  s.gFarskgasN2 = 0.0f;
}

// Runs second by second, checking every value each simulated minute; stops at the first
// fault, at death or after `sekunder`.
std::string KorOchGranska(Driver& d, Simulation& s, int sekunder) {
  for (int t = 0; t < sekunder && !d.Dead(); t += 60) {
    d.RunSeconds(60);
    std::string fel = UtanforGranser(s);
    if (!fel.empty()) return fel + " at second " + std::to_string(CLng(s.gSimTid));
  }
  return "";
}

// Insensible and third-space losses take about 300 ml/h of blood volume from a patient
// without fluids; an idle patient gets the maintenance that replaces them: Hartmann's
// (0.4 ml of volume per ml) at 750 ml/h for the six hours, as one large bag.
void HangUnderhallsdropp(Simulation& s, float timmar) {
  constexpr float kTakt = 750.0f;
  const int n = ++s.gAntalInfusioner;
  const auto b = static_cast<std::size_t>(n);
  s.gVatskaVolym[b] = s.gVatskaKvar[b] = kTakt * timmar;
  s.gVatskaTakt[b] = kTakt;
  s.gVatskaVolymEffekt[b] = 0.4f * s.gStorleksFaktor;
  s.gVatskaErytro[b] = 0.0f;
}

TEST(KliniskKorning, HealthyAdultIdlesSixHoursOnAir) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  HangUnderhallsdropp(s, 6.0f);
  const float sao2 = s.SyrgasMattnad, paco2 = s.ArteriellpCO2, map = s.MAP;
  Driver d(s, testing::MedApparat(4711u));
  d.RunSeconds(60);
  const float puls = s.gPuls;
  ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";

  EXPECT_EQ(KorOchGranska(d, s, 6 * 3600), "");
  EXPECT_FALSE(d.Dead());
  std::printf("after six hours on air: SaO2 %.1f (start %.1f), pH %.3f, PaCO2 %.2f (start %.2f), HR %.0f (%.0f), MAP %.0f (%.0f)\n",
              s.SyrgasMattnad, sao2, s.gPH, s.ArteriellpCO2, paco2, s.gPuls, puls, s.MAP, map);
  EXPECT_NEAR(s.SyrgasMattnad, sao2, 4.0f);
  // The patient settles at his own balance, a little away from the case's figures.
  EXPECT_NEAR(s.gPH, 7.4f, 0.1f);
  EXPECT_NEAR(s.ArteriellpCO2, paco2, 1.5f);
  EXPECT_NEAR(s.gPuls, puls, 0.25f * puls);
  EXPECT_NEAR(s.MAP, map, 0.3f * map);
}

TEST(KliniskKorning, EveryCaseIdlesSixHoursWithinItsBounds) {
  for (int nr = 1; nr <= kAntalFall; ++nr) {
    SCOPED_TRACE("case " + std::to_string(nr));
    Simulation s;
    ValjFall(s, nr);
    Driver d(s, testing::MedApparat(100u + static_cast<uint32_t>(nr)));
    d.RunSeconds(60);
    if (nr == 1) {
      ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";
    }
    // A sick patient left alone may die; nothing may leave its bounds on the way.
    EXPECT_EQ(KorOchGranska(d, s, 6 * 3600), "");
  }
}

TEST(KliniskKorning, ApnoeaAfterARelaxantOnOxygenEndsInDeath) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  Driver d(s, testing::MedApparat(99u));
  d.RunSeconds(30);
  ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";
  // Oxygen through the non-rebreathing system, then a double intubating dose of rocuronium
  // and no ventilation.
  s.RESPGasVal = kGasValO2Luft;
  s.FlodeO2 = 10.0f;
  s.gFarskgasflode = 10.0f;
  s.gFarskgasO2 = 100.0f;
  s.gFarskgasN2 = 0.0f;
  d.RunSeconds(180);
  const float sao2Syre = s.SyrgasMattnad;
  s.gLMCentral[kRokuronium] += 1.2f * s.gVikt * s.gStorleksFaktor;

  float minSaO2 = 100.0f, minPH = 8.0f;
  int dodSekund = 0;
  int dodsfall = 0;
  d.afterClock = [&](Simulation& sim) {
    minSaO2 = std::min(minSaO2, sim.SyrgasMattnad);
    minPH = std::min(minPH, sim.gPH);
    if (sim.ut.deathRaised && dodSekund == 0) {
      dodSekund = CLng(sim.gSimTid);
      ++dodsfall;
    }
  };
  std::string fel;
  for (int t = 0; t < 4 * 3600 && !d.Dead() && fel.empty(); t += 10) {
    d.RunSeconds(10);
    fel = UtanforGranser(s);
  }
  EXPECT_EQ(fel, "");
  EXPECT_GT(sao2Syre, 97.0f);
  // Still too weak to breathe: the ratio comes back before the twitch does.
  EXPECT_LT(s.gMuskelstyrka * s.gTOFKvot, 0.1f);
  EXPECT_LT(minSaO2, 50.0f);
  EXPECT_LT(minPH, 6.8f);
  ASSERT_TRUE(d.Dead()) << "still alive after four hours of apnoea";
  EXPECT_EQ(dodsfall, 1);
  EXPECT_EQ(d.RunSeconds(60), 0);  // every timer is stopped
  std::printf("apnoea on oxygen: death at %d s after the relaxant\n", dodSekund - 210);
}

// Preoxygenation from air: the monitor's end-tidal O2 is lung gas, so it reaches 90 % when
// the breaths have washed the lung's nitrogen out (about a minute at a normal minute volume),
// not within the few seconds in which the inspired nitrogen is gone.
TEST(KliniskKorning, EndTidalOxygenFollowsTheLungDuringPreoxygenation) {
  struct System { const char* namn; int16_t flik; };
  for (const System& sys : {System{"non-rebreathing", kFlikIckeAterandning}, System{"circle", kFlikCirkel}}) {
    SCOPED_TRACE(sys.namn);
    Simulation s;
    ValjFall(s, kFriskVuxen);
    Driver d(s, testing::MedApparat(31u));
    d.RunSeconds(120);  // settled on air
    ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";
    EXPECT_LT(s.gExpO2, 18.0f);
    GeSyrgas(s, sys.flik, 10.0f);
    s.gAterandning = 1.0f;
    const float start = s.gSimTid;
    float etO2Vid90 = -1.0f, lungaVid90 = -1.0f;
    float storstaSkillnad = 0.0f;
    d.afterRefresh = [&](Simulation& sim) {
      const float t = sim.gSimTid - start;
      if (etO2Vid90 < 0.0f && sim.gExpO2 >= 90.0f) etO2Vid90 = t;
      if (lungaVid90 < 0.0f && sim.gAlveolarPO2 >= 90.0f) lungaVid90 = t;
      storstaSkillnad = std::max(storstaSkillnad, std::fabs(sim.gExpO2 - sim.gAlveolarPO2));
    };
    d.RunSeconds(300);
    std::printf("%s: end-tidal O2 90 %% at %.0f s (lung %.0f s), %.1f %% after 5 min (lung %.1f %%, CO2 %.1f %%), "
                "largest gap to the lung %.1f %%\n",
                sys.namn, etO2Vid90, lungaVid90, s.gExpO2, s.gAlveolarPO2, s.gEtCO2, storstaSkillnad);
    ASSERT_GT(lungaVid90, 0.0f);
    ASSERT_GT(etO2Vid90, 0.0f);
    EXPECT_GE(lungaVid90, 40.0f);  // a minute or so of breaths, never seconds
    EXPECT_NEAR(etO2Vid90, lungaVid90, 5.0f);
    // Washed out, the lung holds oxygen beside its CO2 and nothing else.
    EXPECT_NEAR(s.gExpO2 + s.gEtCO2, 100.0f, 1.0f);
    EXPECT_LT(storstaSkillnad, 8.0f);
  }
}

// The Bain system rebreathes expired gas, and expired gas is the lung's: so the inspired O2
// follows the lung's O2 up during preoxygenation instead of starting near the fresh gas's. This
// is intended (it is what a Mapleson D at a modest flow does): at 5 l/min the lung reaches 90 %
// O2 after about three minutes, where a non-rebreathing system at the same flow takes a little
// over one. Median over random bases spread through all 32 bits.
TEST(KliniskKorning, BainRebreathesTheLungsGasSoPreoxygenationTakesLongerAsIntended) {
  struct System { const char* namn; int16_t flik; };
  const uint32_t baser[] = {31u, 0x3A7F00C1u, 0x80000001u, 0xC5E2D419u, 0xFFFFFFF3u};
  auto median = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  float tider[2] = {};
  int k = 0;
  for (const System& sys : {System{"Bain", kFlikBain}, System{"non-rebreathing", kFlikIckeAterandning}}) {
    SCOPED_TRACE(sys.namn);
    std::vector<float> vid90, inspVid60, fyllnadVid60;
    for (uint32_t bas : baser) {
      Simulation s;
      ValjFall(s, kFriskVuxen);
      Driver d(s, testing::MedApparat(bas));
      d.RunSeconds(120);  // settled on air
      ASSERT_EQ(SaknadModell(s), "");
      GeSyrgas(s, sys.flik, 5.0f);
      const float start = s.gSimTid;
      float t90 = -1.0f;
      bool tagen = false;
      d.afterRefresh = [&](Simulation& sim) {
        const float t = sim.gSimTid - start;
        if (t90 < 0.0f && sim.gAlveolarPO2 >= 90.0f) t90 = t;
        if (!tagen && t >= 60.0f) {
          tagen = true;
          inspVid60.push_back(sim.gInspO2);
          fyllnadVid60.push_back(sim.gAlveolarPO2);
        }
      };
      d.RunSeconds(420);
      ASSERT_GT(t90, 0.0f) << "base " << bas;
      vid90.push_back(t90);
    }
    tider[k++] = median(vid90);
    std::printf("%s at 5 l/min: lung 90 %% O2 at %.0f s (median), inspired O2 %.1f %% at 60 s (lung %.1f %%)\n",
                sys.namn, median(vid90), median(inspVid60), median(fyllnadVid60));
    if (sys.flik == kFlikBain) {
      // The rebreathed share carries the lung's O2: the inspired O2 lies well below the fresh gas.
      EXPECT_LT(median(inspVid60), 90.0f);
      EXPECT_GT(median(inspVid60), median(fyllnadVid60));
    } else {
      EXPECT_GT(median(inspVid60), 95.0f);
    }
  }
  EXPECT_GT(tider[0], 140.0f) << "Bain";
  EXPECT_LT(tider[0], 230.0f) << "Bain";
  EXPECT_LT(tider[1], 0.7f * tider[0]) << "the non-rebreathing system is the faster";
}

TEST(KliniskKorning, BleedingWithoutFluidsStaysWithinBounds) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  s.gBlodningsFaktor = 5.0f;
  Driver d(s, testing::MedApparat(5u));
  d.RunSeconds(60);
  ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";
  const float map = s.MAP, volym = s.gBlodvolym;
  Starta(s);
  const std::string fel = KorOchGranska(d, s, 3 * 3600);
  ASSERT_GT(s.gBlodforlust, 0.0f) << "the fluid and bleeding model does not move";
  EXPECT_EQ(fel, "");
  EXPECT_LT(s.gBlodvolym, volym);
  EXPECT_TRUE(d.Dead() || s.MAP < map) << "MAP " << s.MAP << " from " << map;
}

TEST(KliniskKorning, HeartLungMachineRunsItsReservoirEmpty) {
  Simulation s;
  ValjFall(s, 18);  // aortic valve replacement
  Driver d(s, testing::MedApparat(18u));
  d.RunSeconds(60);
  ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";
  // The machine's window loaded, heparin given, the cannulas in; the pump runs while the
  // venous line stays clamped, so nothing comes back to the reservoir.
  s.gECCOppen = -1;
  s.ECCReservoarNiva = 780.0f;
  s.gECCReservoarEVF = 0.0f;
  s.gHeparin = -1;
  s.gKanylerad = -1;
  s.gECCFlode = 4.0f;
  s.gECCVenosOppning = 100.0f;
  d.RunSeconds(10);
  ASSERT_FALSE(s.ECCReservoarNiva == 780.0f && s.gECCFlode > 0.0f) << "the heart-lung machine reservoir model does not move";
  const bool tomt = d.RunUntil([](const Simulation& sim) { return sim.gECCFlode == 0.0f; }, 1800);
  EXPECT_TRUE(tomt);
  EXPECT_GE(s.ECCReservoarNiva, 1300.0f);
  EXPECT_EQ(KorOchGranska(d, s, 1800), "");
}

// Case 15 on sevoflurane 2 % in oxygen and air half and half at `flode` l/min on breathing
// system `flik`, set on the machine as the trainee sets it, the surgeon starting at 5 min:
// ventilated 12 x 580 ml, or breathing on her own. The arterial CO2 after 30 min.
double PaCO2Efter30Min(int16_t flik, double flode, bool ventilerad, uint32_t bas) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  Driver d(s, testing::MedApparat(bas));
  d.Start();
  Anestesiapparat m(s);
  m.SattFlik(flik);
  m.SattGasVal(kGasValO2Luft);
  testing::VridFloden(m, s, std::round(flode * 5.0) / 10.0, std::round(flode * 5.0) / 10.0);
  testing::StallVaporisator(m, 3, 10);
  if (ventilerad) testing::KontrolleradVentilation(s, 12.0f, 0.58f);
  d.RunSeconds(300);
  Starta(s);
  d.RunSeconds(1500);
  return s.ArteriellpCO2;
}

// A Bain (Mapleson D) under controlled ventilation: the passive expiration is soon over, and
// the fresh gas that fills the limb from the patient's end in the pause after it is what the
// next breath draws first. So once the minute volume exceeds the fresh gas, the fresh gas sets
// the CO2: 70-80 ml/kg/min keeps a ventilated adult about normocapnic, 100 ml/kg/min mildly
// hypocapnic (Bain and Spoerel). Case 15 (69 kg) at 12 x 580 ml (100 ml/kg/min) against the
// circle at the same flow. (The limb's fresh gas mixed into the exhaled gas instead left 44 %
// of the breath rebreathed at 5 l/min: 10.8 kPa against the circle's 5.9.)
TEST(KliniskKorning, BainUnderControlledVentilationKeepsTheCarbonDioxideNearTheCircles) {
  struct Fall {
    double flode;   // l/min
    double hogst;   // kPa at most above the circle
  };
  for (const Fall& f : {Fall{5.0, 1.0}, Fall{7.0, 0.5}}) {
    SCOPED_TRACE(f.flode);
    std::vector<double> bain, cirkel;
    for (uint32_t bas : testing::kFemBaser) {
      bain.push_back(PaCO2Efter30Min(kFlikBain, f.flode, true, bas));
      cirkel.push_back(PaCO2Efter30Min(kFlikCirkel, f.flode, true, bas));
    }
    const double b = testing::Median(bain), c = testing::Median(cirkel);
    std::printf("ventilated at %.0f l/min: PaCO2 %.2f kPa on the Bain, %.2f on the circle\n", f.flode, b, c);
    EXPECT_LE(b, c + f.hogst);
    EXPECT_GT(b, c - 0.5);  // the Bain has no absorber: it never does better than the circle by much
  }
}

// Breathing on her own the patient exhales through most of the expiration, into the fresh gas
// that flows meanwhile, so the Bain needs about twice her minute volume: at 200 ml/kg/min she
// is near her own CO2 on the circle, and it rises as the flow falls to 85 ml/kg/min.
TEST(KliniskKorning, BainBreathingSpontaneouslyNeedsAHighFlow) {
  std::vector<double> forra;
  for (double mlPerKg : {200.0, 150.0, 100.0, 85.0}) {
    SCOPED_TRACE(mlPerKg);
    std::vector<double> v;
    for (uint32_t bas : testing::kFemBaser) v.push_back(PaCO2Efter30Min(kFlikBain, mlPerKg * 69.0 / 1000.0, false, bas));
    const double p = testing::Median(v);
    std::printf("breathing spontaneously at %.0f ml/kg/min: PaCO2 %.2f kPa on the Bain\n", mlPerKg, p);
    EXPECT_GT(p, 6.5);
    EXPECT_LT(p, 8.5);
    if (!forra.empty()) {
      EXPECT_GT(p, forra.back());
    }
    forra.push_back(p);
  }
}

// Intubated, on the circle system, volume-controlled at 12 breaths of 0.6 l a minute.
void CirkelMedVentilator(Simulation& s) {
  s.RESPFlik = kFlikCirkel;
  s.gAterandning = 1.0f;  // as the machine sets it on choosing the tab
  testing::KontrolleradVentilation(s, 12.0f, 0.6f);
}

// The circle system at its extremes: minimal-flow anaesthesia (the reservoir fills with
// exhaled gas and CO2 slips through the absorber), then a very slow ventilator rate with the
// flowmeters wide open, where one breath exchanges more than the whole reservoir.
TEST(KliniskKorning, CircleSystemAtLowFlowAndAtSlowRateStaysBounded) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  Driver d(s, testing::MedApparat(22u));
  d.Start();
  CirkelMedVentilator(s);
  s.RESPGasVal = kGasValO2Luft;
  s.FlodeO2 = 0.5f;
  s.FlodeBlandgas = 0.0f;
  s.gFarskgasflode = 0.5f;
  s.gVaporIsofluran = 1.5f;
  d.RunSeconds(60);
  ASSERT_EQ(SaknadModell(s), "") << "a sub-model does not move";
  EXPECT_EQ(KorOchGranska(d, s, 2 * 3600), "");
  EXPECT_GT(s.gAterandning, 0.5f);
  EXPECT_GT(s.gInspCO2, 0.0f);
  EXPECT_GT(s.gSystemGas[2], 0.0f);

  s.gInstFrekvens = 1.0f;
  s.FlodeO2 = 10.0f;
  s.FlodeBlandgas = 10.0f;
  s.gFarskgasflode = 20.0f;
  float minSys = 100.0f, maxSys = 0.0f;
  d.afterBreathTick = [&](Simulation& sim) {
    minSys = std::min(minSys, sim.gSystemGas[2]);
    maxSys = std::max(maxSys, sim.gSystemGas[2]);
  };
  EXPECT_EQ(KorOchGranska(d, s, 3600), "");
  EXPECT_GE(minSys, 0.0f);
  EXPECT_LE(maxSys, 1.5f + 1e-3f);  // never above what the vaporiser delivers
}

// Agent i at a fixed vaporiser setting (or 60 % nitrous oxide) through the circle system
// at a fresh-gas flow above the ventilation; the ratio alveolar / inspired over 30 minutes.
struct Upptag {
  float fa5 = 0, fa10 = 0, fa30 = 0;
  std::string saknas;
};

Upptag Inhalation(int medel) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  Driver d(s, testing::MedApparat(300u + static_cast<uint32_t>(medel)));
  d.Start();
  CirkelMedVentilator(s);
  s.RESPGasVal = medel == 5 ? kGasValO2N2O : kGasValO2Luft;
  s.FlodeO2 = medel == 5 ? 4.0f : 5.0f;
  s.FlodeBlandgas = medel == 5 ? 6.0f : 5.0f;
  s.gFarskgasflode = s.FlodeO2 + s.FlodeBlandgas;
  switch (medel) {  // about half a MAC of each
    case 1: s.gVaporHalotan = 0.4f; break;
    case 2: s.gVaporIsofluran = 0.6f; break;
    case 3: s.gVaporDesfluran = 3.0f; break;
    case 4: s.gVaporSevofluran = 1.0f; break;
    default: break;
  }
  Upptag u;
  auto kvot = [&] {
    const auto i = static_cast<std::size_t>(medel);
    return s.gInspGas[i] > 0.0f ? s.gGasAlveolar[i] / s.gInspGas[i] : 0.0f;
  };
  d.RunSeconds(300);
  u.saknas = SaknadModell(s);
  if (u.saknas.empty() && s.gInspGas[static_cast<std::size_t>(medel)] == 0.0f) u.saknas = "delivered-gas";
  u.fa5 = kvot();
  d.RunSeconds(300);
  u.fa10 = kvot();
  d.RunSeconds(1200);
  u.fa30 = kvot();
  EXPECT_EQ(UtanforGranser(s), "") << "agent " << medel;
  EXPECT_GT(s.gAterandning, -1e-6f);
  return u;
}

TEST(KliniskKorning, AgentsReachTheirInspiredLevelInTheOrderOfTheirSolubility) {
  const char* namn[] = {"", "halothane", "isoflurane", "desflurane", "sevoflurane", "nitrous oxide"};
  Upptag u[6];
  for (int i = 1; i <= 5; ++i) {
    u[i] = Inhalation(i);
    ASSERT_EQ(u[i].saknas, "") << namn[i];
  }
  std::printf("FA/FI          5 min    10 min   30 min\n");
  for (int i : {5, 3, 4, 2, 1})
    std::printf("%-13s  %7.5f  %7.5f  %7.5f\n", namn[i], u[i].fa5, u[i].fa10, u[i].fa30);
  for (auto fa : {&Upptag::fa5, &Upptag::fa10, &Upptag::fa30}) {
    // Nitrous oxide and desflurane fastest, then sevoflurane, isoflurane, halothane.
    EXPECT_GT(u[5].*fa, u[4].*fa);
    EXPECT_GT(u[3].*fa, u[4].*fa);
    EXPECT_GT(u[4].*fa, u[2].*fa);
    EXPECT_GT(u[2].*fa, u[1].*fa);
    for (int i = 1; i <= 5; ++i) EXPECT_LE(u[i].*fa, 1.0f + 1e-3f) << namn[i];
  }
  for (int i = 1; i <= 5; ++i) EXPECT_GT(u[i].fa30, u[i].fa5) << namn[i];
  // The clinical curves: the insoluble gases are near their inspired level within minutes,
  // halothane is about half way at five minutes and still well short of it after thirty.
  EXPECT_GT(u[5].fa5, 0.8f);
  EXPECT_GT(u[3].fa5, 0.75f);
  EXPECT_LT(u[2].fa5, 0.75f);
  EXPECT_GT(u[1].fa5, 0.3f);
  EXPECT_LT(u[1].fa5, 0.6f);
  EXPECT_LT(u[1].fa30, 0.8f);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Case 15 ventilated 12 x 600 ml, then switched to her own breathing just after a phase: the
// ventilator's peak or plateau must not stay in her airways (and so in her venous pressure)
// for as long as she breathes on her own. Checked after each phase, with and without PEEP,
// and with the relaxant still working (no breath of her own to end the phase).
TEST(KliniskKorning, SwitchingToSpontaneousBetweenPhasesLeavesOnlyThePEEPInTheAirways) {
  struct Fall {
    const char* nastaFas;  // the phase the breathing cycle performs next at the switch
    float peep;
    bool relaxerad;
  };
  const Fall fall[] = {
      {"PAUS", 0.0f, false}, {"UT", 0.0f, false}, {"IN", 0.0f, false},
      {"PAUS", 5.0f, false}, {"UT", 5.0f, true},
  };
  Simulation orord;  // never ventilated: her venous pressure breathing on her own
  ValjFall(orord, kFriskVuxen);
  Driver(orord, testing::MedApparat()).RunSeconds(150);
  for (const Fall& f : fall) {
    SCOPED_TRACE(std::string(f.nastaFas) + " PEEP " + std::to_string(f.peep) + (f.relaxerad ? " relaxed" : ""));
    Simulation s;
    ValjFall(s, kFriskVuxen);
    Driver d(s, testing::MedApparat());
    d.Start();
    testing::KontrolleradVentilation(s, 12.0f, 0.6f);
    s.gPEEP = f.peep;
    if (f.relaxerad) s.gLMCentral[kRokuronium] += 50.0f;
    bool bytt = false;
    d.afterBreathTick = [&](Simulation& x) {
      if (bytt || x.gSimTid < 60.0f || x.gAndningsFas != f.nastaFas) return;
      x.gKontrolleradVentilation = 0;  // the machine's Spontaneous ribbon
      bytt = true;
    };
    d.RunUntil([&](const Simulation&) { return bytt; }, 120);
    ASSERT_TRUE(bytt);
    d.afterBreathTick = nullptr;
    d.RunSeconds(90);
    EXPECT_FLOAT_EQ(s.gLuftvagsTryck, f.peep);
    EXPECT_NEAR(s.gMedelLuftvagsTryck, f.peep, 0.01);
    if (f.peep == 0.0f && !f.relaxerad) {
      EXPECT_NEAR(s.gCVP, orord.gCVP, 1.0);
    }
  }
}

// The second after the ventilator takes over from a patient breathing on his own (case 18 at
// 90 s, relaxed on the circle; a child too): until the model's next second gives the machine's
// first breath, every window that shows the breath shows a physical one. The peak pressure
// was his own breath's pull below PEEP, which against the PEEP just set read as a compliance
// of -9 to -1,700 ml/cmH2O on the monitor and the teaching window, and the breaths drawn in
// that second fell below PEEP.
TEST(KliniskKorning, TheSecondAfterTheVentilatorTakesOverShowsOnlyAPhysicalBreath) {
  auto fysisk = [](const std::string& compliance) {
    return compliance == "---" || (!compliance.empty() && std::stod(compliance) > 0.0);
  };
  struct Fall {
    int fall, peep;
    bool blasa;  // the bag pressed on an awake patient, or the Controlled ribbon on a relaxed one
  };
  std::vector<Fall> fall;
  for (int nr : {18, 1})
    for (int peep : {0, 5})
      for (bool blasa : {false, true}) fall.push_back({nr, peep, blasa});
  for (const Fall& f : fall) {
    for (uint32_t bas : testing::kFemBaser) {
      SCOPED_TRACE("case " + std::to_string(f.fall) + ", PEEP " + std::to_string(f.peep) + (f.blasa ? ", the bag" : "") +
                   ", base " + std::to_string(bas));
      Simulation s;
      ValjFall(s, f.fall);
      Driver d(s, testing::MedApparat(bas));
      d.Start();
      Anestesiapparat m(s);
      m.SattFlik(kFlikCirkel);
      m.SattGasVal(kGasValO2Luft);
      testing::VridFloden(m, s, 6.0, 0.0);
      s.gIntuberad = -1;
      if (!f.blasa) s.gLMCentral[kRokuronium] += 1.2f * s.gVikt * s.gStorleksFaktor;
      d.RunSeconds(90);
      m.SattSlider(RESPSlider::VRull1, 16);
      m.TappaFokus(RESPSlider::VRull1);
      m.SattSlider(RESPSlider::VRull2, static_cast<int>(std::lround(8.0 * s.gVikt)));
      m.TappaFokus(RESPSlider::VRull2);
      m.SattSlider(RESPSlider::VRull3, f.peep);
      m.TappaFokus(RESPSlider::VRull3);
      if (f.blasa)
        m.BlasaNed();
      else
        m.TryckKontrollerad();
      ASSERT_EQ(s.gKontrolleradVentilation, -1);
      const auto ritade = s.AndningsKurvorRitade;
      // Every 10 ms of the next three seconds (the refresh, the breathing timer's phases and
      // the model's seconds among them), as each window would paint it.
      for (int ms = 0; ms <= 3000; ms += 10) {
        if (ms > 0) d.RunRealMs(10);
        const std::string vid = " at " + std::to_string(ms) + " ms";
        ASSERT_TRUE(fysisk(MaxiMonitorUtmatning(s).compliance)) << MaxiMonitorUtmatning(s).compliance << vid;
        ASSERT_TRUE(fysisk(FysVentilationUtmatning(s).dynCompliance)) << FysVentilationUtmatning(s).dynCompliance << vid;
        ASSERT_GE(s.gToppTryck, s.gPEEP) << vid;
        ASSERT_GE(s.RESPGauge1, 0.0f) << vid;
        // The phases drawn since the switch are the picture's last ones.
        const auto nya = std::min<std::size_t>(s.AndningsBild.size(), static_cast<std::size_t>(s.AndningsKurvorRitade - ritade));
        for (std::size_t i = s.AndningsBild.size() - nya; i < s.AndningsBild.size(); ++i)
          for (const KurvPunkt& p : s.AndningsBild[i].tryck) ASSERT_GE(p.y, 200.0f + 2.0f * s.gPEEP - 1e-3f) << vid;
      }
      // The squeezed bag stops the breathing timer until it is let go.
      if (!f.blasa) {
        EXPECT_GT(s.AndningsKurvorRitade, ritade) << "no breath was drawn";
      }
    }
  }
}

// The breathing system's gas is part of the patient, not of the screen: the same session at a
// tenth of real time, at real time and at ten times real time holds the same gases and the
// same saturation after ten simulated minutes. Case 15, intubated and ventilated on the
// circle at a low flow (oxygen and air 0.5 l/min each) with sevoflurane 2 %, where the
// reservoir's slow exchange shows any extra or missing step of the gas model at once.
TEST(KliniskKorning, BreathingSystemGasesDoNotDependOnTheSpeed) {
  struct Gaser {
    float fiO2, etO2, systemO2, fiSevo, etSevo, sao2;
  };
  auto kor = [](float hastighet) {
    Simulation s;
    ValjFall(s, kFriskVuxen);
    Driver d(s, testing::MedApparat(0x7A3B0C55u));
    Anestesiapparat m(s);
    d.SetSpeed(hastighet);
    d.Start();
    m.SattFlik(kFlikCirkel);
    m.SattGasVal(kGasValO2Luft);
    testing::VridFloden(m, s, 0.5, 0.5);
    testing::StallVaporisator(m, 3, 10);
    testing::KontrolleradVentilation(s, 12.0f, 0.5f);
    EXPECT_FLOAT_EQ(s.gFarskgasflode, 1.0f);
    EXPECT_FLOAT_EQ(s.gVaporSevofluran, 2.0f);
    d.RunSeconds(600);
    EXPECT_EQ(UtanforGranser(s), "");
    return Gaser{s.gInspO2, s.gExpO2, s.gSystemO2, s.gInspGas[4], s.gGasAlveolar[4], s.SyrgasMattnad};
  };
  const float hastigheter[] = {1.0f, 0.1f, 10.0f};
  Gaser g[3];
  for (int i = 0; i < 3; ++i) {
    g[i] = kor(hastigheter[i]);
    std::printf("speed %4.1f: FiO2 %.1f %%, EtO2 %.1f %%, reservoir O2 %.1f %%, sevoflurane %.2f / %.2f %%, SaO2 %.1f %%\n",
                hastigheter[i], g[i].fiO2, g[i].etO2, g[i].systemO2, g[i].fiSevo, g[i].etSevo, g[i].sao2);
  }
  // The gas did advance: at 1 l/min the circle's reservoir holds the patient's expired gas
  // with the fresh gas (O2 and air half and half, about 60 % O2, sevoflurane 2 %), so the
  // inspired O2 lies well above air's and below the fresh gas's, and the inspired agent well
  // below the dial while the body takes it up. A gas model that never ran would leave the
  // first breath's air and the dial's 2 % in the tube.
  EXPECT_GT(g[0].fiO2, 25.0f);
  EXPECT_LT(g[0].fiO2, 58.0f);
  EXPECT_GT(g[0].fiSevo, 0.1f);
  EXPECT_LT(g[0].fiSevo, 1.8f);
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(hastigheter[i]);
    // The breaths fall a few milliseconds apart at each speed, so the end-tidal value may be
    // read at another point of a breath; nothing more may differ.
    EXPECT_NEAR(g[i].fiO2, g[0].fiO2, 0.5f);
    EXPECT_NEAR(g[i].etO2, g[0].etO2, 0.5f);
    EXPECT_NEAR(g[i].systemO2, g[0].systemO2, 0.5f);
    EXPECT_NEAR(g[i].fiSevo, g[0].fiSevo, 0.02f);
    EXPECT_NEAR(g[i].etSevo, g[0].etSevo, 0.02f);
    EXPECT_NEAR(g[i].sao2, g[0].sao2, 0.5f);
  }
}

}  // namespace
}  // namespace qv
