// The bypass of case 18 (tests/engine/bypass_run.h): every second the values must stay
// finite, the reservoir inside its column, and while the machine's window stays loaded the
// blood it holds must be what the patient has lost to it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bypass_run.h"
#include "courses/courses.h"
#include "side_by_side.h"
#include "engine/clock.h"
#include "engine/ecc_flows.h"
#include "views/logic/hjartslag.h"
#include "views/logic/recording_canvas.h"

namespace qv {
namespace {

using testing::Bypass;

TEST(Bypass, Case18FromHeparinToProtamine) {
  Simulation s;
  testing::ValjFall18MedLinjer(s);
  Bypass b(s);
  testing::BypassUnderKlamp klamp;
  testing::KorBypass(s, b, klamp);
  ASSERT_FALSE(HasFatalFailure());
  const float flodeUnderKlamp = klamp.flode;
  const float dranageUnderKlamp = klamp.dranage;

  EXPECT_EQ(b.fel, "");
  EXPECT_FALSE(b.d.Dead());
  EXPECT_TRUE(b.balansSatt);
  EXPECT_GE(b.minstaVolym, 0.0f);
  EXPECT_EQ(s.gECCSug, 0.0f);
  EXPECT_NEAR(flodeUnderKlamp, dranageUnderKlamp, 1.0f) << "the pump follows the drainage";

  const std::vector<std::string> rader = testing::JournalTexter(s);
  auto finns = [&](const std::string& text) {
    return std::any_of(rader.begin(), rader.end(), [&](const std::string& r) { return r.starts_with(text); });
  };
  for (const char* text : {"Heparin is injected.", "ECC - Venous flow is 70%", "ECC-pumpflow is ",
                           "ECC - The blood temperature is set at 32.0", "Crystalloid cardioplegia is infused.",
                           "The heart has gone into ventricular fibrillation!",
                           "Rhythm before:Ventricular fibrillation.   Cardioversion:  200J.",
                           "ECC-pumpflow is 0.0 l/min.", "Protamine is given."})
    EXPECT_TRUE(finns(text)) << text;
  // The shock's one line is cut in the store; the record window's text holds it whole.
  EXPECT_NE(s.JournalText.find("Cardioversion:  200J. Rhythm after:Sinus rhythm"), std::string::npos);
  std::printf("bypass: %d s, reservoir at least %.0f ml, pump %.1f l/min against drainage %.1f on the clamp, "
              "end MAP %.0f HR %.0f %s\n",
              b.sekunder, b.minstaVolym, flodeUnderKlamp, dranageUnderKlamp, s.MAP, s.gPuls, s.Rytm.c_str());
}

// Case 18 left in the fibrillation the clamp leaves, the reservoir run empty on "Stop ECC!"
// (the state in which a surgeon once took the cannulas out, and in which the record said
// fibrillation while the monitor showed a flat line). The surgeon keeps the cannulas in and
// asks again every 60-120 s, noted in the record; every fibrillation beat is drawn as
// fibrillation on the monitor and the defibrillator's strip, never flat; the acidotic heart
// then stops, the traces go flat and the record says so.
TEST(Bypass, AFibrillatingHeartOnAnEmptiedPumpKeepsItsCannulasAndItsTraceMatchesTheRecord) {
  Simulation s;
  testing::ValjFall18MedLinjer(s);
  Bypass b(s);
  testing::KorTillTomReservoarIFlimmer(s, b);
  ASSERT_FALSE(HasFatalFailure());

  s.gMaxiMonitorOppen = s.gDEFOppen = -1;
  RecordingCanvas p2, p4, def{Skala{0, kDefBredd, 0, kDefHojd}};
  MonitorBilder bilder{&p2, &p4, &def};
  // The height the green strokes of one beat span: lead II on the standard picture, the strip.
  auto hojd = [](const RecordingCanvas& c, double y0, double y1) {
    double lo = 1e9, hi = -1e9;
    for (const auto& l : c.Linjer(farg::Gron)) {
      if (l.y1 < y0 || l.y1 > y1) continue;
      lo = std::min({lo, l.y1, l.y2});
      hi = std::max({hi, l.y1, l.y2});
    }
    return hi - lo;
  };
  int flimmerSlag = 0, plattaFlimmer = 0, asystoliSlag = 0, asystoliEjPlatt = 0, asystoliUtanRad = 0;
  const std::string vf = s.Text(762), asystoli = s.Text(764);
  auto sistaRytmRad = [&] {
    const std::vector<std::string> rader = testing::JournalTexter(s);
    for (auto it = rader.rbegin(); it != rader.rend(); ++it)
      if (*it == vf || *it == asystoli) return *it;
    return std::string();
  };
  b.d.onHeartbeat = [&](Simulation& x) {
    p2.Glom();
    def.Glom();
    KurvPaneler paneler;
    MaxiKurvUtmatning(x, bilder, paneler);
    if (x.Rytm == "VF" && paneler.slagTyp == "VF") {
      ++flimmerSlag;
      if (hojd(p2, 250, 350) < 2.0 || hojd(def, 0, 100) < 2.0) ++plattaFlimmer;
    }
    if (x.Rytm == "Asystoli") {
      ++asystoliSlag;
      if (hojd(p2, 250, 350) != 0.0 || hojd(def, 0, 100) != 0.0) ++asystoliEjPlatt;
      if (sistaRytmRad() != asystoli) ++asystoliUtanRad;
    }
  };
  for (int i = 0; i < 1800 && !b.d.Dead() && s.gKanylerad == -1; ++i) b.Sekund();

  EXPECT_EQ(s.gKanylerad, -1) << "the cannulas came out of a heart in " << s.Rytm;
  const std::vector<std::string> rader = testing::JournalTexter(s);
  const auto fragor = std::count(rader.begin(), rader.end(), RTrim(s.Text(2117)));
  EXPECT_GE(fragor, 2) << "the surgeon asks again every 60-120 s";
  EXPECT_EQ(std::count(rader.begin(), rader.end(), s.Text(2110)), 0);
  EXPECT_GT(flimmerSlag, 300);
  EXPECT_EQ(plattaFlimmer, 0) << "fibrillation drawn flat";
  EXPECT_GT(asystoliSlag, 0) << "the unperfused heart did not stop";
  EXPECT_EQ(asystoliEjPlatt, 0);
  EXPECT_EQ(asystoliUtanRad, 0) << "a flat line while the record's last rhythm is fibrillation";
  std::printf("fibrillating heart on the emptied pump: %d fibrillation beats, %d in asystole, %ld asks, "
              "end %s pH %.2f at %.0f s\n",
              flimmerSlag, asystoliSlag, static_cast<long>(fragor), s.Rytm.c_str(), s.gPH, s.gSimTid);
}

// The evaluation on the pump, judged on states of the bypass runs: on the clamped aorta the
// heart's own pressure and output are only their floor, and the body is perfused by the
// machine's pressure and flow. A clamped second with a shown mean pressure inside the bypass
// limits (30-100 mmHg) does not count as hypotension; with the pump stopped it counts as
// hypotension and low output.
TEST(Bypass, TheEvaluationJudgesThePressureThePumpGivesAndAStoppedPump) {
  Simulation s;
  testing::ValjFall18MedLinjer(s);
  Bypass b(s);
  auto tryckrader = [](const Simulation& x) { return x.gPoangRaknare[3] + x.gPoangRaknare[4]; };
  int32_t fore = 0;
  int perfunderade = 0, raknadeMot = 0, hjartatUnderGransen = 0;
  std::optional<Simulation> klammad;
  b.efterSekund = [&](const Simulation& x) {
    if (x.gAortaKlammad == -1 && x.gECCFlode > 0.0f && VisatMedeltryck(x) >= 40.0 && VisatMedeltryck(x) <= 100.0) {
      ++perfunderade;
      if (tryckrader(x) != fore) ++raknadeMot;
      if (x.MAP < 30.0f) ++hjartatUnderGransen;
      if (!klammad && perfunderade == 120) klammad = x;
    }
    fore = tryckrader(x);
  };
  testing::BypassUnderKlamp klamp;
  testing::KorBypass(s, b, klamp);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(klammad.has_value());
  EXPECT_GT(perfunderade, 300) << "the clamped aorta was perfused for the valve's ten minutes";
  EXPECT_EQ(hjartatUnderGransen, perfunderade) << "the heart's own pressure alone is below the limit";
  EXPECT_EQ(raknadeMot, 0) << "perfused clamped seconds counted against the pressure";

  // The same clamped second, the pump brought to a stop by the trainee's hand before it.
  Simulation stoppad = *klammad;
  ECCKontroll ecc(stoppad);
  while (stoppad.gECCFlode > 0.0f) ecc.HuvudPump(-1);
  const auto innan = stoppad.gPoangRaknare;
  const int32_t poang = stoppad.gPoang;
  KlockTimerSteg(stoppad);
  EXPECT_EQ(stoppad.gPoangRaknare[3], innan[3] + 1) << "hypotension on the stopped pump";
  EXPECT_EQ(stoppad.gPoangRaknare[5], innan[5] + 1) << "low output on the stopped pump";
  EXPECT_EQ(stoppad.gPoang, poang - 1);
}

// The model course of case 18 at full flow (2.4 l/min/m2, the oxygenator's isoflurane holding
// the pressure): a clamped second on the full pump with the shown pressure inside the limits
// counts against neither the pressure nor the output, and most are good seconds (some count only as oliguria).
TEST(Bypass, AClampedSecondOnTheFullPumpIsAGoodSecond) {
  testing::Kurs k(18, testing::kSpridaBaser[0]);
  int fulla = 0, raknadeMot = 0, goda = 0, hjartatUnderGranserna = 0;
  std::array<int32_t, 13> fore{};
  int32_t poangFore = 0;
  k.Serie("Full", [&](const Simulation& x) {
    const bool full = x.gAortaKlammad == -1 && x.gECCFlode >= k.ECCFullFlode() - 0.05 &&
                      VisatMedeltryck(x) >= 40.0 && VisatMedeltryck(x) <= 100.0;
    if (full) {
      ++fulla;
      for (int r = 3; r <= 6; ++r)
        if (x.gPoangRaknare[static_cast<std::size_t>(r)] != fore[static_cast<std::size_t>(r)]) ++raknadeMot;
      if (x.gPoang > poangFore) ++goda;
      if (x.MAP < 30.0f && x.CardiacOutput < 2.5f) ++hjartatUnderGranserna;
    }
    fore = x.gPoangRaknare;
    poangFore = x.gPoang;
    return full ? 1.0f : 0.0f;
  });
  testing::kKurs18.modell(k);
  EXPECT_GT(fulla, 300);
  EXPECT_EQ(hjartatUnderGranserna, fulla) << "the heart's own terms alone are below the limits";
  EXPECT_EQ(raknadeMot, 0) << "clamped seconds on the full pump counted against the pressure or output";
  EXPECT_GT(goda, fulla * 3 / 4) << "good seconds, but for some of oliguria";
  std::printf("case 18 on the full pump: %d clamped seconds, %d good\n", fulla, goda);
}

// The surgeon's cross-clamp on the headless driver: while the pump stands he asks for it
// ("Start ECC before I clamp the aorta!"), every time with the pump at 0, and the record notes
// each ask; once the trainee runs the pump he clamps without asking again.
TEST(Bypass, TheSurgeonAsksForThePumpOnlyWhileItStandsAndTheRecordNotesIt) {
  Simulation s;
  testing::ValjFall18MedLinjer(s);
  Bypass b(s);
  b.d.Start();
  Starta(s);
  MenyHeparin_Click(s, b.f);
  b.ecc.Ladda();
  ASSERT_TRUE(b.Vanta([&] { return s.gKanylerad == -1; }, 3600));
  const std::string fraga = s.Text(2119);
  int fragor = 0, medPumpen = 0, pumpStartad = 0, efterStart = 0;
  for (int i = 0; i < 1800 && s.gAortaKlammad != -1; ++i) {
    b.d.RunSeconds(1);
    for (const EngineMessage& m : s.ut.messages) {
      if (m.text != fraga) continue;
      ++fragor;
      if (s.gECCFlode > 0.0f) ++medPumpen;
      if (pumpStartad > 0) ++efterStart;
    }
    s.ut = {};
    // The trainee starts the pump after the surgeon's third ask, a minute later.
    if (fragor == 3 && pumpStartad == 0) pumpStartad = CLng(s.gSimTid) + 60;
    if (pumpStartad > 0 && CLng(s.gSimTid) == pumpStartad) {
      for (int k = 0; k < 14; ++k) b.ecc.VenosKlamma(true);
      for (int k = 0; k < 3; ++k) b.ecc.HuvudPump(1);
      b.maskinIGang = true;
    }
    b.StyrPump();
  }
  EXPECT_EQ(s.gAortaKlammad, -1) << "the clamp went on once the pump ran";
  EXPECT_EQ(fragor, 3);
  EXPECT_EQ(medPumpen, 0) << "asked for the pump while it ran";
  EXPECT_EQ(efterStart, 0);
  const std::vector<std::string> rader = testing::JournalTexter(s);
  EXPECT_EQ(std::count_if(rader.begin(), rader.end(), [&](const std::string& r) { return r == fraga; }), 3);
}

}  // namespace
}  // namespace qv

namespace qv::testing {
namespace {

// Case 18 on the pump, the venous line open and drained faster than the pump returns, the suction
// at 500 ml/min: the reservoir fills and stops the pump, and the suction goes on returning
// the shed blood into it. Six minutes later the record tells of the filling once (it wrote
// the line each second the suction brought blood: 173 lines here).
TEST(BypassReservoir, AFullReservoirWithTheSuctionOnIsRecordedOnce) {
  Simulation s;
  ValjFall18MedLinjer(s);
  Bypass b(s);
  ASSERT_NO_FATAL_FAILURE(TillKanylerna(s, b));
  for (int i = 0; i < 20; ++i) b.ecc.VenosKlamma(true);
  b.ecc.HuvudPump(0.5);
  for (int i = 0; i < 5; ++i) b.ecc.Sug(100, b.f);
  // (The bypass's own balance check holds only with the suction at 0: the seconds run plain.)
  for (int i = 0; i < 600 && s.gECCFlode > 0.0f; ++i) b.d.RunSeconds(1);
  ASSERT_EQ(s.gECCFlode, 0.0f) << "the reservoir did not fill";
  ASSERT_FLOAT_EQ(s.ECCReservoarNiva, 0.0f);
  const double sug = s.gECCVolymBalans[2];
  b.d.RunSeconds(360);
  EXPECT_GT(s.gECCVolymBalans[2], sug) << "the suction returned nothing to the full reservoir";
  int fulla = 0;
  for (const std::string& t : JournalTexter(s)) fulla += t == "ECC - The venous reservoir is full." ? 1 : 0;
  EXPECT_EQ(fulla, 1);
}

}  // namespace
}  // namespace qv::testing
