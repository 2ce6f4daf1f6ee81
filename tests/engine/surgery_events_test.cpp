#include <gtest/gtest.h>

#include <map>

#include "case_run.h"
#include "engine/events.h"
#include "engine/rytm.h"
#include "engine/submodels.h"
#include "engine/surgery.h"

namespace qv {
namespace {

using testing::Handelse;
using testing::JournalTexter;
using testing::Korning;
using testing::Texter;
using testing::ValjFall;

std::string T(int n) { return Texter().text(n); }

// The texts as the record keeps them, trailing blanks dropped.
std::vector<std::string> TextLista(const std::vector<int>& nr) {
  std::vector<std::string> out;
  for (int n : nr) out.push_back(RTrim(T(n)));  // whole: a long line goes on in the next stored line
  return out;
}

// --- start of surgery, time left, about ---

TEST(Surgery, TheIncisionWakesTheUnanaesthetised) {
  struct Fall {
    float djup, styrka, tof;
    std::vector<std::string> ljud;
  } fall[] = {
      {0.3f, 1.0f, 1.0f, {"Auggh.WAV", "Ouch.WAV"}},  // awake, not paralysed: both cries
      {0.3f, 0.2f, 1.0f, {"Ouch.WAV"}},               // awake but weak
      {0.3f, 1.0f, 0.5f, {}},                         // exactly half the strength: no sound
      {0.6f, 0.9f, 1.0f, {"Ouch.WAV"}},               // light anaesthesia
      {0.6f, 0.4f, 1.0f, {}},
      {0.8f, 1.0f, 1.0f, {}},                         // deep enough
  };
  for (const auto& f : fall) {
    Simulation s;
    ValjFall(s, 1);
    s.gAnestesiDjup = f.djup;
    s.gMuskelstyrka = f.styrka;
    s.gTOFKvot = f.tof;
    Starta(s);
    EXPECT_EQ(s.ut.sounds, f.ljud) << "depth " << f.djup << " strength " << f.styrka * f.tof;
  }
}

TEST(Surgery, StartShowsTheSurgeonAndIsRecorded) {
  Simulation s;
  ValjFall(s, 1);
  s.gAnestesiDjup = 1.2f;
  s.gSimTid = 100;
  Starta(s);
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_EQ(s.ut.messages[0].title, T(121));
  EXPECT_EQ(s.ut.messages[0].text, "\r\n" + T(1938));
  EXPECT_EQ(s.ut.messages[0].picture, "OPSTART.bmp");
  EXPECT_EQ(JournalTexter(s), TextLista({1938}));
  EXPECT_EQ(s.PatientFasTextNr, kFasKirurgi);
  EXPECT_EQ(s.PatientKirurgSynlig, -1);
  EXPECT_EQ(s.PatientImage4Synlig, -1);
  EXPECT_EQ(s.PatientKirurgForberedSynlig, 0);
}

TEST(Surgery, CaseTwelveLaysDownTheClampTimes) {
  Simulation s;
  ValjFall(s, 12);
  s.gSimTid = 50;
  Starta(s);
  EXPECT_EQ(s.gAAAKlamVarningTid, 750.0f);
  EXPECT_EQ(s.gAAAKlamTid, 1050.0f);
  EXPECT_EQ(s.gAAAAvklamVarningTid, 5050.0f);
  EXPECT_EQ(s.gAAAAvklamTid, 5350.0f);
  EXPECT_EQ(s.gAAAEfterTid, 5450.0f);
}

TEST(Surgery, TimeRemaining) {
  Simulation s;
  ValjFall(s, 1);
  s.gSimTid = 40;
  Optid(s);  // before the start, whatever the clock
  s.gSimTid = 100;
  Starta(s);  // planned end at 1900
  s.ut.messages.clear();
  struct Fall {
    float klocka;
    std::string text;
    const char* bild;
  } fall[] = {
      {100, "\r\n" + T(1916) + " 30" + T(1917), "Opsal.bmp"},
      {1810, "\r\n" + T(1916) + " 2" + T(1917), "Opsal.bmp"},  // 90 s: 1.5 minutes, to the even 2
      {1855, "\r\n" + T(1915), "Opsal.bmp"},                   // 45 s count as one minute
      {1870, "\r\n" + T(1916) + " 0" + T(1917), "Opsal.bmp"},  // 30 s: 0.5, to the even 0
      {1900, "\r\n" + T(1916) + " 0" + T(1917), "Opsal.bmp"},
      {1901, T(1914), "OPKLAR.bmp"},
  };
  for (const auto& f : fall) {
    s.gSimTid = f.klocka;
    Optid(s);
  }
  Simulation fore;
  ValjFall(fore, 1);
  fore.gSimTid = 40;
  Optid(fore);
  ASSERT_EQ(fore.ut.messages.size(), 1u);
  EXPECT_EQ(fore.ut.messages[0].text, T(1913));
  EXPECT_EQ(fore.ut.messages[0].picture, "SCRUBDOC.bmp");
  ASSERT_EQ(s.ut.messages.size(), std::size(fall));
  for (std::size_t i = 0; i < std::size(fall); ++i) {
    EXPECT_EQ(s.ut.messages[i].title, T(1912));
    EXPECT_EQ(s.ut.messages[i].text, fall[i].text) << "at " << fall[i].klocka;
    EXPECT_EQ(s.ut.messages[i].picture, fall[i].bild);
  }
}

TEST(Surgery, AboutNamesTheOperation) {
  Simulation s;
  ValjFall(s, 16);
  OmOp(s);
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_EQ(s.ut.messages[0].title, T(1936));
  EXPECT_EQ(s.ut.messages[0].text, T(136));
  EXPECT_EQ(s.ut.messages[0].picture, "Opsal.bmp");
}

// --- whole scripts ---

// A session's record opens with the lines of the anaesthetic machine's load; then `rader`.
std::vector<std::string> EfterMaskinen(const std::vector<std::string>& rader) {
  Simulation t;
  ValjFall(t, 15);
  LaddaAnestesiapparat(t);
  std::vector<std::string> ut = JournalTexter(t);
  ut.insert(ut.end(), rader.begin(), rader.end());
  return ut;
}

// The record of a script run: the patient of these runs is left to himself, and the lines of
// his fibrillation, asystole and death are the model's, not the script's.
std::vector<std::string> SkriptRader(const Simulation& s) {
  std::vector<std::string> ut;
  for (const std::string& r : JournalTexter(s))
    if (r != T(762) && r != T(763) && r != T(764)) ut.push_back(r);
  return ut;
}

// Runs case `nr` from a start of surgery at second `start` through every event it schedules,
// with `dragningar` as the random draws of the events of a code.
struct Skript {
  Simulation s;
  Korning k{s};
  Skript(int nr, float start) {
    ValjFall(s, nr);
    s.gAnestesiDjup = 1.2f;
    k.Till(start);
    Starta(s);
  }
  void TillSlutet(const std::map<int, std::vector<double>>& dragningar = {}) {
    for (int varv = 0; s.gHandelseTid > s.gSimTid && varv < 50; ++varv) {
      auto it = dragningar.find(CInt(s.gHandelseKod));
      k.NastaHandelse(it == dragningar.end() ? std::vector<double>{} : it->second);
    }
  }
  std::vector<Handelse> Efter(float start) const {
    std::vector<Handelse> ut;
    for (auto h : k.handelser) ut.push_back({h.tid - static_cast<int>(start), h.kod});
    return ut;
  }
};

TEST(Script, CasesWithFixedTimes) {
  struct Fall {
    int nr;
    std::vector<Handelse> handelser;  // seconds after the start of surgery, code
    std::vector<int> journal;         // texts of the record lines
  } fall[] = {
      {1, {{1800, 5}}, {1938, 1907}},
      {2, {{1200, 5}}, {1938, 1907}},
      {3, {{600, 5}}, {1938, 1907}},
      {4, {{1500, 4}, {2700, 5}}, {1938, 1907}},
      {5, {{300, 99}, {1200, 4}, {2400, 5}}, {1938, 1910, 1907}},
      {7, {{2400, 4}, {3600, 5}}, {1938, 1907}},
      {8, {{3000, 5}}, {1938, 1907}},
      {9, {{2700, 5}}, {1938, 1907}},
      {10, {{900, 97}, {1900, 98}, {2100, 4}, {3300, 5}}, {1938, 55, 56, 1907}},
      {11, {{1200, 4}, {2400, 5}}, {1938, 1907}},
      {12, {{700, 0}, {1000, 1}, {5000, 2}, {5300, 3}, {5400, 4}, {6600, 5}}, {1938, 1900, 1902, 1907}},
      {13, {{800, 4}, {2000, 5}}, {1938, 1907}},
      {14, {{400, 5}}, {1938, 1907}},
      {15, {{1200, 4}, {2400, 5}}, {1938, 1907}},
      {16, {{300, 79}, {600, 80}, {2400, 81}, {2520, 82}, {3120, 4}, {4320, 5}}, {1938, 2100, 2101, 2102, 2103, 1907}},
      {17, {{400, 83}, {520, 5}}, {1938, 2104, 1907}},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE("case " + std::to_string(f.nr));
    const float start = 60;
    Skript sk(f.nr, start);
    sk.TillSlutet({{kKodBarnFott, {0.7}}});
    EXPECT_EQ(sk.Efter(start), f.handelser);
    EXPECT_EQ(SkriptRader(sk.s), EfterMaskinen(TextLista(f.journal)));
    EXPECT_EQ(sk.s.gHandelseKod, 5.0f);
    EXPECT_EQ(sk.s.gKirAktivitet, 0.0f);
    sk.k.Till(sk.s.gSimTid + 600);  // the script has ended
    EXPECT_EQ(sk.k.handelser.size(), f.handelser.size());
  }
}

TEST(Script, CaseSixHasNoSurgery) {
  Skript sk(6, 60);
  EXPECT_EQ(sk.s.gHandelseTid, 0.0f);
  sk.k.Till(4000);
  EXPECT_TRUE(sk.k.handelser.empty());
}

TEST(Script, CaesareanBirth) {
  Skript sk(5, 100);
  sk.s.ut.messages.clear();
  sk.k.NastaHandelse({0.5});  // not above one half: a girl
  EXPECT_EQ(sk.s.gSimTid, 400.0f);
  ASSERT_EQ(sk.s.ut.messages.size(), 1u);
  EXPECT_EQ(sk.s.ut.messages[0].title, T(1941));
  EXPECT_EQ(sk.s.ut.messages[0].text, T(1911));
  EXPECT_EQ(sk.s.ut.messages[0].picture, "NEWBORN.bmp");
  EXPECT_EQ(sk.s.gHandelseKod, 4.0f);
  EXPECT_EQ(sk.s.gHandelseTid, 1300.0f);  // planned end 2500, less twenty minutes
  EXPECT_EQ(sk.s.gBlodningsFaktor, 0.2f);
  sk.TillSlutet();
  EXPECT_EQ(sk.Efter(100), (std::vector<Handelse>{{300, 99}, {1200, 4}, {2400, 5}}));
  EXPECT_EQ(SkriptRader(sk.s), EfterMaskinen(TextLista({1938, 1911, 1907})));
}

TEST(Script, HipManipulation) {
  Skript sk(17, 30);
  sk.TillSlutet();
  EXPECT_EQ(sk.Efter(30), (std::vector<Handelse>{{400, 83}, {520, 5}}));
  EXPECT_EQ(SkriptRader(sk.s), EfterMaskinen(TextLista({1938, 2104, 1907})));
  EXPECT_EQ(sk.s.ut.messages.back().text, T(1907));
  EXPECT_EQ(sk.s.ut.messages.back().picture, "OPKLAR.bmp");
  EXPECT_EQ(sk.s.PatientFasTextNr, kFasUppvaknande);
  EXPECT_EQ(sk.s.PatientKirurgSynlig, 0);
}

// Valve replacement with a trainee who is late every time the surgeon needs something: the
// cannulation waits for heparin, the cross-clamp for the pump, decannulation for the pump
// to stop and then for the shock that makes the fibrillating heart beat again.
TEST(Script, ValveReplacementWaitsForTheTrainee) {
  Skript sk(18, 60);
  auto& s = sk.s;
  auto& k = sk.k;
  const int16_t fore = s.gJournalAntal;
  k.NastaHandelse({0.5});  // S + 500: no heparin yet
  EXPECT_EQ(s.gHandelseKod, 90.0f);
  EXPECT_EQ(s.gHandelseTid, 560.0f + 90.0f);
  EXPECT_EQ(s.ut.messages.back().text, T(2118));
  EXPECT_EQ(s.ut.messages.back().title, T(138));
  EXPECT_EQ(s.gJournalAntal, fore);  // a refusal writes no record line

  s.gHeparin = -1;
  k.NastaHandelse({0.25});  // cannulated; the clamp follows 125 s later
  EXPECT_EQ(s.gKanylerad, -1);
  EXPECT_EQ(s.gHandelseTid, 650.0f + 125.0f);

  const int16_t innan = s.gJournalAntal;
  k.NastaHandelse({0.5});  // pump not running: come back after 160 s
  EXPECT_EQ(s.gAortaKlammad, 0);
  EXPECT_EQ(s.ut.messages.back().text, T(2119));
  EXPECT_EQ(s.gJournalAntal, innan + 1);  // the wait for the pump is in the record
  s.gECCFlode = 2;
  k.NastaHandelse();  // clamp on; the valve 400 s later
  EXPECT_EQ(s.gAortaKlammad, -1);
  k.NastaHandelse();  // valve in place; clamp off 600 s later
  k.NastaHandelse({0.0});  // clamp off: fibrillation; stopping the machine follows at once
  EXPECT_EQ(s.gAortaKlammad, 0);
  EXPECT_EQ(s.gKardioplegiTill, 1935);
  EXPECT_EQ(s.gHandelseTid, 1936.0f);  // a delay of 0 s is still a second ahead
  k.NastaHandelse();  // "Stop ECC!"; decannulation 300 s later
  k.NastaHandelse({0.5});  // the pump still runs: refused, back in 90 s
  EXPECT_EQ(s.gKanylerad, -1);
  EXPECT_EQ(s.ut.messages.back().text, T(2120));
  s.gECCFlode = 0;
  k.Till(s.gHandelseTid - 1);
  ASSERT_TRUE(UtanPuls(s.Rytm)) << s.Rytm << ": nobody has shocked the fibrillation the clamp left";
  k.NastaHandelse({0.5});  // the heart does not beat: the cannulas stay in, back in 90 s
  EXPECT_EQ(s.gKanylerad, -1);
  EXPECT_EQ(s.ut.messages.back().text, T(2117));
  k.Till(s.gHandelseTid - 1);
  s.Rytm = "SR";  // the shock
  k.NastaHandelse({0.5});  // cannulas out; twenty minutes' warning 300 s later
  EXPECT_EQ(s.gKanylerad, 0);
  sk.TillSlutet();

  EXPECT_EQ(k.handelser, (std::vector<Handelse>{{560, 90}, {650, 90}, {775, 91}, {935, 91}, {1335, 96},
                                                {1935, 92}, {1936, 89}, {2236, 93}, {2326, 93}, {2416, 93},
                                                {2716, 4}, {3916, 5}}));
  EXPECT_EQ(SkriptRader(s),
            EfterMaskinen(TextLista({1938, 2107, 2119, 2108, 2113, 2109, 2106, 2117, 2110, 1907})));
  k.Till(5000);
  EXPECT_EQ(k.handelser.size(), 12u);
}

// The other two bypass cases with a trainee who has everything ready in time.
TEST(Script, BypassCasesWithAPromptTrainee) {
  struct Fall {
    int nr;
    std::vector<Handelse> handelser;
    std::vector<int> journal;
  } fall[] = {
      {19, {{360, 90}, {510, 91}, {870, 94}, {1170, 92}, {1470, 89}, {1770, 93}, {2070, 4}, {3270, 5}},
       {1938, 2107, 2108, 2111, 2109, 2106, 2110, 1907}},
      {20, {{460, 85}, {660, 90}, {810, 91}, {2310, 95}, {2370, 92}, {2670, 89}, {2970, 93}, {3270, 4}, {4470, 5}},
       {1938, 2105, 2107, 2108, 2112, 2109, 2106, 2110, 1907}},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE("case " + std::to_string(f.nr));
    Skript sk(f.nr, 60);
    sk.s.gHeparin = -1;
    for (int varv = 0; sk.s.gHandelseTid > sk.s.gSimTid && varv < 20; ++varv) {
      const int kod = CInt(sk.s.gHandelseKod);
      const bool slumpar = kod == kKodKanylering || kod == kKodAortaKlamAv || kod == kKodDekanylering;
      // The trainee shocks the heart into sinus rhythm just before the surgeon decannulates.
      if (kod == kKodDekanylering) {
        sk.k.Till(sk.s.gHandelseTid - 1);
        sk.s.Rytm = "SR";
      }
      sk.k.NastaHandelse(slumpar ? std::vector<double>{0.5} : std::vector<double>{});
      if (kod == kKodKanylering) sk.s.gECCFlode = 3;
      if (kod == kKodStoppaECC) sk.s.gECCFlode = 0;
    }
    EXPECT_EQ(sk.k.handelser, f.handelser);
    EXPECT_EQ(SkriptRader(sk.s), EfterMaskinen(TextLista(f.journal)));
  }
}

// --- single events ---

TEST(Events, ACodeOutsideTheCaseRunsNothing) {
  Simulation s;
  ValjFall(s, 1);
  s.gHandelseKod = kKodBarnFott;
  s.gSimTid = 500;
  s.gHandelseTid = 500;
  UtforKirHandelse(s);
  EXPECT_TRUE(s.ut.messages.empty());
  EXPECT_EQ(s.gJournalAntal, 0);
  EXPECT_EQ(s.gHandelseKod, 99.0f);
  EXPECT_EQ(s.gHandelseTid, 500.0f);
}

TEST(Events, AorticAneurysmClampOnAndOff) {
  Simulation s;
  ValjFall(s, 12);
  s.gSVRMax = 33;
  s.SVR = 18;
  s.gVatskeForlust = 100;
  s.gErytrocytvolym = 2000;
  s.gEVF = 0.3f;
  s.gCO2Forrad = 4800;
  ASSERT_EQ(s.gBlodningsFaktor, 2.0f) << "the rupture bleeds";
  HandelseAAAKlamPa(s);
  EXPECT_EQ(s.gBlodningsFaktor, 0.2f) << "the clamp above the rupture stops its bleeding";
  EXPECT_EQ(s.SVR, 33.0f);  // to its current upper limit
  EXPECT_EQ(s.gSVRGolv, 20.0f);
  EXPECT_EQ(s.gSVRTak, 50.0f);
  EXPECT_EQ(s.gVatskeForlust, -1400.0f);
  EXPECT_FLOAT_EQ(s.gErytrocytvolym, 2180.0f);
  HandelseAAAKlamAv(s);
  EXPECT_EQ(s.SVR, 16.5f);
  EXPECT_EQ(s.gSVRGolv, 20.0f);
  EXPECT_EQ(s.gSVRTak, 50.0f);
  EXPECT_EQ(s.gVatskeForlust, 100.0f);
  EXPECT_FLOAT_EQ(s.gErytrocytvolym, 2000.0f);
  EXPECT_EQ(s.gCO2Forrad, 6300.0f);
  EXPECT_EQ(s.gBlodningsFaktor, 0.2f) << "the graft is in: the rupture does not bleed again";
  EXPECT_EQ(JournalTexter(s), TextLista({1900, 1902}));
  ASSERT_EQ(s.ut.messages.size(), 2u);
  EXPECT_EQ(s.ut.messages[0].title, T(132));
  EXPECT_EQ(s.ut.messages[0].picture, "AORTA.bmp");
}

TEST(Events, BirthCostsBlood) {
  Simulation s;
  ValjFall(s, 5);
  s.gEVF = 0.35f;
  s.gErytrocytvolym = 2100;
  s.gBlodvolymAndring = 0;
  s.gBlodforlust = 50;
  s.gSugVolym = 20;
  s.gOpSlut = 2700;
  s.slump.Script({0.7});
  HandelseBarnFott(s);
  EXPECT_FLOAT_EQ(s.gErytrocytvolym, 1960.0f);
  EXPECT_EQ(s.gBlodvolymAndring, -400.0f);
  EXPECT_FLOAT_EQ(s.gEVF, 1960.0f / 5680.0f);
  EXPECT_EQ(s.gBlodforlust, 450.0f);
  EXPECT_EQ(s.gSugVolym, 420.0f);
  EXPECT_EQ(s.gHandelseTid, 1500.0f);
  EXPECT_EQ(s.ut.messages[0].text, T(1910));
  EXPECT_EQ(JournalTexter(s), TextLista({1910}));
}

// The delivery's loss goes through the fluid balance's own update: the volume the circulation
// and the bleeding read falls with it at once, and a patient with less than the 400 ml left
// stops at no blood, as every other loss does, instead of below none.
TEST(Events, BirthLeavesTheBloodVolumeAsTheBalanceDoes) {
  struct Fall {
    float andring, erytro, evfEfter, volymEfter, andringEfter;
  } fall[] = {
      {0.0f, 2100.0f, 1960.0f / 5680.0f, 5680.0f, -400.0f},
      {-kNormalBlodvolym + 100.0f, 35.0f, 0.35f, 0.0f, -kNormalBlodvolym},
  };
  for (const Fall& f : fall) {
    Simulation s;
    ValjFall(s, 5);
    s.gEVF = 0.35f;
    s.gErytrocytvolym = f.erytro;
    s.gBlodvolymAndring = f.andring;
    s.gBlodvolym = f.andring + kNormalBlodvolym;
    s.gOpSlut = 2700;
    s.slump.Script({0.7});
    HandelseBarnFott(s);
    SCOPED_TRACE(f.andring);
    EXPECT_EQ(s.gBlodvolymAndring, f.andringEfter);
    EXPECT_FLOAT_EQ(s.gBlodvolym, f.volymEfter);
    EXPECT_FLOAT_EQ(s.gEVF, f.evfEfter);
  }
}

TEST(Events, OneLungVentilation) {
  Simulation s;
  ValjFall(s, 10);
  s.gOpSlut = 3400;
  EnlungaStart(s);
  EXPECT_EQ(s.LungCompliance, 16.0f);
  EXPECT_EQ(s.gShuntFaktor, 1.8f);
  EXPECT_EQ(s.gHandelseKod, 98.0f);
  EXPECT_EQ(s.gHandelseTid, 2000.0f);
  EnlungaStopp(s);
  EXPECT_EQ(s.LungCompliance, 26.0f);
  EXPECT_EQ(s.gShuntFaktor, 1.2f);
  EXPECT_EQ(s.gHandelseKod, 4.0f);
  EXPECT_EQ(s.gHandelseTid, 2200.0f);
  // The surgeon says two-lung ventilation has started; the record says one-lung has stopped.
  ASSERT_EQ(s.ut.messages.size(), 2u);
  EXPECT_EQ(s.ut.messages[1].text, T(1904));
  EXPECT_EQ(s.ut.messages[1].picture, "Mask.bmp");
  EXPECT_EQ(JournalTexter(s), TextLista({55, 56}));
}

TEST(Events, EmbolusOutLowersThePulmonaryResistance) {
  Simulation s;
  ValjFall(s, 19);
  s.gSimTid = 1000;
  HandelseEmbolusBort(s);
  EXPECT_EQ(s.gShuntFaktor, 1.2f);
  EXPECT_FLOAT_EQ(s.gPulmResFaktor, 2.7f);
  EXPECT_EQ(s.gHandelseKod, 92.0f);
  EXPECT_EQ(s.gHandelseTid, 1300.0f);
}

TEST(Events, CrossClampOffRestartsTheHeartInFibrillation) {
  Simulation s;
  ValjFall(s, 20);
  s.gSimTid = 2000;
  s.gAortaKlammad = -1;
  s.gKoronarFlode = 0;
  s.gKardioplegiTill = 2600;
  s.Rytm = "Asystoli";
  s.slump.Script({0.999});
  HandelseAortaKlamAv(s);
  EXPECT_EQ(s.Rytm, "VF");
  // The record has the clamp coming off and the fibrillation that follows it.
  EXPECT_EQ(JournalTexter(s), TextLista({2109, 762}));
  EXPECT_EQ(s.gKardioplegiTill, 2000);
  EXPECT_EQ(s.gKoronarFlode, 1.0f);
  EXPECT_EQ(s.gAortaKlammad, 0);
  EXPECT_EQ(s.gHandelseKod, 89.0f);
  EXPECT_EQ(s.gHandelseTid, 2599.0f);
}

// Decannulation, in each rhythm with the pump running, stopped by the trainee and stopped by
// the machine itself on an empty reservoir: the cannulas come out only with the pump at 0 and
// a heart that beats (sinus, atrial fibrillation, ventricular tachycardia, all of which pump);
// with the pump running the surgeon asks for it to stop, with a fibrillating or arrested heart
// he keeps the cannulas in and the record says so. Either way he comes back 60-120 s later.
TEST(Events, DecannulationWaitsForAStoppedPumpAndABeatingHeart) {
  enum class Pump { Gar, StoppadAvHanden, StoppadTomReservoar };
  struct Fall {
    const char* rytm;
    Pump pump;
    int text;   // what the surgeon says
    bool ut;    // the cannulas come out
  } fall[] = {
      {"SR", Pump::Gar, 2120, false},        {"SR", Pump::StoppadAvHanden, 2110, true},
      {"SR", Pump::StoppadTomReservoar, 2110, true},
      {"FF", Pump::Gar, 2120, false},        {"FF", Pump::StoppadAvHanden, 2110, true},
      {"VT", Pump::Gar, 2120, false},        {"VT", Pump::StoppadTomReservoar, 2110, true},
      {"VF", Pump::Gar, 2120, false},        {"VF", Pump::StoppadAvHanden, 2117, false},
      {"VF", Pump::StoppadTomReservoar, 2117, false},
      {"Asystoli", Pump::Gar, 2120, false},  {"Asystoli", Pump::StoppadAvHanden, 2117, false},
      {"Asystoli", Pump::StoppadTomReservoar, 2117, false},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(std::string(f.rytm) + " pump " + std::to_string(static_cast<int>(f.pump)));
    Simulation s;
    ValjFall(s, 18);
    s.gSimTid = 3000;
    s.gHeparin = -1;
    s.gKanylerad = -1;
    s.Rytm = f.rytm;
    s.gECCOppen = -1;
    s.gECCFlode = 2.5f;
    if (f.pump == Pump::StoppadAvHanden) s.gECCFlode = 0.0f;
    if (f.pump == Pump::StoppadTomReservoar) {
      // The last millilitres pumped out with nothing draining: the machine stops the pump.
      s.ECCReservoarNiva = 1334.0f;
      s.gECCDranage = 0.0f;
      BeraknaECCReservoar(s);
      ASSERT_EQ(s.gECCFlode, 0.0f);
      ASSERT_EQ(JournalTexter(s), TextLista({2005}));
    }
    const std::vector<std::string> fore = JournalTexter(s);
    s.ut = {};
    s.gHandelseKod = kKodDekanylering;
    s.gHandelseTid = s.gSimTid;
    s.slump.Script({0.5});
    UtforKirHandelse(s);
    EXPECT_EQ(s.gKanylerad, f.ut ? 0 : -1);
    ASSERT_EQ(s.ut.messages.size(), 1u);
    EXPECT_EQ(s.ut.messages[0].text, T(f.text));
    EXPECT_EQ(s.ut.messages[0].title, T(138));
    std::vector<std::string> rader = fore;
    if (f.text != 2120) rader.push_back(RTrim(T(f.text)));
    EXPECT_EQ(JournalTexter(s), rader);
    if (f.ut) {
      EXPECT_EQ(s.gHandelseKod, static_cast<float>(kKodOperationSnartKlar));
      EXPECT_EQ(s.gHandelseTid, 3300.0f);
    } else {
      EXPECT_EQ(s.gHandelseKod, static_cast<float>(kKodDekanylering));
      EXPECT_EQ(s.gHandelseTid, 3090.0f);
    }
  }
}

// A retry whose random delay comes out as 0 s would fall on the second that is running,
// which the clock has passed: it comes one second later instead.
TEST(Events, ARetryIsNeverLost) {
  Simulation s;
  ValjFall(s, 18);
  s.gSimTid = 700;
  s.gHandelseKod = kKodKanylering;
  s.gHandelseTid = 700;
  s.slump.Script({0.001});
  UtforKirHandelse(s);
  EXPECT_EQ(s.gHandelseKod, 90.0f);
  EXPECT_EQ(s.gHandelseTid, 701.0f);
  EXPECT_EQ(s.ut.messages.back().picture, "OpSal.bmp");
  EXPECT_EQ(s.gJournalAntal, 0);
}

}  // namespace
}  // namespace qv
