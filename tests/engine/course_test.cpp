// Every case can be won, and lost: each case's model course, run from five random bases
// spread through all 32 bits, keeps the patient alive to the end of the operation and shows
// the case's lesson; where the lesson is neglect, the same patient neglected dies or scores
// clearly worse. One ctest entry per case, so the cases run in parallel.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "courses/courses.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

// Five of the spread bases: low, middle and high bits set.
constexpr std::array<uint32_t, 5> kKursBaser = {kSpridaBaser[0], kSpridaBaser[2], kSpridaBaser[4], kSpridaBaser[5],
                                                kSpridaBaser[6]};

// Neglect that the patient survives must cost at least this many points a minute of the
// evaluation's median score (60 a minute is every second within limits): a sixth of the best.
constexpr double kKlartSamre = 10.0;

KursResultat Kor(int fall, uint32_t bas, const std::function<void(Kurs&)>& kurs) {
  Kurs k(fall, bas);
  kurs(k);
  if (k.r.opKlarVid == 0 && k.Dod()) k.r.slutVid = k.r.dodVid;
  return k.r;
}

void SkrivSerier(const KursResultat& r) {
  std::printf("  %6s", "s");
  for (const auto& [namn, v] : r.serier) std::printf(" %8s", namn.c_str());
  std::printf("  events\n");
  const char* steg = std::getenv("QV_KURS_STEG");  // seconds between lines, 60 unless set
  const int d = steg ? std::max(1, std::atoi(steg)) : 60;
  for (int t = d; t <= r.slutVid; t += d) {
    std::printf("  %6d", t);
    for (const auto& [namn, v] : r.serier) std::printf(" %8.2f", r.Varde(namn, t));
    for (const Handelse& h : r.handelser)
      if (h.tid > t - d && h.tid <= t) std::printf("  %d@%d", h.kod, h.tid);
    std::printf("\n");
  }
}

std::string Namn(const ::testing::TestParamInfo<const KursRad*>& info) {
  char namn[16];
  std::snprintf(namn, sizeof namn, "Fall%02d", info.param->fall);
  return namn;
}

class Kurser : public ::testing::TestWithParam<const KursRad*> {};

TEST_P(Kurser, TheModelCourseBringsThePatientThroughAndTeachesTheLesson) {
  const KursRad& rad = *GetParam();
  if (!rad.modell) GTEST_SKIP() << "case " << rad.fall << " has no course yet";
  std::vector<double> minstaMAP, minstaSaO2, poang, forsummadPoang;
  int levande = 0, forsummadeDoda = 0;
  for (uint32_t bas : kKursBaser) {
    const char* endast = std::getenv("QV_KURS_BAS");  // one base only, in hex, while looking into it
    if (endast && std::strtoul(endast, nullptr, 16) != bas) continue;
    SCOPED_TRACE(::testing::Message() << "case " << rad.fall << ", base 0x" << std::hex << bas);
    const KursResultat m = Kor(rad.fall, bas, rad.modell);
    EXPECT_TRUE(m.VidLiv()) << "died at " << m.dodVid << " s";
    EXPECT_TRUE(m.NaddeSlut()) << "the operation did not finish (last second " << m.slutVid << ")";
    if (m.VidLiv() && m.NaddeSlut()) ++levande;
    // QV_KURS_DETALJ=1 prints each base's figures, =2 also every series once a minute (or
    // every QV_KURS_STEG seconds), =3 the anaesthetic record as well.
    const char* detalj = std::getenv("QV_KURS_DETALJ");
    if (detalj && std::atoi(detalj) >= 2) SkrivSerier(m);
    if (detalj && std::atoi(detalj) >= 3)
      for (const std::string& rad : m.journal) std::printf("  | %s\n", rad.c_str());
    if (detalj)
      std::printf("  base %08x: induction %d s, surgery %d s, finished %d s, end %d s, death %d s, lowest MAP %.0f, highest %.0f, SaO2 %.0f, score %.1f/min\n",
                  bas, m.induktionVid, m.kirurgiVid, m.opKlarVid, m.slutVid, m.dodVid, m.minstaMAP, m.hogstaMAP, m.minstaSaO2, m.poangPerMinut);
    if (detalj) {
      std::printf("    seconds outside the limits:");
      for (std::size_t i = 1; i < m.poangRaknare.size(); ++i) std::printf(" %zu:%d", i, m.poangRaknare[i]);
      std::printf("\n");
    }
    if (rad.lektion) {
      const std::string fel = rad.lektion(m);
      EXPECT_EQ(fel, "") << "the lesson does not show";
    }
    minstaMAP.push_back(m.minstaMAP);
    minstaSaO2.push_back(m.minstaSaO2);
    poang.push_back(m.poangPerMinut);
    if (rad.forsummelse) {
      const KursResultat f = Kor(rad.fall, bas, rad.forsummelse);
      if (!f.VidLiv()) ++forsummadeDoda;
      forsummadPoang.push_back(f.VidLiv() ? f.poangPerMinut : -60.0);
      if (rad.forsummelseLektion) {
        const std::string fel = rad.forsummelseLektion(m, f);
        EXPECT_EQ(fel, "") << "the neglect's lesson does not show";
      }
      std::printf("  base %08x: model %s, score %.1f/min; neglect %s, score %.1f/min\n", bas,
                  m.VidLiv() ? "alive" : "dead", m.poangPerMinut, f.VidLiv() ? "alive" : "dead", f.poangPerMinut);
    }
  }
  std::printf("case %2d: alive in %d of %zu bases, lowest MAP %.0f mmHg, lowest SaO2 %.0f %%, score %.1f/min (medians)\n",
              rad.fall, levande, kKursBaser.size(), Median(minstaMAP), Median(minstaSaO2), Median(poang));
  if (rad.forsummelse) {
    const double skillnad = Median(poang) - Median(forsummadPoang);
    std::printf("case %2d neglected: dead in %d of %zu bases, score %.1f/min lower (median)\n", rad.fall,
                forsummadeDoda, kKursBaser.size(), skillnad);
    EXPECT_TRUE(forsummadeDoda > 0 || skillnad >= kKlartSamre)
        << "neglect neither kills nor costs " << kKlartSamre << " points a minute (" << skillnad << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Modellsvar, Kurser, ::testing::ValuesIn(AllaKurser()), Namn);

}  // namespace
}  // namespace qv::testing
