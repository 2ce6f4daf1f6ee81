// Every case can be won, and lost: each case's model course, run from five random bases
// spread through all 32 bits, brings the patient to the end of the operation with a
// circulation (a perfusing rhythm and a pressure on the monitor, not only a pH the model still
// calls alive), asleep from the intubation on, at a score no lower than its row's floor in each
// base, and shows the case's lesson; where the lesson is neglect, the same patient neglected
// loses the circulation or scores clearly worse. One ctest entry per case, so the cases run in
// parallel. QV_KURS_TABELL=1 prints the case's row of the model answers' table in
// docs/teacher.md (tools/kurstabell.sh prints them all).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "courses/courses.h"
#include "record/savedsim.h"
#include "savedsim_check.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

// Five of the spread bases: low, middle and high bits set.
constexpr std::array<uint32_t, 5> kKursBaser = {kSpridaBaser[0], kSpridaBaser[2], kSpridaBaser[4], kSpridaBaser[5],
                                                kSpridaBaser[6]};

// Neglect that the patient survives must cost at least this many points a minute of the
// evaluation's median score (60 a minute is every second within limits): a sixth of the best.
constexpr double kKlartSamre = 10.0;

// A course also saves the session every quarter of a minute, as a teacher may at any moment to
// debrief later: every record it saves must open again and hold the session unchanged.
KursResultat Kor(int fall, uint32_t bas, const std::function<void(Kurs&)>& kurs) {
  Kurs k(fall, bas);
  int sekunder = 0;
  std::string refuserad;
  k.Vakt([&](Kurs& x) {
    if (++sekunder % 15 != 0 || !refuserad.empty()) return;
    if (const std::string fel = SparadSomSessionen(x.s); !fel.empty())
      refuserad = "at second " + std::to_string(static_cast<int>(x.s.gSimTid)) + ": " + fel;
  });
  kurs(k);
  EXPECT_EQ(refuserad, "") << "a record saved during the course is refused or changes the session";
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
  ASSERT_TRUE(rad.modell) << "case " << rad.fall << " has no model course";
  std::vector<double> minstaMAP, minstaSaO2, poang, forsummadPoang;
  int levande = 0, forsummadeDoda = 0, korda = 0;
  for (uint32_t bas : kKursBaser) {
    const char* endast = std::getenv("QV_KURS_BAS");  // one base only, in hex, while looking into it
    if (endast && std::strtoul(endast, nullptr, 16) != bas) continue;
    SCOPED_TRACE(::testing::Message() << "case " << rad.fall << ", base 0x" << std::hex << bas);
    const KursResultat m = Kor(rad.fall, bas, rad.modell);
    ++korda;
    EXPECT_TRUE(m.MedCirkulation()) << "not brought through with a circulation: " << m.UtanCirkulation();
    if (m.MedCirkulation()) ++levande;
    // Asleep under the tube and the knife: the eyes never open (a shallowest depth of 0.8 or
    // less), from the intubation to "Surgery is finished".
    EXPECT_EQ(m.vakenUnderS, 0) << "the eyes open for " << m.vakenUnderS << " s from " << m.vakenUnderFran
                                << " s (intubation " << m.intuberadVid << " s, surgery " << m.kirurgiVid
                                << " s, shallowest depth " << m.minstaDjup << ")";
    if (m.minstaDjup < 5e8f) {
      EXPECT_GE(m.minstaDjup, rad.djupGolv) << "the depth came down to " << m.minstaDjup << " at " << m.minstaDjupVid << " s";
    }
    // QV_KURS_DETALJ=1 prints each base's figures, =2 also every series once a minute (or
    // every QV_KURS_STEG seconds), =3 the anaesthetic record as well.
    const char* detalj = std::getenv("QV_KURS_DETALJ");
    if (detalj && std::atoi(detalj) >= 2) SkrivSerier(m);
    if (detalj && std::atoi(detalj) >= 3)
      for (const std::string& rad : m.journal) std::printf("  | %s\n", rad.c_str());
    if (detalj)
      std::printf("  base %08x: induction %d s, tube %d s, surgery %d s, finished %d s, end %d s, death %d s, "
                  "lowest shown MAP %.0f, highest %.0f, SaO2 %.0f, score %.1f/min; at the end %s at %.0f mmHg, "
                  "longest below %.0f mmHg %d s; shallowest depth %.2f at %d s%s\n",
                  bas, m.induktionVid, m.intuberadVid, m.kirurgiVid, m.opKlarVid, m.slutVid, m.dodVid, m.minstaMAP,
                  m.hogstaMAP, m.minstaSaO2, m.poangPerMinut, m.slutRytm.c_str(), m.slutMAP, kTryckGolv,
                  m.utanTryckS, m.minstaDjup, m.minstaDjupVid, m.minstaDjup > 5e8f ? " (not judged)" : "");
    if (detalj) {
      std::printf("    seconds outside the limits:");
      for (std::size_t i = 1; i < m.poangRaknare.size(); ++i) std::printf(" %zu:%d", i, m.poangRaknare[i]);
      std::printf("\n");
    }
    if (rad.lektion) {
      const std::string fel = rad.lektion(m);
      EXPECT_EQ(fel, "") << "the lesson does not show";
    }
    // The floor holds the course at what a competent anaesthetist reaches, in every base: a
    // random event the course meets (a vagal reflex, a fibrillating atrium) is answered, not
    // outvoted by the other bases.
    EXPECT_GE(m.poangPerMinut, rad.poangGolv) << "the course scores below its floor";
    minstaMAP.push_back(m.minstaMAP);
    minstaSaO2.push_back(m.minstaSaO2);
    poang.push_back(m.poangPerMinut);
    if (rad.forsummelse) {
      const KursResultat f = Kor(rad.fall, bas, rad.forsummelse);
      // Neglect is judged by the same measure: a patient without a circulation is lost.
      if (!f.MedCirkulation()) ++forsummadeDoda;
      forsummadPoang.push_back(f.MedCirkulation() ? f.poangPerMinut : -60.0);
      if (rad.forsummelseLektion) {
        const std::string fel = rad.forsummelseLektion(m, f);
        EXPECT_EQ(fel, "") << "the neglect's lesson does not show";
      }
      std::printf("  base %08x: model %s, score %.1f/min; neglect %s, score %.1f/min\n", bas,
                  m.MedCirkulation() ? "brought through" : "lost", m.poangPerMinut,
                  f.MedCirkulation() ? "brought through" : ("lost: " + f.UtanCirkulation()).c_str(), f.poangPerMinut);
    }
  }
  const double poangMedian = Median(poang);
  std::printf("case %2d: alive with a circulation in %d of %d bases, lowest shown MAP %.0f mmHg, lowest SaO2 %.0f %%, "
              "score %.1f/min (medians; floor %.1f)\n",
              rad.fall, levande, korda, Median(minstaMAP), Median(minstaSaO2), poangMedian, rad.poangGolv);
  std::string forsummelse;
  if (rad.forsummelse) {
    const double skillnad = poangMedian - Median(forsummadPoang);
    std::printf("case %2d neglected: lost in %d of %d bases, score %.1f/min lower (median)\n", rad.fall,
                forsummadeDoda, korda, skillnad);
    EXPECT_TRUE(forsummadeDoda > 0 || skillnad >= kKlartSamre)
        << "neglect neither loses the circulation nor costs " << kKlartSamre << " points a minute (" << skillnad << ")";
    char text[96];
    if (forsummadeDoda > 0) std::snprintf(text, sizeof text, " (neglect: lost in %d of %d)", forsummadeDoda, korda);
    else std::snprintf(text, sizeof text, " (neglect: brought through, %.0f points a minute worse)", skillnad);
    forsummelse = text;
  }
  // The table's row, as tools/kurstabell.sh gathers them.
  if (std::getenv("QV_KURS_TABELL"))
    std::printf("| %d | %s%s | %d of %d | %.0f | %.0f | %.1f |\n", rad.fall, rad.kurs, forsummelse.c_str(), levande,
                korda, Median(minstaMAP), Median(minstaSaO2), poangMedian);
}

INSTANTIATE_TEST_SUITE_P(Modellsvar, Kurser, ::testing::ValuesIn(AllaKurser()), Namn);

}  // namespace
}  // namespace qv::testing
