// The ventilator as a trainee sets it and reads it: the peak of a volume-controlled breath,
// the volume of a pressure-controlled one and the compliance the monitor and the teaching
// window show, for the children and the adults, through the machine's own controls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "case_run.h"
#include "side_by_side.h"
#include "engine/breathing.h"
#include "engine/driver.h"
#include "engine/size_factor.h"
#include "equipment/anaesthetic_machine.h"
#include "views/logic/siffror.h"
#include "views/logic/teaching_fysiologi.h"

namespace qv {
namespace {

using testing::ValjFall;

// What the trainee reads once the ventilator has run a while at one setting.
struct Avlasning {
  float vikt = 0.0f;           // kg
  float peep = 0.0f;           // cmH2O
  float topp = 0.0f;           // the monitor's peak, cmH2O
  std::optional<double> compliance;  // the shown dynamic compliance, ml/cmH2O
  std::string monitorText, fysText;  // as the monitor and the teaching window print it
  double tidalMl = 0.0;        // the last second's tidal volume, ml
  std::vector<double> minutensVolymer;  // each second's tidal volume over the last minute, ml
  float paco2 = 0.0f;          // kPa
  float saO2 = 0.0f;           // %
};

struct Installning {
  int fall;
  bool tryck;     // pressure control: `varde` is the drive above PEEP, cmH2O; else ml/kg
  double varde;
  int peep;
  int sekunder = 300;
};

constexpr std::size_t kRokuronium = 38;

// Circle, oxygen 6 l/min, sevoflurane 2 % and rocuronium 1.2 mg/kg from the start; intubated,
// and the Controlled ribbon pressed each 10 s until the machine takes the breathing over (it
// leaves a patient who can still breathe on his own). The rate is 25 for the infant and the
// toddler, 12 for the rest.
Avlasning Ventilera(const Installning& in, uint32_t bas) {
  Simulation s;
  ValjFall(s, in.fall);
  Driver d(s, testing::MedApparat(bas));
  d.Start();
  Anestesiapparat m(s);
  m.SattFlik(kFlikCirkel);
  m.SattGasVal(kGasValO2Luft);
  testing::VridFloden(m, s, 6.0, 0.0);
  testing::StallVaporisator(m, 3, 10);
  s.gIntuberad = -1;
  s.gLMCentral[kRokuronium] += static_cast<float>(TillModell(s, 1.2 * s.gVikt));
  const int frekvens = in.fall == 13 || in.fall == 1 ? 25 : 12;
  m.SattSlider(RESPSlider::VRull1, frekvens);
  m.SattSlider(RESPSlider::VRull3, in.peep);
  if (in.tryck) {
    m.ValjPCV();
    m.SattSlider(RESPSlider::VRull2, static_cast<int>(std::lround(in.varde * 25.0)));
  } else {
    m.SattSlider(RESPSlider::VRull2, static_cast<int>(std::lround(in.varde * s.gVikt)));
  }
  for (RESPSlider r : {RESPSlider::VRull1, RESPSlider::VRull2, RESPSlider::VRull3}) m.TappaFokus(r);
  Avlasning a;
  for (int t = 0; t < in.sekunder && !d.Dead(); ++t) {
    if (s.gKontrolleradVentilation != -1 && t % 10 == 0) {
      m.TryckKontrollerad();
      // The ribbon chooses volume control; the pressure option goes back on as the trainee's.
      if (s.gKontrolleradVentilation == -1 && in.tryck) m.ValjPCV();
    }
    d.RunSeconds(1);
    if (t >= in.sekunder - 60) a.minutensVolymer.push_back(s.gTidalvolym * 1000.0);
  }
  EXPECT_EQ(s.gKontrolleradVentilation, -1) << "case " << in.fall << ": the machine never took over";
  a.vikt = s.gVikt;
  a.peep = s.gPEEP;
  a.topp = s.gToppTryck;
  a.compliance = DynamiskCompliance(s);
  a.monitorText = MaxiMonitorUtmatning(s).compliance;
  a.fysText = FysVentilationUtmatning(s).dynCompliance;
  a.tidalMl = s.gTidalvolym * 1000.0;
  a.paco2 = s.ArteriellpCO2;
  a.saO2 = s.SyrgasMattnad;
  return a;
}

std::string Namn(const Installning& in) {
  char b[96];
  std::snprintf(b, sizeof b, "case %d, %s %.0f, PEEP %d", in.fall, in.tryck ? "PC drive" : "VC ml/kg", in.varde,
                in.peep);
  return b;
}

bool Barn(int fall) { return fall == 1 || fall == 2 || fall == 13; }

// Both windows read the same compliance, and it is one a lung of this size can have.
void VisarCompliance(const Avlasning& a, const std::string& namn) {
  ASSERT_TRUE(a.compliance.has_value()) << namn << ": the compliance reads ---";
  EXPECT_EQ(a.fysText, a.monitorText + " ml/cmH2O") << namn;
  const double perKg = *a.compliance / a.vikt;
  EXPECT_GE(perKg, 0.25) << namn;
  EXPECT_LE(perKg, 2.0) << namn;
}

// Volume control: the peak is the PEEP plus what the breath needs, for the infant as for the
// adult, at every volume and PEEP a trainee sets; the children's lungs read about 1 ml/kg/cmH2O
// and the adults' 30-70 ml/cmH2O at 8 ml/kg and PEEP 5.
TEST(Ventilator, VolumeControlPeaksAboveThePEEPByWhatTheBreathNeeds) {
  for (int fall : {1, 2, 13, 3, 15, 18})
    for (double mlkg : {5.0, 8.0, 10.0})
      for (int peep : {0, 5, 10, 15}) {
        const Installning in{fall, false, mlkg, peep};
        const std::string namn = Namn(in);
        const Avlasning a = Ventilera(in, 1u);
        std::printf("%s: peak %.1f, compliance %s (%.2f ml/kg/cmH2O), PaCO2 %.2f, SaO2 %.1f\n", namn.c_str(), a.topp,
                    a.monitorText.c_str(), a.compliance ? *a.compliance / a.vikt : -1.0, a.paco2, a.saO2);
        EXPECT_GE(a.topp, a.peep + 1.0f) << namn;
        VisarCompliance(a, namn);
        if (mlkg == 8.0 && peep == 5 && a.compliance) {
          if (Barn(fall)) {
            EXPECT_GE(*a.compliance / a.vikt, 0.6) << namn;
            EXPECT_LE(*a.compliance / a.vikt, 1.6) << namn;
            EXPECT_GE(a.topp, 10.0f) << namn;
            EXPECT_LE(a.topp, 18.0f) << namn;
          } else if (fall != 3) {
            EXPECT_GE(*a.compliance, 30.0) << namn;
            EXPECT_LE(*a.compliance, 70.0) << namn;
          }
        }
      }
}

// Pressure control: the lung of the volume-controlled breath, in the same units, and one
// breath's volume: the same each second, a child's about 5-15 ml/kg at 15 cmH2O above PEEP.
TEST(Ventilator, PressureControlGivesOneBreathsVolumeFromTheSameLung) {
  for (int fall : {13, 1, 2, 3, 15, 18})
    for (double drivtryck : {10.0, 15.0, 20.0}) {
      const Installning in{fall, true, drivtryck, 5};
      const std::string namn = Namn(in);
      const Avlasning a = Ventilera(in, 1u);
      std::printf("%s: %.0f ml (%.1f ml/kg), compliance %s (%.2f ml/kg/cmH2O), PaCO2 %.2f, SaO2 %.1f\n", namn.c_str(),
                  a.tidalMl, a.tidalMl / a.vikt, a.monitorText.c_str(), a.compliance ? *a.compliance / a.vikt : -1.0,
                  a.paco2, a.saO2);
      VisarCompliance(a, namn);
      if (drivtryck == 15.0 && a.compliance) {
        if (Barn(fall)) {
          EXPECT_GE(a.tidalMl / a.vikt, 5.0) << namn;
          EXPECT_LE(a.tidalMl / a.vikt, 15.0) << namn;
        } else if (fall != 3) {
          EXPECT_GE(*a.compliance, 30.0) << namn;
          EXPECT_LE(*a.compliance, 70.0) << namn;
        }
      }
    }
}

// The monitor prints each second's volume: at a steady pressure-controlled setting every
// patient gets the same breath each second (it swung between two values once the breath
// passed about 13 ml/kg, or at once in a child).
TEST(Ventilator, PressureControlledBreathIsSteadyEverySecond) {
  for (int fall = 1; fall <= 20; ++fall)
    for (double drivtryck : {10.0, 15.0, 20.0, 25.0}) {
      const Installning in{fall, true, drivtryck, 5};
      const Avlasning a = Ventilera(in, 1u);
      ASSERT_EQ(a.minutensVolymer.size(), 60u) << Namn(in);
      const double median = testing::Median(a.minutensVolymer);
      for (std::size_t i = 0; i < a.minutensVolymer.size(); ++i)
        ASSERT_NEAR(a.minutensVolymer[i], median, 0.05 * median) << Namn(in) << ", second " << i;
    }
}

}  // namespace
}  // namespace qv
