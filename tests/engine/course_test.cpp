// Every case can be won, and lost: each case's model course, run from five random bases
// spread through all 32 bits, brings the patient to the end of the operation with a
// circulation (a perfusing rhythm and a pressure on the monitor, not only a pH the model still
// calls alive), asleep from the intubation on, at a score no lower than its row's floor in each
// base, and shows the case's lesson; where the lesson is neglect, the same patient neglected
// loses the circulation or scores clearly worse. One ctest entry per case, so the cases run in
// parallel. QV_KURS_TABELL=1 prints the case's row of the model answers' table in
// docs/teacher.md (tools/kurstabell.sh prints them all).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "courses/courses.h"
#include "engine/cases.h"
#include "engine/table_layout.h"
#include "kontrollfonster.h"
#include "record/savedsim.h"
#include "savedsim_check.h"
#include "side_by_side.h"
#include "sparade_falt.h"
#include "state_digest.h"

namespace qv::testing {
namespace {

// Five of the spread bases: low, middle and high bits set.
constexpr std::array<uint32_t, 5> kKursBaser = {kSpridaBaser[0], kSpridaBaser[2], kSpridaBaser[4], kSpridaBaser[5],
                                                kSpridaBaser[6]};

// Neglect that the patient survives must cost at least this many points a minute of the
// evaluation's median score (60 a minute is every second within limits): a sixth of the best.
constexpr double kKlartSamre = 10.0;

// The bases whose model course is also saved and opened again beside the live session
// (three of the five, spread through all 32 bits).
constexpr std::array<uint32_t, 3> kOppnaBaser = {kKursBaser[0], kKursBaser[2], kKursBaser[4]};
// How long an opened record runs beside the live session, and how far its vital signs may be
// from the live ones at any second of it. The first seconds after the opening carry the
// airway pressure of the breathing phase the session was saved in, which the record does not
// hold (its saved mean stands for it): the venous and the arterial pressure may differ by more
// in them, up to kForstaS.
constexpr int kBredvidS = 180;
constexpr int kForstaS = 2;
constexpr float kTolPuls = 3.0f, kTolTryck = 4.0f, kTolCVP = 1.0f, kTolSaO2 = 1.0f;
constexpr float kTolTryckForsta = 4.0f, kTolCVPForsta = 2.0f;

// A teacher saves the session at this moment and opens it later through the windows' restore:
// every saved variable comes back as it was, and left alone for three minutes the opened
// patient goes on as the session would have (a copy of it, run beside with the same base).
// Empty when it does, else what differs.
// The largest differences of the records opened so far (after the first seconds), for the
// case's summary line: HR, shown MAP, CVP, SaO2.
struct Oppnade {
  int antal = 0;
  std::array<float, 4> storst{};
};
Oppnade& OppnadeHittills() {
  static Oppnade o;
  return o;
}

std::string OppnaBredvid(const Simulation& levande, uint32_t bas, int annatFall) {
  auto a = std::make_unique<Simulation>(levande);
  // On screen the theatre view is open through every session (it shows the drips' bags).
  a->gPatientOppen = -1;
  const Kontrollfonster fore(*a);
  const std::string post = ByggSparadPost(*a, "", &fore);
  auto b = std::make_unique<Simulation>();
  ValjFall(*b, annatFall);  // another patient before: everything must be replaced
  Kontrollfonster efter(*b);
  std::string fel;
  if (!OppnaSparadSimulering(*b, post, TomtInstallningslager{}, &efter, &fel)) return "refused: " + fel;
  std::string olika = OlikaSparadeFalt(*b, *a);
  if (b->gJournalRader != a->gJournalRader) olika += "the record's lines\n";
  if (std::getenv("QV_OPPNA_DETALJ"))
    std::printf("    the heart-lung machine's net volume %.0f ml (rebuilt %.0f), reservoir %.0f ml (rebuilt %.0f)\n",
                a->gECCVolymBalans[1], b->gECCVolymBalans[1], ECCReservoarVolym(a->ECCReservoarNiva),
                ECCReservoarVolym(b->ECCReservoarNiva));
  if (!olika.empty()) return "saved fields differ (opened vs saved):\n" + olika;
  ++OppnadeHittills().antal;
  Driver da(*a, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = bas});
  Driver db(*b, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = bas});
  // QV_OPPNA_FALT=1 names the fields of the state that differ after the engine's start.
  if (std::getenv("QV_OPPNA_FALT")) {
    da.Start();
    db.Start();
    const auto fa = FaltDigest(*a), fb = FaltDigest(*b);
    for (const auto& [namn, h] : fa)
      if (fb.at(namn) != h) std::printf("    differs after the start: %s\n", namn.c_str());
  }
  struct Figur {
    const char* namn;
    float (*varde)(const Simulation&);
    float tol, tolForsta;
    float storst = 0;  // the largest difference measured against its tolerance
    int vid = 0;
    float va = 0, vb = 0;
  };
  Figur figurer[] = {{"HR", [](const Simulation& s) { return s.gPuls; }, kTolPuls, kTolPuls},
                     {"shown MAP", [](const Simulation& s) { return static_cast<float>(VisatMedeltryck(s)); }, kTolTryck, kTolTryckForsta},
                     {"CVP", [](const Simulation& s) { return s.gCVP; }, kTolCVP, kTolCVPForsta},
                     {"SaO2", [](const Simulation& s) { return s.SyrgasMattnad; }, kTolSaO2, kTolSaO2}};
  for (int t = 1; t <= kBredvidS; ++t) {
    const int na = da.RunSeconds(1), nb = db.RunSeconds(1);
    if (na != nb) return "one died at " + std::to_string(t) + " s, the other did not";
    if (na == 0) break;
    for (std::size_t i = 0; i < std::size(figurer); ++i) {
      Figur& f = figurer[i];
      if (t > kForstaS) OppnadeHittills().storst[i] = std::max(OppnadeHittills().storst[i], std::abs(f.varde(*a) - f.varde(*b)));
      const float d = std::abs(f.varde(*a) - f.varde(*b)) * f.tol / (t <= kForstaS ? f.tolForsta : f.tol);
      if (!(d <= f.storst)) f.storst = d, f.vid = t, f.va = f.varde(*a), f.vb = f.varde(*b);
    }
  }
  std::string ut;
  for (const Figur& f : figurer) {
    if (std::getenv("QV_OPPNA_DETALJ"))
      std::printf("    %-9s largest difference %.2f of %.1f at %d s (live %.2f, opened %.2f)\n", f.namn, f.storst, f.tol,
                  f.vid, f.va, f.vb);
    if (!(f.storst <= f.tol)) {
      char text[160];
      std::snprintf(text, sizeof text, "%s %.1f opened vs %.1f live at %d s of %d; ", f.namn, f.vb, f.va, f.vid, kBredvidS);
      ut += text;
    }
  }
  return ut;
}

// The moments of a course a teacher saves at: half a minute after each of the surgeon's
// events, two minutes into the bypass and a minute after weaning from it, every twenty minutes,
// and the end (at or after "Surgery is finished"). Each is opened beside the live session.
void SparaOchOppnaUnderKursen(Kurs& k, uint32_t bas, std::vector<std::string>& fel) {
  const int annat = k.r.fall == 15 ? 12 : 15;
  k.Vakt([&fel, bas, annat, handelser = std::size_t{0}, paPump = false, avvand = false,
          vantande = std::vector<std::pair<int, std::string>>{}](Kurs& x) mutable {
    const int t = x.Tid();
    for (; handelser < x.r.handelser.size(); ++handelser)
      vantande.emplace_back(t + 30, "30 s after the surgeon's event " + std::to_string(x.r.handelser[handelser].kod));
    if (!paPump && x.s.gECCFlode > 1.0f) {
      paPump = true;
      vantande.emplace_back(t + 120, "on the pump");
    }
    if (paPump && !avvand && x.s.gECCFlode == 0.0f && x.s.gECCVenosOppning >= 100.0f) {
      avvand = true;
      vantande.emplace_back(t + 60, "after weaning");
    }
    if (t % 1200 == 600) vantande.emplace_back(t, "at " + std::to_string(t / 60) + " min");
    for (auto it = vantande.begin(); it != vantande.end();) {
      if (it->first > t) { ++it; continue; }
      if (std::getenv("QV_OPPNA_DETALJ")) std::printf("  opened at %d s (%s)\n", t, it->second.c_str());
      const std::string vad = OppnaBredvid(x.s, bas, annat);
      if (!vad.empty()) fel.push_back("saved at " + std::to_string(t) + " s (" + it->second + "): " + vad);
      it = vantande.erase(it);
    }
  });
}

// The records the courses saved and opened whole, since the last case's summary.
int& OppnadeVar30s() {
  static int antal = 0;
  return antal;
}

// A course also saves the session every quarter of a minute, as a teacher may at any moment to
// debrief later: every record it saves must pass the whole-record checks and hold the session
// unchanged, and every other one (each half minute) is opened as the program opens it. With
// `oppna`, records saved at moments spread through the course are opened and run beside the
// live session.
KursResultat Kor(int fall, uint32_t bas, const std::function<void(Kurs&)>& kurs, bool oppna = false) {
  Kurs k(fall, bas);
  int sekunder = 0;
  std::string refuserad;
  auto oppnad = std::make_unique<Simulation>();
  k.Vakt([&](Kurs& x) {
    if (++sekunder % 15 != 0 || !refuserad.empty()) return;
    if (const std::string fel = SparadSomSessionen(x.s); !fel.empty()) {
      refuserad = "at second " + std::to_string(static_cast<int>(x.s.gSimTid)) + ": " + fel;
      return;
    }
    if (sekunder % 30 != 0) return;
    oppnad->texter = x.s.texter;
    std::string fel;
    if (!OppnaSparadSimulering(*oppnad, ByggSparadPost(x.s, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
      refuserad = "opened at second " + std::to_string(static_cast<int>(x.s.gSimTid)) + ": " + fel;
    else
      ++OppnadeVar30s();
  });
  std::vector<std::string> oppnade;
  if (oppna) SparaOchOppnaUnderKursen(k, bas, oppnade);
  kurs(k);
  EXPECT_EQ(refuserad, "") << "a record saved during the course is refused or changes the session";
  if (oppna && !k.Dod()) {
    if (std::getenv("QV_OPPNA_DETALJ")) std::printf("  opened at the end, %d s\n", k.Tid());
    const std::string vad = OppnaBredvid(k.s, bas, fall == 15 ? 12 : 15);
    if (!vad.empty()) oppnade.push_back("saved at the end, " + std::to_string(k.Tid()) + " s: " + vad);
  }
  for (const std::string& f : oppnade) ADD_FAILURE() << "an opened record does not go on as its session: " << f;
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
    const bool oppna = std::find(kOppnaBaser.begin(), kOppnaBaser.end(), bas) != kOppnaBaser.end();
    const KursResultat m = Kor(rad.fall, bas, rad.modell, oppna);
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
    // A child's slow heart treated by the book scores at least as well as the same course with
    // the atropine withheld: the evaluation rewards the treatment, not leaving the reflex be.
    if (FalletsAlderManader(rad.fall) < kVuxenFranManader && m.doser.count(lm::kAtropin) > 0) {
      const KursResultat utan = Kor(rad.fall, bas, [&rad](Kurs& k) {
        k.undanhallet = lm::kAtropin;
        rad.modell(k);
      });
      const double utanPoang = utan.MedCirkulation() ? utan.poangPerMinut : -60.0;
      std::printf("  base %08x: atropine %d times, score %.1f/min (bradycardia %d s, tachycardia %d s); without it "
                  "%.1f/min (%d s, %d s)\n",
                  bas, m.doser.at(lm::kAtropin), m.poangPerMinut, m.poangRaknare[1], m.poangRaknare[2], utanPoang,
                  utan.poangRaknare[1], utan.poangRaknare[2]);
      EXPECT_GE(m.poangPerMinut, utanPoang) << "the child's atropine scores worse than the same course without it";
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
  if (const Oppnade& o = OppnadeHittills(); o.antal > 0) {
    std::printf("case %2d: %d records opened beside the live session, largest differences after %d s: HR %.2f/min, "
                "shown MAP %.2f mmHg, CVP %.2f mmHg, SaO2 %.2f %%\n",
                rad.fall, o.antal, kForstaS, o.storst[0], o.storst[1], o.storst[2], o.storst[3]);
    OppnadeHittills() = {};
  }
  std::printf("case %2d: %d records saved each half minute of its runs opened\n", rad.fall, OppnadeVar30s());
  OppnadeVar30s() = 0;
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
