// What the model's children teach: one size factor maps each child onto the model's adult, so a
// dose per kg, his blood, his lungs' store of oxygen and his fluids are an adult's scaled, not a
// child's. Each figure the teacher's guide gives for cases 13, 1 and 2 (and the adult case 15
// beside them) is measured here the trainee's way (the bolus dialog, the drips, the machine's
// flowmeters, the premedication window), as the median over bases 1, 7 and 2147483647, and held
// against the guide's own table ("What the model's children teach" in docs/teacher.md), so a
// figure the model has left behind fails with the one to write.
// QV_BARN_TABELL=1 prints the table's rows as measured, for pasting into the guide.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "course.h"
#include "courses/courses.h"
#include "engine/size_factor.h"
#include "side_by_side.h"
#include "views/logic/larm.h"

namespace qv::testing {
namespace {

constexpr std::array<uint32_t, 3> kBaser = {1u, 7u, 2147483647u};
constexpr std::array<int, 4> kFall = {13, 1, 2, 15};
constexpr float kAldrig = -1.0f;  // the figure's moment never came

bool Barn(int fall) { return fall != 15; }

// One figure of the table: its row's first cell, what it measures on one case and base, and
// how far the guide's rounded figure may lie from the median measured.
struct Figur {
  std::string namn;
  std::function<float(int fall, uint32_t bas)> mat;
  float tolerans;
};

// Three minutes of oxygen at 6 l/min by mask on the circle, as the children's courses begin.
void Syresatt(Kurs& k) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
}

// A relaxant's block: the lowest twitch in the six minutes after `mgPerKg` (the onsets run up
// to five), and the seconds to a train-of-four ratio below 0.1.
struct Block {
  float twitch = 1.0f;
  float tofUnder01 = kAldrig;
};
Block Relaxant(int fall, uint32_t bas, int16_t lm, double mgPerKg) {
  // Each case runs on a thread of its own; a run gives two of the table's figures.
  thread_local std::map<std::tuple<int, uint32_t, int16_t>, Block> gjorda;
  const auto nyckel = std::make_tuple(fall, bas, lm);
  if (auto it = gjorda.find(nyckel); it != gjorda.end()) return it->second;
  Kurs k(fall, bas);
  Syresatt(k);
  k.Bolus(lm, mgPerKg);
  Block b;
  for (int t = 5; t <= 360; ++t) {
    b.twitch = std::min(b.twitch, k.s.gMuskelstyrka);
    if (b.tofUnder01 < 0 && k.s.gTOFKvot < 0.1f) b.tofUnder01 = static_cast<float>(t);
    k.Sekund();
  }
  return gjorda[nyckel] = b;
}

// Apnoea: after three minutes of oxygen by mask, rocuronium 1.2 mg/kg and no ventilation; the
// seconds from the dose to an SaO2 below 90 %.
float Apnoe(int fall, uint32_t bas) {
  Kurs k(fall, bas);
  Syresatt(k);
  const int dos = k.Tid();
  k.Bolus(lm::kRokuronium, 1.2);
  return k.KorTills([](const Simulation& x) { return x.SyrgasMattnad < 90.0f; }, 1800)
             ? static_cast<float>(k.Tid() - dos)
             : kAldrig;
}

// An induction dose alone over 10 s: the deepest depth within three minutes, and the seconds
// from the start of the injection to the face's closed eyes (a depth above 0.8).
struct Somn {
  float djup = 0.0f;
  float till08 = kAldrig;
};
Somn Induktionsdos(int fall, uint32_t bas, int16_t lm, double mgPerKg) {
  thread_local std::map<std::tuple<int, uint32_t, int16_t>, Somn> gjorda;
  const auto nyckel = std::make_tuple(fall, bas, lm);
  if (auto it = gjorda.find(nyckel); it != gjorda.end()) return it->second;
  Kurs k(fall, bas);
  k.Sekunder(30);
  const int start = k.Tid();
  k.Bolus(lm, mgPerKg, 10);
  Somn r;
  for (int t = k.Tid(); t <= start + 180 && !k.Dod(); t = k.Tid()) {
    r.djup = std::max(r.djup, k.s.gAnestesiDjup);
    if (r.till08 < 0 && k.s.gAnestesiDjup > kSoverDjup) r.till08 = static_cast<float>(t - start);
    k.Sekund();
  }
  return gjorda[nyckel] = r;
}

// The doses a textbook gives a child and an adult.
double PropofolDos(int fall) { return Barn(fall) ? 3.5 : 2.0; }
double MidazolamDos(int fall) { return Barn(fall) ? 0.5 : 0.1; }
// 4-2-1: 4 ml/kg/h for the first 10 kg, 2 for the next 10, 1 for each kg above.
int Underhall421(double kg) {
  return static_cast<int>(std::lround(4.0 * std::min(kg, 10.0) + 2.0 * std::clamp(kg - 10.0, 0.0, 10.0) +
                                      std::max(kg - 20.0, 0.0)));
}

// Two hours awake on the table with his maintenance by 4-2-1 of Ringer's: what the alarms
// compare in the first hour (medians), the fall of temperature over it, and the blood short at
// the end, % of what he came with.
struct Vila {
  float puls = 0, urin = 0, minutvolym = 0, kylning = 0, blodKort = 0;
};
Vila TvaTimmar(int fall, uint32_t bas) {
  thread_local std::map<std::pair<int, uint32_t>, Vila> gjorda;
  const auto nyckel = std::make_pair(fall, bas);
  if (auto it = gjorda.find(nyckel); it != gjorda.end()) return it->second;
  Kurs k(fall, bas);
  k.Dropp(1, Vatska::Ringer, Underhall421(k.s.gVikt));
  k.Sekund();
  const float temp0 = k.s.gTemperatur, blod0 = k.s.gBlodvolym;
  std::vector<double> puls, urin, flode;
  for (int t = 0; t < 3600; ++t) {
    k.Sekund();
    puls.push_back(LarmVarde(k.s, 1));
    flode.push_back(LarmVarde(k.s, 5));
    urin.push_back(LarmVarde(k.s, 10));
  }
  Vila v;
  v.kylning = temp0 - k.s.gTemperatur;
  v.puls = static_cast<float>(Median(puls));
  v.minutvolym = static_cast<float>(Median(flode));
  v.urin = static_cast<float>(Median(urin));
  k.Minuter(60);
  v.blodKort = 100.0f * (blod0 - k.s.gBlodvolym) / blod0;
  return gjorda[nyckel] = v;
}

// The cooling under an anaesthetic: the case's model course, the fall of temperature over the
// half hour from its induction, °C an hour.
float KylningUnderAnestesi(int fall, uint32_t bas) {
  Kurs k(fall, bas);
  k.Serie("Temp", [](const Simulation& x) { return x.gTemperatur; });
  AllaKurser()[static_cast<std::size_t>(fall - 1)]->modell(k);
  const int t0 = k.r.induktionVid;
  return 2.0f * (k.r.Varde("Temp", t0) - k.r.Varde("Temp", t0 + 1800));
}

// The whole table, in the guide's order.
std::vector<Figur> Figurer() {
  std::vector<Figur> f;
  struct Rel {
    const char* namn;
    int16_t lm;
    double mgPerKg;
  };
  static constexpr Rel kRelaxanter[] = {{"rocuronium 0.6 mg/kg", lm::kRokuronium, 0.6},
                                        {"vecuronium 0.1 mg/kg", lm::kVekuron, 0.1},
                                        {"atracurium 0.5 mg/kg", lm::kAtrakurium, 0.5},
                                        {"cisatracurium 0.15 mg/kg", lm::kCisatrakurium, 0.15},
                                        {"pancuronium 0.1 mg/kg", lm::kPankuron, 0.1}};
  // The twitch to a twentieth: the bases move it by less than a hundredth. An onset to 10 s
  // or a tenth of it, the time a trainee watching the bars could tell.
  for (const Rel& r : kRelaxanter) {
    f.push_back({std::string(r.namn) + ": lowest twitch",
                 [r](int fall, uint32_t bas) { return Relaxant(fall, bas, r.lm, r.mgPerKg).twitch; }, 0.05f});
    f.push_back({std::string(r.namn) + ": s to a TOF ratio below 0.1 (-1 never)",
                 [r](int fall, uint32_t bas) { return Relaxant(fall, bas, r.lm, r.mgPerKg).tofUnder01; }, 15.0f});
  }
  // Apnoea to half a minute: a sixth of the published margin between the ages.
  f.push_back({"apnoea after 3 min of oxygen 6 l/min by mask and rocuronium 1.2 mg/kg: s to SaO2 90 %", Apnoe, 30.0f});
  f.push_back({"blood, ml/kg of his own weight",
               [](int fall, uint32_t bas) {
                 Kurs k(fall, bas);
                 k.Sekund();
                 return static_cast<float>(TillEgen(k.s, k.s.gBlodvolym) / k.s.gVikt);
               },
               2.0f});
  f.push_back({"Ringer's 20 ml/kg at the lines' maximum: CVP rise, mmHg",
               [](int fall, uint32_t bas) {
                 Kurs k(fall, bas);
                 k.Venflon(true);
                 k.Sekund();
                 const float fore = k.s.gCVP;
                 k.Dropp(1, Vatska::Ringer, Kurs::kMax);
                 const double mal = 20.0 * k.s.gVikt;
                 k.KorTills([&](const Simulation&) { return k.Infunderat(1) >= mal; }, 3600);
                 return k.s.gCVP - fore;
               },
               0.3f});
  // Depths to a twentieth, times to 10 s (the face window refreshes each second; a median of
  // three bases whose random stimulation moves the depth by a few hundredths).
  f.push_back({"propofol alone over 10 s, 3.5 mg/kg (the adult 2): deepest depth",
               [](int fall, uint32_t bas) { return Induktionsdos(fall, bas, lm::kPropofol, PropofolDos(fall)).djup; },
               0.05f});
  f.push_back({"the same: s to closed eyes, depth 0.8 (-1 never)",
               [](int fall, uint32_t bas) { return Induktionsdos(fall, bas, lm::kPropofol, PropofolDos(fall)).till08; },
               10.0f});
  f.push_back({"thiopental alone over 10 s, 5 mg/kg: deepest depth",
               [](int fall, uint32_t bas) { return Induktionsdos(fall, bas, lm::kTiopental, 5.0).djup; }, 0.05f});
  // The BIS to 3: the face shows whole numbers, and the bases' stimulation moves it by 1-2.
  f.push_back({"midazolam by mouth half an hour before, 0.5 mg/kg (the adult 0.1): BIS on arrival",
               [](int fall, uint32_t bas) {
                 Kurs k(fall, bas);
                 k.Premedicinera(PremedVal::MidazolamPO, MidazolamDos(fall) * k.s.gVikt);
                 k.Sekunder(30);
                 return static_cast<float>(k.BIS());
               },
               3.0f});
  // The two-hour figures: to a tenth of a degree, a point of the blood volume, and the
  // alarms' values to a tenth of what each is.
  auto vila = [](float Vila::*falt) {
    return [falt](int fall, uint32_t bas) { return TvaTimmar(fall, bas).*falt; };
  };
  f.push_back({"awake on the table: heart rate, /min (low alarm 40)", vila(&Vila::puls), 8.0f});
  f.push_back({"awake on the table: urine, ml/h of his own (low alarm 20)", vila(&Vila::urin), 2.0f});
  f.push_back({"awake on the table: cardiac output, l/min of his own (low alarm 3)", vila(&Vila::minutvolym), 0.3f});
  f.push_back({"awake on the table: temperature fall in the first hour, °C", vila(&Vila::kylning), 0.1f});
  f.push_back({"4-2-1 Ringer's for 2 h awake: blood short at the end, %", vila(&Vila::blodKort), 1.0f});
  f.push_back({"the model course: cooling in the half hour from the induction, °C an hour", KylningUnderAnestesi,
               0.1f});
  return f;
}

// A guide's table: each row's first cell and its four numbers (case 13, 1, 2, 15).
std::map<std::string, std::vector<float>> GuidensTabell(const std::string& guide) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/docs/" + guide);
  std::map<std::string, std::vector<float>> t;
  std::string rad;
  while (std::getline(in, rad)) {
    if (rad.rfind("| ", 0) != 0) continue;
    std::vector<std::string> celler;
    std::stringstream ss(rad.substr(1));
    for (std::string c; std::getline(ss, c, '|');) {
      const auto a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
      celler.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
    }
    if (celler.size() < 5) continue;
    std::vector<float> v;
    for (std::size_t i = 1; i <= 4; ++i) v.push_back(celler[i] == "never" ? kAldrig : std::strtof(celler[i].c_str(), nullptr));
    t[celler[0]] = v;
  }
  return t;
}

std::string Skriv(float x, float tolerans) {
  if (x == kAldrig) return "never";
  char text[32];
  std::snprintf(text, sizeof text, tolerans < 0.1f ? "%.2f" : tolerans < 1.0f ? "%.1f" : "%.0f", x);
  return text;
}

TEST(Barnen, EveryFigureTheTeachersGuideGivesForTheChildrenHolds) {
  const std::vector<Figur> figurer = Figurer();
  // The four cases in parallel: each is a patient of its own.
  std::vector<std::future<std::vector<float>>> jobb;
  for (int fall : kFall)
    jobb.push_back(std::async(std::launch::async, [&figurer, fall] {
      std::vector<float> v;
      for (const Figur& f : figurer) {
        std::vector<double> baser;
        for (uint32_t bas : kBaser) baser.push_back(f.mat(fall, bas));
        v.push_back(static_cast<float>(Median(baser)));
      }
      return v;
    }));
  std::vector<std::vector<float>> matt;  // [case][figure]
  for (auto& j : jobb) matt.push_back(j.get());
  const bool skriv = std::getenv("QV_BARN_TABELL") != nullptr;
  for (std::size_t i = 0; i < figurer.size() && skriv; ++i) {
    std::string rad = "| " + figurer[i].namn + " |";
    for (std::size_t c = 0; c < kFall.size(); ++c) {
      rad += ' ';
      rad += Skriv(matt[c][i], figurer[i].tolerans);
      rad += " |";
    }
    std::printf("%s\n", rad.c_str());
  }
  // Both guides give the same table, the teacher's to prepare a class, the trainee's to dose.
  for (const char* guide : {"teacher.md", "trainee.md"}) {
    const auto tabell = GuidensTabell(guide);
    for (std::size_t i = 0; i < figurer.size(); ++i) {
      const Figur& f = figurer[i];
      const auto it = tabell.find(f.namn);
      if (it == tabell.end()) {
        ADD_FAILURE() << "docs/" << guide << " has no row \"" << f.namn << "\"";
        continue;
      }
      for (std::size_t c = 0; c < kFall.size(); ++c) {
        const float given = it->second[c], x = matt[c][i];
        const bool ok = (given == kAldrig || x == kAldrig) ? given == x : std::fabs(given - x) <= f.tolerans;
        EXPECT_TRUE(ok) << "docs/" << guide << ", case " << kFall[c] << ", " << f.namn << ": the guide gives "
                        << Skriv(given, f.tolerans) << ", measured " << Skriv(x, f.tolerans) << " (within "
                        << f.tolerans << ")";
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// The children's courses treat a rate below the slowest of the child's age at rest: the same
// 1st centiles the evaluation's limits by age are scaled from (data/tables/heart_rate_by_age.tsv,
// whose source column gives them), at the first month of every band and the last.
TEST(Barnen, TheSlowingACourseTreatsIsTheFirstCentileOfTheChildsAge) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/tables/heart_rate_by_age.tsv");
  int band = 0;
  for (std::string rad; std::getline(in, rad);) {
    const auto c = rad.find("centiles ");
    if (rad.empty() || rad[0] == '#' || c == std::string::npos) continue;
    std::istringstream falt(rad);
    int fran = 0, till = 0;
    falt >> fran >> till;
    const float centil = std::strtof(rad.c_str() + c + 9, nullptr);
    EXPECT_EQ(Kurs::BarnetsBradykardi(fran), centil) << "from " << fran << " months";
    EXPECT_EQ(Kurs::BarnetsBradykardi(till - 1), centil) << "up to " << till << " months";
    ++band;
  }
  EXPECT_EQ(band, 13);
  EXPECT_EQ(Kurs::BarnetsBradykardi(216), 50.0f);  // an adult's
}

}  // namespace
}  // namespace qv::testing
