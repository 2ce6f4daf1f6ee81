// A bleeding patient resuscitated through the trainee's controls on the headless driver: case
// 7 (a large preoperative loss and surgical bleeding) given oxygen, two large cannulas and a
// central line before the incision, then packed cells and a colloid at the highest rate the
// lines allow whenever the volume is short, each bag replaced when it runs empty. The same
// case left untreated dies; treated, it must live through the operation with its volume and
// pressure restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "case_run.h"
#include "drugs/drips.h"
#include "engine/breathing.h"
#include "engine/surgery.h"
#include "equipment/lines.h"
#include "logic/fake_dialogs.h"

namespace qv {
namespace {

using testing::Korning;
using testing::ValjFall;

constexpr int kFall = 7;
constexpr int kRadErytrocyter = 10;  // packed cells in the fluid list
constexpr int kRadHES = 6;           // hydroxyethyl starch
constexpr float kSnitt = 300;        // the surgeon starts once the lines are in and running

struct Resultat {
  int dodVid = 0;            // second of death, 0 alive
  float startVolym = 0, startMAP = 0;  // as the trainee finds the patient
  float mal = 0;             // the volume before the preoperative loss, ml
  float volymVidSnitt = 0;   // blood volume at the incision, ml
  float minstaVolym = 1e9f;  // the lowest blood volume, ml
  float mapVidMinsta = 0;    // the pressure at that moment
  float slutVolym = 0, slutMAP = 0, slutEVF = 0;
  int pasar = 0;             // bags hung
  bool andligt = true;       // every value finite all along
};

// Opens drip `d` to the lines' maximum; when it has no bag, or its bag has run empty, a new
// bag of the fluid in list row `rad` is hung first. Returns true when a bag was hung.
bool OppnaDropp(Simulation& s, test::SkriptadeFragor& f, int d, int rad) {
  s.gDroppNr = static_cast<int16_t>(d);
  DroppDialog dlg(s, f);
  dlg.Oppna();
  const int pase = s.gDroppVatska[d];
  const bool ny = pase == 0 || s.gVatskaKvar[static_cast<std::size_t>(pase)] == 0.0f;
  if (ny) {
    if (!dlg.listlage) dlg.PaborjaNyInfusion();
    dlg.ValjVatska(rad);
    dlg.BekraftaInfusion();
  }
  dlg.MaxTakt();
  dlg.BekraftaInfusion();
  return ny;
}

void StoppaDropp(Simulation& s, test::SkriptadeFragor& f, int d) {
  s.gDroppNr = static_cast<int16_t>(d);
  DroppDialog dlg(s, f);
  dlg.Oppna();
  dlg.NollTakt();
  dlg.BekraftaInfusion();
}

Resultat Kor(bool behandla) {
  Simulation s;
  ValjFall(s, kFall);
  test::SkriptadeFragor f;
  Korning k{s};
  Resultat r;
  k.Till(5);
  r.startVolym = s.gBlodvolym;
  r.startMAP = s.MAP;
  if (behandla) {
    // Oxygen by the non-rebreathing system.
    s.RESPGasVal = kGasValO2Luft;
    s.FlodeO2 = 10.0f;
    s.gFarskgasflode = 10.0f;
    s.gFarskgasO2 = 100.0f;
    s.gFarskgasN2 = 0.0f;
    VenInfartKontroll ven(s);
    ven.Visa();
    ven.KlickaCheck2(true);
    ven.KlickaCheck3(true);
    ven.OK(f);
    CVKKontroll cvk(s);
    cvk.Visa();
    cvk.KlickaCheck4(true);
    cvk.OK(f);
  }
  const float mal = r.mal = s.gBlodvolym + s.gPreopBlodforlust * s.gStorleksFaktor;
  bool infunderar = false;
  float slut = 1e9f;
  while (s.gSimTid < slut && k.dodVid == 0) {
    if (s.gSimTid == kSnitt) {
      Starta(s);
      r.volymVidSnitt = s.gBlodvolym;
      slut = s.gOpSlut + 600.0f;
    }
    k.Sekund();
    StoppaTommaDropp(s);  // as the once-a-second refresh does
    if (!std::isfinite(s.gBlodvolym) || !std::isfinite(s.MAP) || !std::isfinite(s.gEVF)) r.andligt = false;
    if (s.gSimTid > kSnitt && s.gBlodvolym < r.minstaVolym) {
      r.minstaVolym = s.gBlodvolym;
      r.mapVidMinsta = s.MAP;
    }
    if (!behandla) continue;
    // Every half minute the trainee looks at the drips.
    if (CLng(s.gSimTid) % 30 != 0) continue;
    if (s.gBlodvolym < mal) {
      for (int d : {1, 2}) {
        if (s.gDroppTakt[d] > 0) continue;  // still running
        if (OppnaDropp(s, f, d, d == 1 ? kRadErytrocyter : kRadHES)) ++r.pasar;
      }
      infunderar = true;
    } else if (infunderar) {
      StoppaDropp(s, f, 1);
      StoppaDropp(s, f, 2);
      infunderar = false;
    }
  }
  r.dodVid = k.dodVid;
  r.slutVolym = s.gBlodvolym;
  r.slutMAP = s.MAP;
  r.slutEVF = s.gEVF;
  std::printf("%s: start %.0f ml (MAP %.0f), incision %.0f ml, lowest %.0f ml (MAP %.0f), end %.0f ml, MAP %.0f, Hct %.2f, %d bags, death %d\n",
              behandla ? "treated" : "untreated", r.startVolym, r.startMAP, r.volymVidSnitt, r.minstaVolym, r.mapVidMinsta, r.slutVolym,
              r.slutMAP, r.slutEVF, r.pasar, r.dodVid);
  return r;
}

TEST(Blodning, CentralLineCannulasAndBloodBringTheBleedingPatientBack) {
  const Resultat obehandlad = Kor(false);
  const Resultat behandlad = Kor(true);
  EXPECT_TRUE(obehandlad.andligt);
  EXPECT_TRUE(behandlad.andligt);
  EXPECT_NE(obehandlad.dodVid, 0) << "left alone, the bleeding kills";
  EXPECT_EQ(behandlad.dodVid, 0) << "resuscitated, the patient lives through the operation";
  EXPECT_GE(behandlad.pasar, 4);
  EXPECT_LE(behandlad.pasar, kMaxVatskePasar);
  // Most of the lost volume is back by the incision, and it is kept up through the bleeding.
  EXPECT_GT(behandlad.volymVidSnitt, behandlad.startVolym + 0.5f * (behandlad.mal - behandlad.startVolym));
  EXPECT_GT(behandlad.minstaVolym, 0.85f * behandlad.mal);
  EXPECT_GT(behandlad.slutVolym, 0.9f * behandlad.mal);
  EXPECT_GT(behandlad.slutMAP, 65.0f);
  EXPECT_GT(behandlad.slutMAP, behandlad.startMAP);
  EXPECT_GT(behandlad.slutEVF, 0.3f) << "packed cells keep the haematocrit up";
  EXPECT_LT(obehandlad.minstaVolym, 0.8f * obehandlad.mal);
}

}  // namespace
}  // namespace qv
