#include "drugs/bolus.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

struct Bolus : ::testing::Test {
  Simulation s;
  test::SkriptadeFragor f;
  LMInput d{s, &f};
  void SetUp() override {
    s.texter = &test::Texter();
    s.gLMNamn[2] = Fixed("Propofol", 30);
    s.gLMNamn[5] = Fixed("Fentanyl", 30);
    s.gLMNamn[19] = Fixed("Mannitol", 30);
    s.gLMV1[2] = 16.0f;
    d.Load();
  }
  static const LMMenyPost& Post(int16_t lm) { return *LMMenyPostFor(lm); }
  std::string Sista() const {
    return s.gJournalAntal == 0 ? std::string() : RTrim(s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)]).substr(16);
  }
  // Opens the dialog for a drug, types dose and time in µg or mg and presses OK.
  void Ge(int16_t lm, const std::string& dos, const std::string& tid, bool ug = false) {
    d.Oppna(Post(lm));
    d.SattDosText(dos);
    d.SattTidText(tid);
    if (ug) d.ValjUg();
    else if (d.Ug()) d.ValjMg();  // a drug that opens on µg, given in mg
    d.StartaInjektion();
  }
  // Runs the per-second timer until the countdown reaches 0, then the end timer half a
  // second later.
  void KorTillSlut() {
    for (int i = 0; i < 40 && d.Injicerar() && Val(d.TidText()) > 0; ++i) d.Timer2Tick();
    d.Timer1Tick();
  }
};

TEST_F(Bolus, MenuHoldsTheDrugItemsInOrderWithTheirNames) {
  EXPECT_EQ(kLMMeny.size(), 29u);
  std::set<int> lm;
  int grupp = 0;
  for (const LMMenyPost& p : kLMMeny) {
    EXPECT_TRUE(lm.insert(p.lm).second) << p.meny;
    EXPECT_GE(p.grupp, grupp) << p.meny;  // groups in menu order
    grupp = p.grupp;
    EXPECT_TRUE(p.lm >= 1 && p.lm <= 42);
  }
  for (int n : {23, 24, 25, 30, 34, 40}) EXPECT_EQ(LMMenyPostFor(static_cast<int16_t>(n)), nullptr) << n;
  EXPECT_EQ(LMMenyText(s, 2), "Propofol");
  EXPECT_EQ(s.Text(kLMMenyGrupper[6].text), "&Other drugs");
  EXPECT_STREQ(Post(38).meny, "Esmeron");
  EXPECT_EQ(Post(38).hjalp, 47);
}

TEST_F(Bolus, PortionsSpreadTheDoseOverTheTimeTimesTheSizeFactor) {
  s.gStorleksFaktor = 1.5f;
  Ge(2, "10", "5");
  EXPECT_EQ(s.gLMNr, 2);
  EXPECT_EQ(d.Titel(), "Propofol");
  EXPECT_TRUE(d.Injicerar());
  EXPECT_EQ(d.Timer1Intervall(), 5500);
  EXPECT_FALSE(d.OKPa());
  EXPECT_FALSE(d.OptionerPa());
  for (int i = 1; i <= 5; ++i) {
    d.Timer2Tick();
    EXPECT_NEAR(s.gLMCentral[2], 3.0f * i, 1e-5) << i;
    EXPECT_NEAR(s.gLMPlasmaKonc[2], 3.0f * i / 16.0f, 1e-6);
    EXPECT_EQ(d.Shape2Hojd(), 525 + 120 * i);
    EXPECT_EQ(Val(d.TidText()), 5 - i);
  }
  EXPECT_EQ(s.gJournalAntal, 0);
  d.Timer1Tick();
  EXPECT_EQ(Sista(), "Propofol 10.0 mg i.v.");
  EXPECT_FALSE(d.Synlig());
  EXPECT_EQ(d.TidText(), "5");
  EXPECT_EQ(d.Shape2Hojd(), 480);
  EXPECT_EQ(d.Line1Y1(), 370);
  EXPECT_EQ(d.Line2Y(), 360);
  EXPECT_TRUE(d.OKPa());

  // After the first end the drawing starts from its rest positions.
  Ge(2, "10", "5");
  d.Timer2Tick();
  EXPECT_EQ(d.Shape2Hojd(), 600);
}

TEST_F(Bolus, MicrogramsAndTheDrawingStep) {
  Ge(5, "100", "4", true);
  KorTillSlut();
  EXPECT_NEAR(s.gLMCentral[5], 0.1f, 1e-6);
  EXPECT_EQ(Sista(), "Fentanyl 100.0 µg i.v.");

  Ge(5, "1.234", "16");
  d.Timer2Tick();
  EXPECT_EQ(d.Shape2Hojd(), 480 + 38);  // 37.5 goes to the even 38
  for (int i = 1; i < 16; ++i) d.Timer2Tick();
  EXPECT_EQ(d.Shape2Hojd(), 480 + 608);
  d.Timer1Tick();
  EXPECT_EQ(Sista(), "Fentanyl 1.23 mg i.v.");
}

TEST_F(Bolus, InjectionTimeBox) {
  struct Fall {
    const char* tid;
    bool vagras;  // the box's check refuses it and puts 5 back
    int sekunder; // the injection that OK then starts
  };
  const Fall fall[] = {{"31", true, 5},  {"30.6", true, 5}, {"-1", true, 5}, {"30.5", false, 30},
                       {"0", false, 1},  {"", false, 1},    {"0.4", false, 1}, {"2,5", false, 2}};
  for (const Fall& c : fall) {
    f.visade.clear();
    d.Oppna(Post(2));
    d.SattDosText("1");
    d.SattTidText(c.tid);
    EXPECT_EQ(f.visade.size(), c.vagras ? 1u : 0u) << c.tid;
    if (c.vagras) {
      EXPECT_EQ(f.visade[0].text, "Erroneous value! Injection time must be between 0 and 30 seconds. ");
      EXPECT_EQ(f.visade[0].title, "Quorvane Anaesthesia Simulator");
      EXPECT_EQ(d.TidText(), "5");
    }
    d.StartaInjektion();
    EXPECT_EQ(d.Timer1Intervall(), c.sekunder * 1000 + 500) << c.tid;
    EXPECT_EQ(Val(d.TidText()), c.sekunder) << c.tid;  // the box shows what will be given
    d.Avbryt();
  }
}

TEST_F(Bolus, RefusedAndEmptyDoses) {
  struct Fall {
    const char* dos;
    bool ug;
    bool meddelande;  // refused with a message; the dialog stays open to correct it
  };
  // A number beyond a double (1e309, a long run of nines) is out of range like 20000 mg, not
  // an empty box that would close the dialog and give nothing without a word.
  const std::string nior(10000, '9');
  const Fall fall[] = {{"-5", false, true},      {"1e300", false, true}, {"20000", false, true},
                       {"1e309", false, true},   {nior.c_str(), false, true}, {"-1e309", false, true},
                       {"1e309", true, true},    {"20000000", true, true}, {"", false, false},
                       {"abc", false, false},    {"0", false, false},    {"  0.0mg", false, false}};
  int vagrade = 0;
  for (const Fall& c : fall) {
    const std::string namn = std::string(c.dos).substr(0, 12) + (c.ug ? " ug" : " mg");
    f.visade.clear();
    Ge(2, c.dos, "5", c.ug);
    EXPECT_FALSE(d.Injicerar()) << namn;
    EXPECT_EQ(f.visade.size(), c.meddelande ? 1u : 0u) << namn;
    EXPECT_EQ(d.Synlig(), c.meddelande) << namn;
    if (c.meddelande) {
      ++vagrade;
      const std::string grans = c.ug ? "10000000 µg" : "10000 mg";
      EXPECT_EQ(f.Senaste(), "Erroneous value! The dose must be a number from 0 to " + grans + ". ") << namn;
      EXPECT_TRUE(d.OptionerPa());
      EXPECT_TRUE(d.OKPa());
      d.Avbryt();
    }
    EXPECT_FLOAT_EQ(s.gLMCentral[2], 0) << namn;
  }
  // Only the cancels of the refused doses wrote lines; the empty doses wrote none.
  EXPECT_EQ(s.gJournalAntal, vagrade);
  EXPECT_EQ(Sista(), "Propofol 0.0 µg i.v.");
}

TEST_F(Bolus, CommaIsADecimalPoint) {
  Ge(2, "2,5", "1");
  EXPECT_EQ(d.DosText(), "2.5");
  KorTillSlut();
  EXPECT_FLOAT_EQ(s.gLMCentral[2], 2.5f);
  EXPECT_EQ(Sista(), "Propofol 2.5 mg i.v.");
}

TEST_F(Bolus, CancelRecordsThePartGiven) {
  Ge(2, "10", "5");
  d.Timer2Tick();
  d.Timer2Tick();
  d.Avbryt();
  EXPECT_EQ(Sista(), "Propofol 4.0 mg i.v.");
  EXPECT_FLOAT_EQ(s.gLMCentral[2], 4.0f);
  EXPECT_FALSE(d.Synlig());
  EXPECT_FALSE(d.Timer2Pa());

  d.Oppna(Post(2));
  d.SattDosText("50");
  d.SattTidText("7");
  d.Avbryt();  // before OK
  EXPECT_EQ(Sista(), "Propofol 0.0 mg i.v.");
  EXPECT_FLOAT_EQ(s.gLMCentral[2], 4.0f);
}

TEST_F(Bolus, DoseAndTimeAreFixedWhileTheInjectionRuns) {
  Ge(2, "10", "5");
  ASSERT_TRUE(d.RutorLasta());
  d.Timer2Tick();
  d.SattDosText("100");  // read-only: nothing happens
  d.SattTidText("30");
  d.ValjUg();
  d.Enter();             // a second start does nothing either
  EXPECT_EQ(d.DosText(), "10");
  EXPECT_EQ(d.Timer1Intervall(), 5500);
  KorTillSlut();
  EXPECT_FLOAT_EQ(s.gLMCentral[2], 10.0f);
  EXPECT_EQ(Sista(), "Propofol 10.0 mg i.v.");
  EXPECT_FALSE(d.RutorLasta());
}

TEST_F(Bolus, VolumeDosedDrugsShowMillilitres) {
  d.Oppna(Post(5));
  d.ValjUg();
  d.Avbryt();
  d.Stangd();
  d.Oppna(Post(19));
  EXPECT_EQ(d.Titel(), "Mannitol 150 mg/ml");
  EXPECT_EQ(d.EnhetText(), "ml i.v.");
  EXPECT_FALSE(d.Ug());
  EXPECT_EQ(d.HjalpKontext(), 57);
  d.SattDosText("100");
  d.SattTidText("2");
  d.StartaInjektion();
  KorTillSlut();
  d.Stangd();
  EXPECT_EQ(Sista(), "Mannitol 100.0 ml i.v.");
  EXPECT_FLOAT_EQ(s.gLMCentral[19], 100.0f);
  d.Oppna(Post(12));
  // The first option is the millilitre of a volume-dosed drug, which has no microgram.
  EXPECT_STREQ(d.ForstaEnhet(), "ml");
  d.ValjUg();
  d.ValjMg();
  EXPECT_FALSE(d.Ug());
  EXPECT_EQ(d.EnhetText(), "ml i.v.");
  d.Avbryt();
  d.Stangd();
  EXPECT_EQ(Sista(), RTrim(s.gLMNamn[12]) + " 0.0 ml i.v.");
  EXPECT_FLOAT_EQ(s.gLMCentral[19], 100.0f);
  EXPECT_FLOAT_EQ(s.gLMPlasmaKonc[19], 0.0f);  // no central volume: no concentration
  EXPECT_EQ(d.EnhetText(), "mg i.v.");

  // A second opening shows an empty dose box, milligrams and 5 s.
  d.Oppna(Post(2));
  EXPECT_EQ(d.DosText(), "");
  EXPECT_EQ(d.TidText(), "5");
  EXPECT_EQ(d.EnhetText(), "mg i.v.");
}

// Fentanyl is given in micrograms: its dialog opens on µg, and 100 typed is 0.1 mg into the
// central compartment, recorded as given. The unit can still be switched, and the next drug
// opens on its own unit again.
TEST_F(Bolus, FentanylOpensOnMicrograms) {
  d.Oppna(Post(5));
  EXPECT_TRUE(d.Ug());
  EXPECT_EQ(d.EnhetText(), "µg i.v.");
  EXPECT_TRUE(d.OptionerPa());
  d.SattDosText("100");
  d.SattTidText("2");
  d.StartaInjektion();
  KorTillSlut();
  d.Stangd();
  EXPECT_EQ(Sista(), "Fentanyl 100.0 µg i.v.");
  EXPECT_FLOAT_EQ(s.gLMCentral[5], 0.1f);

  for (const auto& [lm, ug, enhet] : {std::tuple{int16_t{2}, false, "mg i.v."}, std::tuple{int16_t{5}, true, "µg i.v."},
                                      std::tuple{int16_t{19}, false, "ml i.v."}}) {
    SCOPED_TRACE(lm);
    d.Oppna(Post(lm));
    EXPECT_EQ(d.Ug(), ug);
    EXPECT_EQ(d.EnhetText(), enhet);
    d.Avbryt();
    d.Stangd();
  }
  d.Oppna(Post(5));
  d.ValjMg();
  EXPECT_FALSE(d.Ug());
  EXPECT_EQ(d.EnhetText(), "mg i.v.");
}

}  // namespace
}  // namespace qv
