// A saved simulation is the session it was saved from: every case from its start, the aortic
// clamp's returned fluid, every gas control of the anaesthetic machine at its ends and the
// longest record lines are saved as the session holds them, and the record opens again.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/numbers.h"
#include "course.h"
#include "engine/control_limits.h"
#include "engine/events.h"
#include "engine/journal.h"
#include "record/readouts.h"
#include "savedsim_check.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

// Each case a minute after its start, on the machine's own start: its build, heart and lungs
// as the case table gives them (a range copied wrong from the table, such as a rate ceiling
// from 108/min, refuses cases 12, 18 and 20 here).
TEST(SavedSession, EveryCaseSavesItsStartAsItIs) {
  for (int fall = 1; fall <= kAntalFall; ++fall) {
    Kurs k(fall, kSpridaBaser[1]);
    k.Sekunder(60);
    EXPECT_EQ(SparadSomSessionen(k.s), "") << "case " << fall;
  }
}

// The clamp of case 12 gives back 1500 ml of the fluid lost: the loss goes below 0, and the
// record keeps it (a record that holds 0 opens a patient with some 600 ml less blood).
TEST(SavedSession, TheFluidTheAorticClampGivesBackIsSaved) {
  Kurs k(12, kSpridaBaser[3]);
  k.Sekunder(30);
  HandelseAAAKlamPa(k.s);
  k.Sekunder(30);
  ASSERT_LT(k.s.gVatskeForlust, -1000.0f);
  EXPECT_EQ(SparadSomSessionen(k.s), "");
}

// The machine puts each agent on top of the carrier gas, whose nitrous oxide the mixture or
// the flowmeters set: with no oxygen, all nitrous oxide and an agent at the top of its scale
// the gas levels stand above 100 % together. Every breathing system, gas option, flowmeter,
// mixture and agent at its ends saves a record that holds the session and opens again.
TEST(SavedSession, EveryGasControlAtItsEndsSavesARecordThatOpens) {
  auto b = std::make_unique<Simulation>();
  int provade = 0;
  for (Flik flik : {Flik::IckeAterandning, Flik::Cirkel, Flik::Bain, Flik::IVA})
    for (int16_t gasVal : {kGasValLuft, kGasValO2Luft, kGasValO2N2O}) {
      Kurs k(15, kSpridaBaser[2]);
      k.Farskgas(flik, gasVal, 2.0, 2.0);
      k.Sekunder(10);
      for (Agens agens : {Agens::Halotan, Agens::Isofluran, Agens::Desfluran, Agens::Sevofluran})
        for (double o2 : {0.0, static_cast<double>(kFlodematareMax)})
          for (double andra : {0.0, static_cast<double>(kFlodematareMax)})
            for (int blandning : {0, kRESPBlandningMax}) {
              k.Farskgas(flik, gasVal, o2, andra);
              k.Blandning(blandning);
              k.Vaporisator(agens, VaporTopp(static_cast<int>(agens)));
              k.Sekunder(20);
              SCOPED_TRACE(::testing::Message() << "tab " << static_cast<int>(flik) << ", gas " << gasVal << ", agent "
                                                << static_cast<int>(agens) << ", O2 " << o2 << ", second " << andra
                                                << ", mixture " << blandning);
              ASSERT_EQ(SparadSomSessionen(k.s), "");
              std::string fel;
              b->texter = k.s.texter;
              ASSERT_TRUE(OppnaSparadSimulering(*b, ByggSparadPost(k.s, "", nullptr), TomtInstallningslager{}, nullptr,
                                                &fel))
                  << fel;
              ++provade;
            }
    }
  EXPECT_EQ(provade, 4 * 3 * 4 * 2 * 2 * 2);
}

// The flowmeters' spin buttons step their flows by tenths, and the total the machine delivers
// is their sum as the steps left it, which the tenths the mixture gives back may miss by a
// rounding: where the flowmeters come back to those tenths, the opened session keeps the
// saved flow exactly (an ulp apart at 0.4 + 0.3 l/min when taken from the tenths). Every
// setting of the oxygen's flowmeter beside a few of the air's, in the circle system.
TEST(SavedSession, EveryFlowmeterSettingOpensWithItsSavedFreshGasFlow) {
  Kurs k(15, kSpridaBaser[2]);
  k.Sekunder(5);
  auto b = std::make_unique<Simulation>();
  std::string avvikande;
  int provade = 0;
  for (double andra : {0.0, 0.3, 0.7, 1.9})
    for (int tiondelar = 0; tiondelar <= 100; ++tiondelar) {
      k.Farskgas(Flik::Cirkel, kGasValO2Luft, tiondelar / 10.0, andra);
      b->texter = k.s.texter;
      std::string fel;
      ASSERT_TRUE(OppnaSparadSimulering(*b, ByggSparadPost(k.s, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
          << fel;
      ++provade;
      if (b->gFarskgasflode != k.s.gFarskgasflode)
        avvikande += General(k.s.FlodeO2, 9) + " + " + General(k.s.FlodeBlandgas, 9) + ": saved " +
                     General(k.s.gFarskgasflode, 9) + ", opened " + General(b->gFarskgasflode, 9) + "\n";
    }
  EXPECT_EQ(avvikande, "");
  EXPECT_EQ(provade, 4 * 101);

  // A block whose whole flowmeters are not the mixture's (an earlier version's, which kept
  // only them): the flowmeters come back as the block holds them, and the machine delivers
  // what they show.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 2.5, 1.5);
  std::string post = ByggSparadPost(k.s, "", nullptr);
  const int32_t fem = 5;
  std::memcpy(&post[9732 + 68 * static_cast<std::size_t>(Fonster::RESP) + 8 + 4 * 13], &fem, 4);
  std::string fel;
  ASSERT_TRUE(OppnaSparadSimulering(*b, post, TomtInstallningslager{}, nullptr, &fel)) << fel;
  EXPECT_FLOAT_EQ(b->FlodeO2, 5.0f);
  EXPECT_FLOAT_EQ(b->gFarskgasflode, b->FlodeO2 + b->FlodeBlandgas);
}

// A record line longer than the stored width (the defibrillator's line at the top energy)
// comes back whole: stored in continuation lines within the record's count, shown whole by
// the record window and the printed record of the opened session.
TEST(SavedSession, ALongRecordLineComesBackWhole) {
  Kurs k(15, kSpridaBaser[4]);
  k.Sekunder(5);
  const int fore = k.s.gJournalAntal;
  k.Kardiovertera(kDefEnergiMax, true);
  const std::string rad = RTrim(UtskriftRader(k.s).back());
  ASSERT_GT(Utf8Length(rad), kJournalRadBredd);
  ASSERT_NE(rad.find(std::to_string(kDefEnergiMax) + "J"), std::string::npos) << rad;
  EXPECT_GT(k.s.gJournalAntal, fore + 1) << "the line goes on in a continuation line";
  EXPECT_EQ(SparadSomSessionen(k.s), "");

  Simulation b;
  std::string fel;
  ASSERT_TRUE(OppnaSparadSimulering(b, ByggSparadPost(k.s, "", nullptr), TomtInstallningslager{}, nullptr, &fel)) << fel;
  EXPECT_EQ(b.gJournalAntal, k.s.gJournalAntal);
  EXPECT_EQ(b.gJournalRader, k.s.gJournalRader);
  EXPECT_EQ(RTrim(UtskriftRader(b).back()), rad);
  EXPECT_EQ(UtskriftRader(b).size(), UtskriftRader(k.s).size());
}

// The operation's field holds 40 characters; the opened session, which is the saved case,
// names the whole operation again (the printed record shows it), and so every case does.
TEST(SavedSession, TheWholeOperationComesBackWithItsCase) {
  int langa = 0;
  for (int fall = 1; fall <= kAntalFall; ++fall) {
    Simulation a;
    ValjFall(a, fall);
    Simulation b;
    b.texter = a.texter;
    std::string fel;
    ASSERT_TRUE(OppnaSparadSimulering(b, ByggSparadPost(a, "", nullptr), TomtInstallningslager{}, nullptr, &fel)) << fel;
    EXPECT_EQ(RTrim(b.gOperation), RTrim(a.gOperation)) << fall;
    EXPECT_EQ(RTrim(b.gPatientNamn), RTrim(a.gPatientNamn)) << fall;
    langa += Utf8Length(a.gOperation) > 40;
  }
  EXPECT_GE(langa, 8);  // "Aortic Valve Replacement for Aortic Stenosis" of case 18 among them
}

}  // namespace
}  // namespace qv::testing
