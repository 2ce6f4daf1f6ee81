// The golden runs: two whole sessions at a fixed base, compared each simulated minute with
// the digest of the whole state committed in golden_run.tsv. Every other test checks one
// sub-model or a clinical figure within a tolerance; these runs pin the model bit for bit,
// so a change of the step order, of a table value or of any formula shows here, with the
// minute and the group of state where the runs first part.
//
// When the model changes on purpose, write the values anew and say why in the commit:
//     cmake --build build --target golden
// (the same as QV_GOLDEN_WRITE=1 build/tests/test_engine --gtest_filter='GoldenRun.*').
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bypass_run.h"
#include "case_run.h"
#include "drugs/bolus.h"
#include "engine/surgery.h"
#include "equipment/airway.h"
#include "equipment/anaesthetic_machine.h"
#include "state_digest.h"
#include "views/logic/vagen.h"

namespace qv {
namespace {

using testing::DigestGrupp;

const char* const kFil = QV_SOURCE_DIR "/tests/engine/golden_run.tsv";

// The digest of one simulated minute of a run.
struct Minut {
  int minut = 0;
  std::vector<DigestGrupp> grupper;
};

void Notera(std::vector<Minut>& ut, const Simulation& s) {
  const long t = CLng(s.gSimTid);
  if (t % 60 == 0 && (ut.empty() || ut.back().minut != t / 60))
    ut.push_back({static_cast<int>(t / 60), testing::StateDigest(s)});
}

// Case 15, the healthy man for an arthroscopy, through an hour of a whole anaesthetic by the
// trainee's controls: midazolam by mouth, oxygen by mask on the circle system, propofol,
// fentanyl, rocuronium, intubation, volume control with sevoflurane in oxygen and air,
// surgery with the surgeon's events, then the agent off, the block reversed, spontaneous
// breathing on oxygen and extubation.
struct Artroskopi {
  Simulation& s;
  Driver d;
  Anestesiapparat m;
  LMInput bolus;
  std::vector<Minut>& ut;

  Artroskopi(Simulation& sim, std::vector<Minut>& minuter)
      : s(sim), d(sim, DriverVal{.apparat = ApparatVal::RedanLaddad(), .slumpBas = 15u}), m(sim), bolus(sim), ut(minuter) {}

  // Real seconds as the timers run them, the digest at each whole minute.
  void Sekunder(int n) {
    for (int i = 0; i < n && !d.Dead(); ++i) {
      d.RunRealMs(1000);
      Notera(ut, s);
    }
  }
  void Till(int sekund) { Sekunder(sekund - CLng(s.gSimTid)); }
  // A bolus over `tid` seconds, a portion each real second, as the dialog gives it.
  void Ge(int16_t lm, const std::string& dos, bool ug, int tid) {
    bolus.Oppna(*LMMenyPostFor(lm));
    if (ug) bolus.ValjUg();
    bolus.SattDosText(dos);
    bolus.SattTidText(std::to_string(tid));
    bolus.StartaInjektion();
    ASSERT_TRUE(bolus.Injicerar()) << lm;
    for (int i = 0; i < tid; ++i) {
      Sekunder(1);
      bolus.Timer2Tick();
    }
    d.RunRealMs(500);
    bolus.Timer1Tick();
    bolus.Stangd();
  }

  void Kor() {
    testing::ValjFall(s, 15);
    GePremed(s, PremedVal::MidazolamPO, 7.5);
    TillampaUtrustning(s, UtrustningsVal::Standard, {});
    AnslutGrundmonitorering(s);
    m.Load();
    d.Start();
    Notera(ut, s);
    Sekunder(30);

    m.SattFlik(2);  // the circle system, oxygen by mask
    m.SattGasVal(kGasValO2Luft);
    for (int i = 0; i < 60; ++i) m.SpinnFlode(false, true);
    Till(210);

    ASSERT_NO_FATAL_FAILURE(Ge(2, Format(2.0 * s.gVikt, "0"), false, 20));   // propofol 2 mg/kg
    ASSERT_NO_FATAL_FAILURE(Ge(5, Format(2.0 * s.gVikt, "0"), true, 10));    // fentanyl 2 µg/kg
    ASSERT_NO_FATAL_FAILURE(Ge(38, Format(0.6 * s.gVikt, "0.0"), false, 5)); // rocuronium 0.6 mg/kg
    Sekunder(90);
    for (int forsok = 0; forsok < 5 && s.gIntuberad == 0; ++forsok) {
      Intubation_Click(s);
      Sekunder(5);
    }
    ASSERT_EQ(s.gIntuberad, -1);

    m.SattSlider(RESPSlider::VRull1, 12);
    m.SattSlider(RESPSlider::VRull2, static_cast<int>(7 * s.gVikt));
    m.SattSlider(RESPSlider::VRull3, 5);
    m.TryckKontrollerad();
    m.SattAnestesigas(3);  // sevoflurane 2 %, oxygen 2 and air 2 l/min
    m.SattSlider(RESPSlider::Vrull5, 10);
    for (RESPSlider r : {RESPSlider::VRull1, RESPSlider::VRull2, RESPSlider::VRull3, RESPSlider::Vrull5}) m.TappaFokus(r);
    for (int i = 0; i < 40; ++i) m.SpinnFlode(false, false);
    for (int i = 0; i < 20; ++i) m.SpinnFlode(true, true);
    Till(600);

    Starta(s);
    // The surgeon's script runs by itself; the trainee tops up the opioid half-way.
    Till(1800);
    ASSERT_NO_FATAL_FAILURE(Ge(5, Format(1.0 * s.gVikt, "0"), true, 10));
    Till(2700);

    m.SattSlider(RESPSlider::Vrull5, 0);  // agent off, oxygen only
    m.TappaFokus(RESPSlider::Vrull5);
    for (int i = 0; i < 20; ++i) m.SpinnFlode(true, false);
    for (int i = 0; i < 40; ++i) m.SpinnFlode(false, true);
    Till(3000);
    ASSERT_NO_FATAL_FAILURE(Ge(12, "2", false, 10));  // glycopyrronium with neostigmine, 2 ml
    Till(3200);
    m.TryckSpontan();
    Till(3480);
    Extubation_Click(s);
    Till(3600);
  }
};

std::vector<Minut> KorArtroskopi() {
  std::vector<Minut> ut;
  Simulation s;
  Artroskopi k(s, ut);
  k.Kor();
  EXPECT_FALSE(k.d.Dead());
  std::printf("case 15 after the hour: %d record lines, SaO2 %.1f, MAP %.0f, HR %.0f, TOF %.2f, depth %.2f, %s\n",
              s.gJournalAntal, s.SyrgasMattnad, s.gMedelartartryck, s.gPuls, s.gTOFKvot, s.gAnestesiDjup,
              s.gIntuberad == 0 ? "extubated" : "intubated");
  return ut;
}

std::vector<Minut> KorBypassen() {
  std::vector<Minut> ut;
  Simulation s;
  testing::ValjFall(s, 18);
  s.gGrundMonitorering = s.gGasanalysAnslutet = s.gKADInlagd = s.gArtKatInlagd = s.gCVKInlagd = -1;
  s.gMaxInfusion = 4200;
  testing::Bypass b(s);
  b.efterSekund = [&ut](const Simulation& sim) { Notera(ut, sim); };
  testing::BypassUnderKlamp klamp;
  testing::KorBypass(s, b, klamp);
  EXPECT_EQ(b.fel, "");
  return ut;
}

// ---- the file: a row per run and minute, a column per group, hexadecimal digests ----

using Korningar = std::map<std::string, std::vector<Minut>>;

std::string Hex(uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

void Skriv(const Korningar& k) {
  std::ofstream f(kFil, std::ios::binary);
  f << "# The whole-state digest of the golden runs (tests/engine/golden_run_test.cpp), one row a\n"
       "# simulated minute. Written by: cmake --build build --target golden\n";
  const auto& forsta = k.begin()->second.front().grupper;
  f << "run\tminute";
  for (const DigestGrupp& g : forsta) f << '\t' << g.namn;
  f << '\n';
  for (const auto& [namn, minuter] : k)
    for (const Minut& m : minuter) {
      f << namn << '\t' << m.minut;
      for (const DigestGrupp& g : m.grupper) f << '\t' << Hex(g.varde);
      f << '\n';
    }
}

// The committed rows, run -> minute -> group -> digest text.
std::map<std::string, std::map<int, std::map<std::string, std::string>>> Las() {
  std::map<std::string, std::map<int, std::map<std::string, std::string>>> ut;
  std::ifstream f(kFil);
  std::string rad;
  std::vector<std::string> kolumner;
  while (std::getline(f, rad)) {
    if (rad.empty() || rad[0] == '#') continue;
    std::vector<std::string> falt;
    std::istringstream in(rad);
    for (std::string x; std::getline(in, x, '\t');) falt.push_back(x);
    if (kolumner.empty()) {
      kolumner = falt;
      continue;
    }
    auto& m = ut[falt[0]][std::atoi(falt[1].c_str())];
    for (std::size_t i = 2; i < falt.size() && i < kolumner.size(); ++i) m[kolumner[i]] = falt[i];
  }
  return ut;
}

// Where run `namn` first parts from the committed values: the minute, the groups that differ
// in it, and the first differing minute of every group; "" when it does not.
std::string Skillnad(const std::string& namn, const std::vector<Minut>& minuter,
                     const std::map<int, std::map<std::string, std::string>>& sparat) {
  std::ostringstream ut;
  int forstaMinut = -1;
  std::vector<std::string> forstaGrupper;
  std::map<std::string, int> gruppensForsta;
  std::vector<std::string> ordning;
  for (const Minut& m : minuter) {
    auto it = sparat.find(m.minut);
    for (const DigestGrupp& g : m.grupper) {
      const bool lika = it != sparat.end() && it->second.contains(g.namn) && it->second.at(g.namn) == Hex(g.varde);
      if (lika || gruppensForsta.contains(g.namn)) continue;
      gruppensForsta[g.namn] = m.minut;
      ordning.push_back(g.namn);
      if (forstaMinut < 0) forstaMinut = m.minut;
      if (m.minut == forstaMinut) forstaGrupper.push_back(g.namn);
    }
  }
  const int sista = minuter.empty() ? -1 : minuter.back().minut;
  const int sparadSista = sparat.empty() ? -1 : sparat.rbegin()->first;
  if (forstaMinut < 0 && sista == sparadSista) return "";
  if (forstaMinut < 0) {
    ut << namn << ": the run ends at minute " << sista << ", the committed one at minute " << sparadSista;
    return ut.str();
  }
  ut << namn << ": first differs at minute " << forstaMinut << " in";
  for (const std::string& g : forstaGrupper) ut << ' ' << g;
  ut << "; first minute of each group:";
  for (const std::string& g : ordning) ut << ' ' << g << ' ' << gruppensForsta[g];
  return ut.str();
}

TEST(GoldenRun, TheWholeStateFollowsTheCommittedDigestEveryMinute) {
  Korningar k;
  k["bypass"] = KorBypassen();
  k["case15"] = KorArtroskopi();
  ASSERT_FALSE(HasFailure()) << "a run did not go as scripted";
  EXPECT_EQ(k["case15"].back().minut, 60);

  const auto sparat = Las();
  std::string fel;
  for (const auto& [namn, minuter] : k) {
    const auto it = sparat.find(namn);
    const std::string s = Skillnad(namn, minuter, it == sparat.end() ? decltype(it->second){} : it->second);
    if (!s.empty()) fel += s + "\n";
  }
  if (const char* skriv = std::getenv("QV_GOLDEN_WRITE"); skriv && *skriv) {
    Skriv(k);
    std::printf("wrote %s\n%s", kFil, fel.empty() ? "no digest changed\n" : fel.c_str());
    return;
  }
  ASSERT_FALSE(sparat.empty()) << "no committed values in " << kFil;
  EXPECT_EQ(fel, "") << "the model has changed; if on purpose, write the values anew with "
                        "`cmake --build build --target golden` and say why in the commit";
}

// The digest sees a change of one bit of one value, and tells its group.
TEST(GoldenRun, TheDigestTellsTheGroupOfAChangedValue) {
  Simulation a;
  testing::ValjFall(a, 15);
  struct Andring {
    const char* grupp;
    void (*andra)(Simulation&);
  };
  const Andring andringar[] = {
      {"model", [](Simulation& s) { s.gPuls = std::nextafter(s.gPuls, 1000.0f); }},
      {"tables", [](Simulation& s) { s.gGasBlodGas[4] = std::nextafter(s.gGasBlodGas[4], 1.0f); }},
      {"record", [](Simulation& s) { s.gJournalRader[180] += "x"; }},
      {"breathing", [](Simulation& s) { s.AndningsBild.push_back({}); }},
      {"random", [](Simulation& s) { s.slump.Script({0.5}); }},
      {"machine", [](Simulation& s) { s.RESP.Etikett40 = "1 %"; }},
  };
  const auto fore = testing::StateDigest(a);
  for (const Andring& x : andringar) {
    Simulation b = a;
    x.andra(b);
    const auto efter = testing::StateDigest(b);
    ASSERT_EQ(efter.size(), fore.size());
    std::string andrade;
    for (std::size_t i = 0; i < fore.size(); ++i)
      if (fore[i].varde != efter[i].varde) andrade += (andrade.empty() ? "" : " ") + fore[i].namn;
    EXPECT_EQ(andrade, x.grupp);
  }
  Simulation c = a;
  c.texter = nullptr;  // not state
  const auto utanTexter = testing::StateDigest(c);
  for (std::size_t i = 0; i < fore.size(); ++i) EXPECT_EQ(utanTexter[i].varde, fore[i].varde) << fore[i].namn;
}

// Every field of every struct of the state is read by the digest: a field added to the state
// and not to tests/engine/state_digest.cpp is named here.
TEST(GoldenRun, TheDigestReadsEveryFieldOfTheState) {
  namespace fs = std::filesystem;
  std::map<std::string, std::vector<std::string>> deklarerade;
  std::vector<fs::path> filer = {fs::path(QV_SOURCE_DIR) / "engine/simulation.h"};
  for (const auto& e : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "engine/state")) filer.push_back(e.path());
  for (const fs::path& p : filer) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    for (auto& [namn, falt] : testing::StructFalt(text.str())) deklarerade[namn] = falt;
  }
  ASSERT_GT(deklarerade["ModelState"].size(), 100u);
  const auto lasta = testing::DigestFalt();
  std::string saknas;
  for (const auto& [namn, falt] : deklarerade) {
    const auto it = lasta.find(namn);
    for (const std::string& f : falt)
      if (it == lasta.end() || !it->second.contains(f)) saknas += " " + namn + "::" + f;
  }
  EXPECT_EQ(saknas, "") << "add these to the digest in tests/engine/state_digest.cpp";

  // The reader of the declarations itself.
  const auto t = testing::StructFalt(
      "struct A : B {\n  int16_t a = -1, b = 0;  // x, y\n  std::array<float, 51> c{};\n"
      "  std::string d = \"1, 2 (3)\";\n  float e[3];\n  void F(int x) const;\n  static constexpr int k = 1;\n};\n"
      "struct C {};\n");
  EXPECT_EQ(t.at("A"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_TRUE(t.at("C").empty());
}

}  // namespace
}  // namespace qv
