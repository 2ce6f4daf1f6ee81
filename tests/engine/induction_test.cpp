// A whole induction through the trainee's controls, run headless as the program's timers run
// it: the machine's window loaded, boluses given a portion a real second, the airway and the
// ventilator from their menu and controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "case_run.h"
#include "drugs/bolus.h"
#include "engine/driver.h"
#include "equipment/airway.h"
#include "equipment/anaesthetic_machine.h"

namespace qv {
namespace {

struct Induktion {
  Simulation& s;
  Driver d;
  Anestesiapparat m;
  LMInput bolus;
  float minstaSaO2 = 100.0f;

  // The test loads the machine itself, before the driver starts.
  explicit Induktion(Simulation& sim) : s(sim), d(sim, {.apparat = ApparatVal::RedanLaddad()}), m(sim), bolus(sim) {}
  void Sekunder(int n) {
    for (int i = 0; i < n; ++i) {
      d.RunRealMs(1000);
      minstaSaO2 = std::min(minstaSaO2, s.SyrgasMattnad);
    }
  }
  // A bolus of `mgPerKg` over `tid` seconds: one portion a real second, the record line half
  // a second after the last.
  void Ge(int16_t lm, double mgPerKg, int tid) {
    bolus.Oppna(*LMMenyPostFor(lm));
    bolus.SattDosText(Format(mgPerKg * s.gVikt, "0.0"));
    bolus.SattTidText(std::to_string(tid));
    bolus.StartaInjektion();
    ASSERT_TRUE(bolus.Injicerar());
    for (int i = 0; i < tid; ++i) {
      d.RunRealMs(1000);
      bolus.Timer2Tick();
    }
    d.RunRealMs(500);
    bolus.Timer1Tick();
    bolus.Stangd();
    ASSERT_FALSE(bolus.Injicerar());
  }
};

TEST(Induction, Case15AsleepRelaxedIntubatedVentilatedOnSevoflurane) {
  Simulation s;
  testing::ValjFall(s, 15);
  Induktion k(s);
  k.m.Load();
  k.d.Start();
  k.Sekunder(30);
  ASSERT_GT(s.SyrgasMattnad, 90.0f);
  EXPECT_GT(s.gMinutvolym, 3.0f) << "awake and breathing";

  // Oxygen by mask on the circle system.
  k.m.SattFlik(2);
  k.m.SattGasVal(kGasValO2Luft);
  for (int i = 0; i < 60; ++i) k.m.SpinnFlode(false, true);  // O2 6 l/min
  k.Sekunder(180);

  // Propofol 2 mg/kg: the patient falls asleep.
  k.Ge(2, 2.0, 20);
  k.Sekunder(40);
  EXPECT_GE(s.gAnestesiDjup, 0.5f) << "asleep after propofol";

  // Rocuronium 0.6 mg/kg: the block takes the breathing away.
  k.Ge(38, 0.6, 5);
  const bool relaxerad = k.d.RunUntil([](const Simulation& t) { return t.gTOFKvot < 0.1f; }, 180);
  EXPECT_TRUE(relaxerad) << "TOF " << s.gTOFKvot;
  EXPECT_LT(s.gMinutvolym, 1.0f) << "spontaneous breathing stops";

  // Intubation: the attempt may fail; the trainee tries again.
  for (int forsok = 0; forsok < 5 && s.gIntuberad == 0; ++forsok) {
    Intubation_Click(s);
    k.Sekunder(5);
  }
  ASSERT_EQ(s.gIntuberad, -1);

  // Controlled ventilation: 12 /min, 7 ml/kg, PEEP 5; sevoflurane 2 %; O2 2 + air 2 l/min.
  k.m.SattSlider(RESPSlider::VRull1, 12);
  k.m.SattSlider(RESPSlider::VRull2, static_cast<int>(7 * s.gVikt));
  k.m.SattSlider(RESPSlider::VRull3, 5);
  k.m.TryckKontrollerad();
  ASSERT_EQ(s.gKontrolleradVentilation, -1);
  k.m.SattAnestesigas(3);
  k.m.SattSlider(RESPSlider::Vrull5, 10);
  EXPECT_FLOAT_EQ(s.gVaporSevofluran, 2.0f);
  for (int i = 0; i < 40; ++i) k.m.SpinnFlode(false, false);
  for (int i = 0; i < 20; ++i) k.m.SpinnFlode(true, true);

  EXPECT_GT(k.minstaSaO2, 95.0f) << "preoxygenated: no desaturation while apnoeic";
  k.minstaSaO2 = 100.0f;
  for (int minut = 1; minut <= 30; ++minut) {
    k.Sekunder(60);
    if (minut % 5 == 0)
      std::printf("min %2d: SaO2 %.1f  EtCO2 %.2f  MV %.1f  depth %.2f  TOF %.2f  HR %.0f  SBP %.0f\n", minut,
                  s.SyrgasMattnad, s.gEtCO2, s.gMinutvolym, s.gAnestesiDjup, s.gTOFKvot, s.gPuls,
                  s.gSystolisktTryck);
  }
  EXPECT_GT(k.minstaSaO2, 95.0f);
  EXPECT_FALSE(k.d.Dead());
  EXPECT_GE(s.gAnestesiDjup, 0.5f);
  EXPECT_GT(s.gMinutvolym, 3.0f) << "ventilated";

  // The record tells the story in order.
  std::vector<std::string> rader;
  for (int i = 1; i <= s.gJournalAntal; ++i) rader.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
  auto plats = [&](const std::string& text) {
    return std::find_if(rader.begin(), rader.end(), [&](const std::string& r) { return r.starts_with(text); }) - rader.begin();
  };
  const std::string propofol = RTrim(s.gLMNamn[2]) + " " + Format(2.0 * s.gVikt, "##0.0#") + " mg i.v.";
  const std::vector<std::string> ordning = {"Anaesthetic machine is on.", "Fresh gas: Gas mixture O2/Air", propofol,
                                            "Successful intubation!", "Ventilation: Controlled",
                                            "Anaesthetic gas: Sevoflurane"};
  for (std::size_t i = 0; i < ordning.size(); ++i) {
    EXPECT_LT(plats(ordning[i]), static_cast<long>(rader.size())) << ordning[i];
    if (i > 0) {
      EXPECT_LT(plats(ordning[i - 1]), plats(ordning[i])) << ordning[i];
    }
  }
}

}  // namespace
}  // namespace qv
