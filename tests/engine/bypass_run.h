#pragma once
// A whole bypass in case 18 (aortic valve replacement) through the trainee's controls on the
// headless driver: heparin, the heart-lung machine run with its drainage near the pump flow,
// cardioplegia, the shock after the clamp comes off, the pump stopped when the surgeon asks,
// protamine after the cannulas are out. The bypass test checks it second by second; the
// golden run takes its digest each minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "bounds.h"
#include "case_run.h"
#include "drugs/special.h"
#include "engine/driver.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"
#include "engine/surgery.h"
#include "equipment/defib.h"
#include "equipment/ecc.h"
#include "logic/fake_dialogs.h"

namespace qv::testing {

struct Bypass {
  Simulation& s;
  Driver d;
  test::SkriptadeFragor f;  // answers Yes to every question
  ECCKontroll ecc;
  bool maskinIGang = false;  // the trainee keeps the pump at the drainage
  float balans = 0;          // reservoir volume + volume the patient got from the machine, ml
  bool balansSatt = false;
  float minstaVolym = 1e9f;
  std::string fel;
  int sekunder = 0;

  explicit Bypass(Simulation& sim) : s(sim), d(sim, MedApparat(3u)), ecc(sim) {}

  // The first value that is not finite or out of its range after a second.
  void Granska() {
    if (!fel.empty()) return;
    if (std::string v = UtanforGranser(s); !v.empty()) {
      fel = v + " at second " + std::to_string(CLng(s.gSimTid));
      return;
    }
    const float volym = ECCReservoarVolym(s.ECCReservoarNiva);
    minstaVolym = std::min(minstaVolym, volym);
    // With the suction at 0 and one load of the window, what the reservoir gains the
    // patient loses (the reservoir in the patient's own ml, the patient's volume in the
    // adult's); the balance holds while the level is inside the column (a full or empty
    // reservoir is clamped and stops the pump).
    if (s.gECCOppen == -1 && s.ECCReservoarNiva > 0.0f && s.ECCReservoarNiva < 1335.0f) {
      const float b = static_cast<float>(TillModell(s, volym)) + s.gECCVolymBalans[1];
      if (!balansSatt) {
        balans = b;
        balansSatt = true;
      } else if (std::abs(b - balans) > 2.0f) {
        fel = "reservoir balance " + std::to_string(b) + " against " + std::to_string(balans) + " at second " +
              std::to_string(CLng(s.gSimTid));
      }
    }
  }

  // The trainee's hand on the main pump: it follows the drainage, a little more when the
  // reservoir fills above its start and less when it runs low.
  void StyrPump() {
    if (!maskinIGang) return;
    const float volym = ECCReservoarVolym(s.ECCReservoarNiva);
    const float mal = std::clamp(s.gECCDranage + (volym - 1110.0f) / 400.0f, 0.5f, 6.0f);
    if (std::abs(s.gECCFlode - mal) < 0.3f) return;  // close enough: the hand stays off
    for (int i = 0; i < 5 && std::abs(s.gECCFlode - mal) > 0.05f; ++i) ecc.HuvudPump(s.gECCFlode < mal ? 0.1 : -0.1);
  }

  // Called after each second, once the trainee's hand has acted.
  std::function<void(const Simulation&)> efterSekund;

  void Sekund() {
    d.RunSeconds(1);
    ++sekunder;
    s.ut = {};  // the messages and sounds of the step are seen
    Granska();
    StyrPump();
    if (sekunder % 5 == 0 && s.gECCOppen == -1) ecc.Timer3();
    if (efterSekund) efterSekund(s);
  }

  template <class P>
  bool Vanta(P villkor, int max) {
    for (int i = 0; i < max && !d.Dead() && fel.empty(); ++i) {
      if (villkor()) return true;
      Sekund();
    }
    return villkor();
  }
};

// Case 18 chosen with the advanced monitoring: arterial and central lines, a urinary catheter.
inline void ValjFall18MedLinjer(Simulation& s) {
  ValjFall(s, 18);
  s.gGrundMonitorering = s.gGasanalysAnslutet = s.gKADInlagd = s.gArtKatInlagd = s.gCVKInlagd = -1;
  s.gMaxInfusion = 4200;
}

// The pump flow and the drainage while the aorta is clamped.
struct BypassUnderKlamp {
  float flode = 0, dranage = 0;
};

// The case chosen, the advanced monitoring in place, and the whole bypass run through until
// five minutes after protamine. Stops at the first failed step.
inline void KorBypass(Simulation& s, Bypass& b, BypassUnderKlamp& klamp) {

  b.d.Start();
  for (int i = 0; i < 60; ++i) b.Sekund();
  ASSERT_GT(s.CardiacOutput, 0.0f) << "the circulation model does not move";

  Starta(s);
  MenyHeparin_Click(s, b.f);
  ASSERT_EQ(s.gHeparin, -1);
  b.ecc.Ladda();

  ASSERT_TRUE(b.Vanta([&] { return s.gKanylerad == -1; }, 3600)) << "cannulation " << b.fel;
  for (int i = 0; i < 14; ++i) b.ecc.VenosKlamma(true);  // 70 % of the venous return to the machine
  for (int i = 0; i < 3; ++i) b.ecc.HuvudPump(1);
  b.ecc.GasReglage(25);
  b.ecc.GasReglageVilar();
  for (int i = 0; i < 10; ++i) b.ecc.Temperatur(false);  // cooled to 32 degrees
  b.maskinIGang = true;

  ASSERT_TRUE(b.Vanta([&] { return s.gAortaKlammad == -1; }, 1800)) << "cross-clamp " << b.fel;
  MenyKardioplegi_Click(s, b.f);
  EXPECT_GT(s.gKardioplegiTill, CLng(s.gSimTid));
  klamp = {s.gECCFlode, s.gECCDranage};

  ASSERT_TRUE(b.Vanta([&] { return CInt(s.gHandelseKod) == kKodAortaKlamAv; }, 1800)) << b.fel;
  for (int i = 0; i < 10; ++i) b.ecc.Temperatur(true);  // rewarming
  ASSERT_TRUE(b.Vanta([&] { return s.gAortaKlammad == 0; }, 1800)) << "clamp-off " << b.fel;
  EXPECT_EQ(s.Rytm, "VF");

  DEFKontroll def(s);
  def.SattEnergi(200);
  def.Ladda();
  for (int i = 0; i < 25; ++i) def.LaddningsSteg();
  s.slump.Script({0.1, 0.1, 0.9});  // converted, not thrown back into fibrillation
  def.Stot(nullptr);
  EXPECT_EQ(s.Rytm, "SR");
  def.Stang();

  // The surgeon asks to stop: the venous line is clamped, then the pump brought to 0.
  ASSERT_TRUE(b.Vanta([&] { return CInt(s.gHandelseKod) == kKodDekanylering; }, 1800)) << "stop " << b.fel;
  b.maskinIGang = false;
  for (int i = 0; i < 14; ++i) b.ecc.VenosKlamma(false);
  while (s.gECCFlode > 0.0f) b.ecc.HuvudPump(-1);
  EXPECT_EQ(s.gECCFlode, 0.0f);
  for (int i = 0; i < 10; ++i) b.Sekund();
  EXPECT_TRUE(b.ecc.BegarStang(b.f));

  ASSERT_TRUE(b.Vanta([&] { return s.gKanylerad == 0; }, 1800)) << "decannulation " << b.fel;
  MenyProtamin_Click(s, b.f);
  EXPECT_EQ(s.gHeparin, 0);
  for (int i = 0; i < 300; ++i) b.Sekund();

}

// A minute of the case, the surgery started, heparin given, the machine's window loaded, and
// the surgeon's cannulas in.
inline void TillKanylerna(Simulation& s, Bypass& b) {
  b.d.Start();
  for (int i = 0; i < 60; ++i) b.Sekund();
  Starta(s);
  MenyHeparin_Click(s, b.f);
  b.ecc.Ladda();
  ASSERT_TRUE(b.Vanta([&] { return s.gKanylerad == -1; }, 3600)) << "cannulation " << b.fel;
}

// Case 18 as a trainee runs it who does not shock the fibrillation the clamp leaves: the
// bypass as above to the clamp coming off, then, on "Stop ECC!", the pump raised far above
// the drainage until the reservoir runs empty and the machine stops it. Ends in the second
// the pump stopped, the heart fibrillating and the cannulas in.
inline void KorTillTomReservoarIFlimmer(Simulation& s, Bypass& b) {
  TillKanylerna(s, b);
  if (::testing::Test::HasFatalFailure()) return;
  for (int i = 0; i < 14; ++i) b.ecc.VenosKlamma(true);
  for (int i = 0; i < 3; ++i) b.ecc.HuvudPump(1);
  b.maskinIGang = true;
  ASSERT_TRUE(b.Vanta([&] { return s.gAortaKlammad == -1; }, 1800)) << "cross-clamp " << b.fel;
  MenyKardioplegi_Click(s, b.f);
  ASSERT_TRUE(b.Vanta([&] { return CInt(s.gHandelseKod) == kKodDekanylering; }, 3600)) << "stop " << b.fel;
  ASSERT_EQ(s.Rytm, "VF");
  b.maskinIGang = false;
  while (s.gECCFlode < 8.0f) b.ecc.HuvudPump(1);
  ASSERT_TRUE(b.Vanta([&] { return s.gECCFlode == 0.0f; }, 600)) << "the reservoir did not run empty";
  ASSERT_EQ(s.Rytm, "VF");
  ASSERT_EQ(s.gKanylerad, -1);
}

}  // namespace qv::testing
