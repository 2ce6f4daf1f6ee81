// The physiology window's read-outs from a fixture state: each tab's texts, its colours and its
// chart positions, the normal values, the dissociation curves and the special values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/simulation.h"
#include "views/logic/teaching_fysiologi.h"

namespace qv {
namespace {

// An adult (size factor 1) at rest, anaesthetised and ventilated.
Simulation Fixture() {
  // Values are chosen so each text shows its rounding, e.g. PAMP 15.4 shows as 15 and PAOP 9.6 as
  // 10.
  Simulation s;
  s.gStorleksFaktor = 1;
  s.gKroppsyta = 1.8f;
  s.gPAMP = 15.4f;
  s.gPCWP = 9.6f;
  s.gPVR = 2;
  s.SVR = 15;
  s.CardiacOutput = 5.4f;
  s.gECCFlode = 0;
  s.gPuls = 72.4f;
  s.Rytm = "SR";
  s.gSlagvolym = 0.075f;
  s.gMedelartartryck = 86.5f;
  s.gCVP = 6.4f;
  s.gBlodvolymAndring = 0;
  s.gEVF = 0.384f;
  s.gVKArbete = 1234.4f;
  s.gHKArbete = 234.6f;
  s.gVKSyrgasTillgang = 2.346f;
  s.gHKSyrgasTillgang = 0.5f;
  s.gVKSyrgasBehov = 12.34f;
  s.gHKSyrgasBehov = 3.05f;
  s.gVKArbetsKvot = 1;
  s.gHKArbetsKvot = 0.95f;
  s.gVKSyrgasKvot = 0.94f;
  s.gHKSyrgasKvot = 0.5f;
  s.gMyokardFaktor = 0.4465f;
  s.gVKMaxArbete = 1600;
  s.gHKMaxArbete = 400;
  s.gAndningsfrekvens = 12;
  s.gTidalvolym = 0.5f;
  s.gMinutvolym = 6;
  s.gAlveolarVentilation = 4.2f;
  s.SyrgasMattnad = 98.6f;
  s.gShunt = 0.054f;
  s.gEtCO2 = 5;
  s.ArteriellpCO2 = 5.44f;
  s.gPEEP = 5;
  s.gAutoPEEP = 1.25f;
  s.gAterandning = 0.123f;
  s.gInspFraktion = 0.33f;
  s.gTryckkontroll = 0;
  s.gKontrolleradVentilation = -1;
  s.gToppTryck = 20;
  s.gDO2 = 1000.4f;
  s.gVCO2 = 200.5f;
  s.gVO2 = 250;
  s.gRQ = 0.8f;
  s.gSvO2 = 75;
  s.Sympaticus = 3.5f;
  s.gVagusDivisor = 2.8f;
  s.gAnestesiDjup = 1.234f;
  s.KirTrauma = 5.5f;
  s.gSVRMin = 10;
  s.gSVRMax = 20;
  s.gTimdiures = 60.4f;
  s.gDiuresTotal = 1234.4f;
  s.gKreatinin = 80.4f;
  return s;
}

using Andring = std::function<void(Simulation&)>;
// The change for cases that read the fixture unaltered.
void Ingen(Simulation&) {}

// ---------------------------------------------------------------------------------------------

TEST(FysCirkulation, TextsByStateAndUnit) {
  struct Fall {
    const char* namn;
    Andring andra;
    bool mmHg;
    // Pointer to the member of the texts this case checks; the loop reads it with `.*`.
    std::string FysCirkulationTexter::*box;
    std::string text;
  };
  using T = FysCirkulationTexter;
  // Traces: PVR 2 × 80 = 160 dyne and SVR 15 × 80 = 1200; size factor 2 doubles SVR to 30 and
  // halves output to 2.7; index 5.4 / 1.8 = 3.0; pump flow 2 + output 0.5 = 2.5; stroke volume
  // 0.075 l is 75 ml; blood-volume change 250 ml is +0.25 liter.
  const Fall fall[] = {
      {"PAMP", Ingen, false, &T::pamp, "15 mmHg"},
      {"PAOP", Ingen, false, &T::paop, "10 mmHg"},
      {"PVR in dyne", Ingen, false, &T::pvr, "160 dyne*s/cm^5"},
      {"PVR in mmHg*min/l", Ingen, true, &T::pvr, "2.0 mmHg*min/l"},
      {"SVR in dyne", Ingen, false, &T::svr, "1200 dyne*s/cm^5"},
      {"SVR in mmHg*min/l", Ingen, true, &T::svr, "15 mmHg*min/l"},
      {"resistances scale up with the size factor", [](Simulation& s) { s.gStorleksFaktor = 2; }, true,
       &T::svr, "30 mmHg*min/l"},
      {"cardiac output", Ingen, false, &T::co, "5.4 l/min"},
      {"cardiac output of a child", [](Simulation& s) { s.gStorleksFaktor = 2; }, false, &T::co, "2.7 l/min"},
      {"cardiac index", Ingen, false, &T::ci, "3.0"},
      {"no index without a body surface", [](Simulation& s) { s.gKroppsyta = 0; }, false, &T::ci, "---"},
      {"heart-lung machine flow adds to the output",
       [](Simulation& s) { s.gECCFlode = 2; s.CardiacOutput = 0.5f; }, false, &T::co, "2.5 l/min"},
      {"heart rate", Ingen, false, &T::puls, "72/min"},
      {"rate in atrial fibrillation", [](Simulation& s) { s.Rytm = "FF"; s.gPuls = 131; }, false, &T::puls, "131/min"},
      {"rate in ventricular tachycardia", [](Simulation& s) { s.Rytm = "VT"; s.gPuls = 180; }, false, &T::puls, "180/min"},
      {"no rate in fibrillation", [](Simulation& s) { s.Rytm = "VF"; s.gPuls = 200; }, false, &T::puls, "---"},
      {"asystole", [](Simulation& s) { s.Rytm = "Asystoli"; s.gPuls = 40; }, false, &T::puls, "0/min"},
      {"stroke volume", Ingen, false, &T::slagvolym, "75 ml"},
      {"MAP", Ingen, false, &T::map, "87 mmHg"},
      {"CVP", Ingen, false, &T::cvp, "6 mmHg"},
      {"no blood-volume change", Ingen, false, &T::blodvolymAndring, "0.00 liter"},
      {"gain", [](Simulation& s) { s.gBlodvolymAndring = 250; }, false, &T::blodvolymAndring, "+0.25 liter"},
      {"loss", [](Simulation& s) { s.gBlodvolymAndring = -250; }, false, &T::blodvolymAndring, "-0.25 liter"},
      {"haematocrit", Ingen, false, &T::evf, "38 %"},
  };
  for (const Fall& f : fall) {
    // A fresh fixture per case keeps one case's change out of the next.
    Simulation s = Fixture();
    f.andra(s);
    EXPECT_EQ(FysCirkulationUtmatning(s, f.mmHg).*f.box, f.text) << f.namn;
  }
}

TEST(FysCirkulation, EqualsSignsHideWhileThePumpRuns) {
  Simulation s = Fixture();
  // The equals signs turn off with pump flow and come back when it stops.
  EXPECT_TRUE(FysCirkulationUtmatning(s, false).likhetSynlig);
  s.gECCFlode = 2;
  EXPECT_FALSE(FysCirkulationUtmatning(s, false).likhetSynlig);
  s.gECCFlode = 0;
  EXPECT_TRUE(FysCirkulationUtmatning(s, false).likhetSynlig);
}

TEST(FysCirkulation, DecimalSeparatorOfTheLocale) {
  const Simulation s = Fixture();
  // The third argument sets the decimal separator of every decimal text.
  EXPECT_EQ(FysCirkulationUtmatning(s, false, ',').co, "5,4 l/min");
}

// ---------------------------------------------------------------------------------------------

TEST(FysHjarta, TextsAndLamps) {
  Simulation s = Fixture();
  // Size factor 2 halves the work and oxygen values: 1234.4 → 617, 234.6 → 117, 2.346 → 1.17,
  // 12.34 → 6.2, max 1600 → 800; the ratios and the pump factor are not scaled.
  s.gStorleksFaktor = 2;
  const FysHjartaTexter t = FysHjartaUtmatning(s);
  EXPECT_EQ(t.lvsw, "617 mmHg*ml");
  EXPECT_EQ(t.rvsw, "117 mmHg*ml");
  EXPECT_EQ(t.lvDO2, "1.17 units");
  EXPECT_EQ(t.rvDO2, "0.25 units");
  EXPECT_EQ(t.lvVO2, "6.2 units");
  EXPECT_EQ(t.rvVO2, "1.5 units");
  EXPECT_EQ(t.lvArbetsKvot, "1.00");
  EXPECT_EQ(t.rvArbetsKvot, "0.95");
  EXPECT_EQ(t.lvSyrgasKvot, "0.94");
  EXPECT_EQ(t.rvSyrgasKvot, "0.50");
  EXPECT_EQ(t.pumpFaktor, "0.45");
  EXPECT_EQ(t.lvswMax, "800 mmHg*ml");
  EXPECT_EQ(t.rvswMax, "200 mmHg*ml");
  // A factor of exactly 0.95 still counts as enough; below it the row lights orange.
  EXPECT_EQ(t.lampor[0], kLampaGron);
  EXPECT_EQ(t.lampor[1], kLampaGron);
  // The four lamps follow LV work, RV work, LV oxygen and RV oxygen ratios in that order: 1.00 and
  // 0.95 green, 0.94 and 0.50 orange.
  EXPECT_EQ(t.lampor[2], kLampaOrange);
  EXPECT_EQ(t.lampor[3], kLampaOrange);
}

// ---------------------------------------------------------------------------------------------

TEST(FysVentilation, TextsByMode) {
  struct Fall {
    const char* namn;
    Andring andra;
    std::string FysVentilationTexter::*box;
    std::string text;
  };
  using T = FysVentilationTexter;
  // Traces: tidal 0.5 l is 500 ml; dead space 6 − 4.2 = 1.8 and halves to 0.9 for a child; total
  // PEEP 5 + 1.25 = 6.25 → 6.3; peak flow 0.5 × 12 / 0.33 ≈ 18.2; compliance 500 / (20 − 5) ≈ 33.
  const Fall fall[] = {
      {"rate", Ingen, &T::frekvens, "12 /min"},
      {"tidal volume", Ingen, &T::tidalvolym, "500 ml"},
      {"minute volume", Ingen, &T::minutvolym, "6.0 l/min"},
      {"alveolar ventilation", Ingen, &T::alveolarVentilation, "4.2 l/min"},
      {"dead space is the rest", Ingen, &T::dodrumsVentilation, "1.8 l/min"},
      {"dead space of a child", [](Simulation& s) { s.gStorleksFaktor = 2; s.gMinutvolym = 3; }, &T::dodrumsVentilation,
       "0.9 l/min"},
      {"SaO2", Ingen, &T::saO2, "99 %"},
      {"shunt", Ingen, &T::shunt, "5 %"},
      {"end-tidal CO2 in kPa", Ingen, &T::etCO2, "5.1 kPa"},
      {"arterial CO2 as stored", Ingen, &T::paCO2, "5.4 kPa"},
      {"PEEP", Ingen, &T::peep, "5.0 cmH20"},
      {"auto-PEEP", Ingen, &T::autoPeep, "1.3 cmH20"},
      {"total PEEP", Ingen, &T::totalPeep, "6.3 cmH20"},
      {"rebreathing", Ingen, &T::aterandning, "12.3 %"},
      {"peak flow in volume control", Ingen, &T::maxInspFlode, "18.2 l/min"},
      {"peak flow in pressure control", [](Simulation& s) { s.gTryckkontroll = -1; }, &T::maxInspFlode, "6.1 l/min"},
      {"no peak flow without inspiration", [](Simulation& s) { s.gInspFraktion = 0; }, &T::maxInspFlode, "---"},
      {"dynamic compliance", Ingen, &T::dynCompliance, "33 ml/cmH2O"},
      {"no compliance in spontaneous breathing", [](Simulation& s) { s.gKontrolleradVentilation = 0; },
       &T::dynCompliance, "---"},
      {"no compliance when the peak equals PEEP", [](Simulation& s) { s.gToppTryck = 5; }, &T::dynCompliance, "---"},
      // The breath the patient drew before the ventilator's first, or a ventilated breath
      // that stayed below PEEP: the model's peak under volume control scales PEEP with it.
      {"no compliance when the peak lies below PEEP", [](Simulation& s) { s.gToppTryck = 4.9f; }, &T::dynCompliance,
       "---"},
  };
  for (const Fall& f : fall) {
    Simulation s = Fixture();
    f.andra(s);
    EXPECT_EQ(FysVentilationUtmatning(s).*f.box, f.text) << f.namn;
  }
}

// ---------------------------------------------------------------------------------------------

TEST(FysMetabolism, WholeNumbersRoundHalvesToEvenAfterABlank) {
  struct Fall {
    float vo2;
    const char* text;
  };
  // 99.5 goes to the even 100 and 98.5 to the even 98; the leading blank holds the place a minus
  // sign takes, as the −3 case shows.
  for (const Fall f : {Fall{99.5f, " 100 ml/min"}, Fall{98.5f, " 98 ml/min"}, Fall{12.4f, " 12 ml/min"},
                       Fall{-3, "-3 ml/min"}, Fall{0, " 0 ml/min"}}) {
    Simulation s = Fixture();
    s.gVO2 = f.vo2;
    EXPECT_EQ(FysMetabolismUtmatning(s).vo2, f.text) << f.vo2;
  }
  // Size factor 2 halves DO2 1000.4 → 500 and VCO2 200.5 → 100; RQ is unscaled, and lactate reads
  // "0" for SvO2 75.
  Simulation s = Fixture();
  s.gStorleksFaktor = 2;
  const FysMetabolismTexter t = FysMetabolismUtmatning(s);
  EXPECT_EQ(t.do2, " 500 ml/min");
  EXPECT_EQ(t.vco2, " 100 ml/min");
  EXPECT_EQ(t.rq, "0.80");
  EXPECT_EQ(t.laktat, "0");
}

TEST(FysMetabolism, LactateScaleByMixedVenousSaturation) {
  // 50 is the first saturation that gives "+": 50.01 still gives "0". Likewise 20 gives "++++" and
  // 10 gives "+++++", so each limit belongs to the lower band.
  const std::pair<float, const char*> fall[] = {{75, "0"},  {50.01f, "0"}, {50, "+"},      {40, "++"},
                                                {30.5f, "++"}, {20, "++++"}, {10.5f, "++++"}, {10, "+++++"},
                                                {0, "+++++"}};
  for (const auto& [sv, text] : fall) EXPECT_EQ(LaktatSkala(sv), text) << sv;
}

// ---------------------------------------------------------------------------------------------

TEST(FysNervsystem, TonesAsPercentAndTheResistanceChart) {
  Simulation s = Fixture();
  // The tone, depth and resistance texts match the fixture's stored values, unscaled by size.
  s.gStorleksFaktor = 3;  // shown in adult units regardless
  const FysNervsystemTexter t = FysNervsystemUtmatning(s);
  EXPECT_EQ(t.sympaticus, "25 %");
  EXPECT_EQ(t.parasympaticus, "20 %");
  EXPECT_EQ(t.anestesiDjup, "1.23 MAC-EQ");
  EXPECT_EQ(t.kirTrauma, "50.0 %");
  EXPECT_EQ(t.svrMin, "10.0 PRU");
  EXPECT_EQ(t.svrMax, "20.0 PRU");
  EXPECT_EQ(t.svr, "15.0 PRU");
  EXPECT_EQ(t.pvr, "2.00 PRU");
  // 0 sits at 2000 twips from the top, 50 at the top edge.
  EXPECT_DOUBLE_EQ(t.diagram.svrY, 1400);
  EXPECT_DOUBLE_EQ(t.diagram.pvrY, 1920);
  EXPECT_DOUBLE_EQ(t.diagram.omradeTopp, 1200);
  EXPECT_DOUBLE_EQ(t.diagram.omradeHojd, 400);
  EXPECT_DOUBLE_EQ(NervResistansY(50), 0);
}

TEST(FysNervsystem, FloorAboveCeilingLeavesNoRange) {
  Simulation s = Fixture();
  s.gSVRMin = 25;
  s.gSVRMax = 20;
  // A floor above the ceiling gives height 0 rather than a negative height.
  EXPECT_EQ(FysNervsystemUtmatning(s).diagram.omradeHojd, 0);
}

// ---------------------------------------------------------------------------------------------

TEST(FysNjurar, TextsWithSignedBloodVolume) {
  struct Fall {
    float andring;
    const char* text;
  };
  // Positive changes carry a plus sign, zero carries none.
  for (const Fall f : {Fall{0, "0 ml"}, Fall{250, "+250 ml"}, Fall{-250, "-250 ml"}}) {
    Simulation s = Fixture();
    s.gBlodvolymAndring = f.andring;
    EXPECT_EQ(FysNjurarUtmatning(s).blodvolymAndring, f.text) << f.andring;
  }
  Simulation s = Fixture();
  // Size factor 2 halves diuresis, 60.4 → 30 and 1234.4 → 617, but not pressures. MAP 86.5 shows
  // as 87 here, so this text does not round halves to even.
  s.gStorleksFaktor = 2;
  const FysNjurarTexter t = FysNjurarUtmatning(s);
  EXPECT_EQ(t.timdiures, "30 ml/h");
  EXPECT_EQ(t.diuresTotal, "617 ml");
  EXPECT_EQ(t.map, "87 mmHg");
  EXPECT_EQ(t.cvp, "6 mmHg");
  EXPECT_EQ(t.kreatinin, "80 \u00B5M");
}

// ---------------------------------------------------------------------------------------------

TEST(Normalvarden, ThisPatientColumnFromTheCase) {
  Simulation s;
  s.gNormalPuls = 80;
  s.gNormalMAP = 90;
  s.gPulmResFaktor = 2;
  s.gStorleksFaktor = 2;
  const auto v = NormalvardenPatient(s);
  const std::array<std::string, 9> vantat = {"80", "122", "90", "16", "8", "10", "30", "4.0", "2.5"};
  EXPECT_EQ(v, vantat);
  // Rows 11 and 12 hold fixed texts that do not depend on the patient.
  EXPECT_STREQ(kNormalRader[12].fast, "0");
  EXPECT_STREQ(kNormalRader[11].fast, "7.40");
}

// ---------------------------------------------------------------------------------------------

TEST(O2Dissociation, CurvesOfTwoHundredPointsWithTheirHalfSaturation) {
  // Point i lies at i × 0.1 kPa, so 200 points end at 19.9; saturation starts at 0 and rises at
  // every step.
  for (int k = 1; k <= 4; ++k) {
    const auto c = O2DissKurva(k);
    ASSERT_EQ(c.size(), 200u) << k;
    EXPECT_NEAR(c.back().p, 19.9, 1e-9);
    EXPECT_EQ(c.front().s, 0);
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_GT(c[i].s, c[i - 1].s) << k;
  }
  // Normal haemoglobin is half saturated at the cube root of 55 (about 3.8 kPa), myoglobin at 0.5.
  const auto normal = O2DissKurva(1);
  // Points 38 and 39 are 3.8 and 3.9 kPa, bracketing the cube root of 55.
  EXPECT_LT(normal[38].s, 50);
  EXPECT_GT(normal[39].s, 50);
  // Point 5 is 0.5 kPa, myoglobin's half-saturation pressure.
  EXPECT_NEAR(O2DissKurva(4)[5].s, 50, 1e-9);
  // A right shift gives less saturation at the same pressure, a left shift more.
  EXPECT_LT(O2DissKurva(2)[40].s, normal[40].s);
  EXPECT_GT(O2DissKurva(3)[40].s, normal[40].s);
  EXPECT_TRUE(O2DissKurva(0).empty());
  EXPECT_EQ(O2DissFarg(4), (Rgb{128, 0, 0}));
}

TEST(O2Dissociation, ChartKeepsCurvesUntilErased) {
  // The chart records each drawing step: grid, the same curve twice, an ignored button and a
  // second grid make four entries.
  O2DissBild b;
  b.Rutnat();
  b.Kurva(1);
  b.Kurva(1);
  b.Kurva(9);   // no such button
  b.Rutnat();   // the tab chosen again: grid over the curves
  ASSERT_EQ(b.Poster().size(), 4u);
  EXPECT_EQ(b.Poster()[3].typ, O2DissBild::Typ::Rutnat);
  // Erasing keeps only a fresh grid.
  b.Radera();
  ASSERT_EQ(b.Poster().size(), 1u);
  EXPECT_EQ(b.Poster()[0].typ, O2DissBild::Typ::Rutnat);
}

// ---------------------------------------------------------------------------------------------

TEST(SpecialValues, OneToThreeDecimalsAndTheRhythm) {
  // Each special value gets its own precision: preload 0.8 one decimal, trauma 1.0234 three
  // (1.023), sympathetic 50 as 50.0. SVR 14.99951 rounds up to 15.0, and the rhythm string passes
  // through unchanged.
  Simulation s;
  s.PreloadFaktor = 0.8f;
  s.KirTrauma = 1.0234f;
  s.Sympaticus = 50;
  s.MAP = 0;
  s.BE = -2.5f;
  s.SVR = 14.99951f;
  s.Rytm = "Asystoli";
  const auto v = SpecialUtmatning(s);
  EXPECT_EQ(v[0], "0.8");
  EXPECT_EQ(v[1], "1.023");
  EXPECT_EQ(v[2], "50.0");
  EXPECT_EQ(v[3], "0.0");
  EXPECT_EQ(v[5], "-2.5");
  EXPECT_EQ(v[12], "15.0");
  EXPECT_EQ(v[13], "Asystoli");
  EXPECT_STREQ(kSpecialNamn[13], "Rytm$");
  EXPECT_STREQ(kSpecialNamn[3], "MAP ");
}

}  // namespace
}  // namespace qv
