// The trace pictures behind the monitor: a hidden picture holds its drawing back and paints it
// when it is needed, to the same pixels; the sweeps of several pictures run on one frame clock.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "engine/simulation.h"
#include "views/logic/hjartslag.h"
#include "views/trace_view.h"
#include "beat_patient.h"

namespace qv {
namespace {

void Patient(Simulation& s, float puls, const char* rytm) { testing::SlagPatient(s, puls, rytm); }

// The same beats drawn on two sets of pictures, one painting at once and one holding back
// (as a hidden tab does), with the same random numbers: the held-back images, painted when
// asked for, are the same pixels, and the list they kept stays near one sweep long.
TEST(HeldBackDrawing, PaintsTheSamePixelsAndKeepsAboutOneSweep) {
  struct Fall {
    float puls;
    const char* rytm;
    int slag;
    int rensaVid;  // beat before which the pictures are cleared (-1: never)
    bool ettSvep;  // the list must have been cut down to about one sweep
  };
  const Fall fall[] = {
      {72, "SR", 400, -1, true},
      {140, "FF", 300, 120, true},
      {60, "Asystoli", 60, -1, false},
      // Above 200 the ECG never wraps: no erase covers the strip's far columns, nothing is cut.
      {230, "VF", 200, -1, false},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(::testing::Message() << f.rytm << " at " << f.puls);
    Simulation a, b;
    Patient(a, f.puls, f.rytm);
    Patient(b, f.puls, f.rytm);
    a.slump.Seed(7);
    b.slump.Seed(7);
    const qreal dpr = 1.5;  // device pixels that do not fall on whole logical ones
    ImageCanvas a2(Skala{}, farg::Svart, QSize(600, 290), dpr), a4(Skala{}, farg::Svart, QSize(560, 430), dpr);
    ImageCanvas ad(Skala{0, 400, 0, 100}, farg::Svart, QSize(400, 110), dpr);
    ImageCanvas b2(Skala{}, farg::Svart, QSize(600, 290), dpr), b4(Skala{}, farg::Svart, QSize(560, 430), dpr);
    ImageCanvas bd(Skala{0, 400, 0, 100}, farg::Svart, QSize(400, 110), dpr);
    for (ImageCanvas* c : {&b2, &b4, &bd}) c->SattUppskjuten(true);
    MonitorBilder ba{&a2, &a4, &ad}, bb{&b2, &b4, &bd};
    KurvPaneler pa, pb;
    std::size_t langst = 0;
    for (int i = 0; i < f.slag; ++i) {
      if (i == f.rensaVid)
        for (ImageCanvas* c : {&a2, &a4, &ad, &b2, &b4, &bd}) c->Rensa();
      for (ImageCanvas* c : {&a2, &a4, &ad, &b2, &b4, &bd}) c->Borja();
      MaxiKurvUtmatning(a, ba, pa);
      MaxiKurvUtmatning(b, bb, pb);
      for (ImageCanvas* c : {&a2, &a4, &ad, &b2, &b4, &bd}) c->Avsluta(300);
      langst = std::max(langst, b4.Vantande());
    }
    ASSERT_GT(b4.Vantande(), 0u) << "nothing was held back";
    if (f.ettSvep) {
      // One sweep of the circulation picture is some 600 / (100 * 60 / HR) beats of a few
      // dozen calls each; without cutting, the list would hold every beat.
      EXPECT_LT(b4.Vantande(), 4000u);
      EXPECT_LT(langst, 8000u);
    }
    for (auto [fore, bakom] : {std::pair{&a2, &b2}, std::pair{&a4, &b4}, std::pair{&ad, &bd}}) {
      EXPECT_TRUE(bakom->Bild() == fore->Bild()) << "the held-back picture differs";
      EXPECT_EQ(bakom->Vantande(), 0u);
      EXPECT_TRUE(bakom->Uppskjuten()) << "asking for the image does not end holding back";
    }
    // Holding back off paints at once again.
    b2.SattUppskjuten(false);
    b2.Borja();
    b2.Flytta(0, 100);
    b2.LinjeTill(600, 100, farg::Gul);
    b2.Avsluta(0);
    EXPECT_EQ(b2.Vantande(), 0u);
  }
}

// Only an erase of the whole height hides what was drawn before it: a trace under many erases
// of the upper half stays.
TEST(HeldBackDrawing, AnEraseShortOfTheFullHeightHidesNothingBelowIt) {
  ImageCanvas fore(Skala{}, farg::Svart, QSize(300, 200), 1), bakom(Skala{}, farg::Svart, QSize(300, 200), 1);
  bakom.SattUppskjuten(true);
  for (ImageCanvas* c : {&fore, &bakom}) {
    c->Borja();
    c->Flytta(0, 100);
    c->LinjeTill(600, 100, farg::Gron);
    c->Avsluta(0);
    for (int i = 0; i < 800; ++i) {
      c->Borja();
      c->FylldRektangel(0, 210, 600, 400, farg::Svart);
      c->Avsluta(0);
    }
  }
  EXPECT_TRUE(bakom.Bild() == fore.Bild());
  EXPECT_GT(bakom.Bild().pixelColor(150, 150).green(), 150) << "the trace at y 100 is gone";
}

// A picture in a hidden page draws nothing until the page is shown; then it shows every beat
// drawn meanwhile, as one that was drawing all along.
TEST(HeldBackDrawing, AHiddenPictureShowsWhatWasDrawnMeanwhile) {
  Simulation a, b;
  Patient(a, 80, "SR");
  Patient(b, 80, "SR");
  a.gDEFOppen = b.gDEFOppen = 0;
  a.slump.Seed(3);
  b.slump.Seed(3);
  QWidget sida;
  auto* dold = new TraceView(Skala{}, farg::Svart, QSize(560, 430), &sida);
  sida.show();
  sida.hide();
  ImageCanvas fore(Skala{}, farg::Svart, QSize(560, 430), dold->Canvas().Dpr());
  ImageCanvas p2a(Skala{}, farg::Svart, QSize(600, 290), 1), p2b(Skala{}, farg::Svart, QSize(600, 290), 1);
  MonitorBilder ba{&p2a, &fore, nullptr}, bb{&p2b, &dold->Canvas(), nullptr};
  KurvPaneler p;
  for (int i = 0; i < 50; ++i) {
    for (TraceCanvas* c : {static_cast<TraceCanvas*>(&fore), static_cast<TraceCanvas*>(&dold->Canvas())}) c->Borja();
    MaxiKurvUtmatning(a, ba, p);
    MaxiKurvUtmatning(b, bb, p);
    fore.Avsluta(750);
    dold->Canvas().Avsluta(750);
  }
  EXPECT_TRUE(dold->Canvas().Uppskjuten());
  EXPECT_GT(dold->Canvas().Vantande(), 0u);
  sida.show();
  EXPECT_FALSE(dold->Canvas().Uppskjuten());
  EXPECT_EQ(dold->Canvas().Vantande(), 0u);
  EXPECT_TRUE(dold->Visat() == fore.Bild()) << "the picture shown is not the one drawn meanwhile";
}

// Two pictures sweeping at once, one of them going away in the middle: the other's sweep
// still runs to its end on the shared frame clock and shows the whole batch.
TEST(SweepClock, StepsEverySweepingPictureAndOutlivesOneThatGoes) {
  QWidget fonster;
  auto* a = new TraceView(Skala{}, farg::Svart, QSize(300, 100), &fonster);
  auto b = std::make_unique<TraceView>(Skala{}, farg::Svart, QSize(300, 100), &fonster);
  b->move(0, 110);
  fonster.resize(300, 220);
  fonster.show();
  for (TraceView* v : {a, b.get()}) {
    TraceCanvas& c = v->Canvas();
    c.Borja();
    c.Flytta(0, 200);
    c.LinjeTill(300, 200, farg::Gron);
    c.Avsluta(400);
  }
  EXPECT_TRUE(a->Svepar());
  EXPECT_TRUE(b->Svepar());
  EXPECT_FALSE(a->Visat() == a->Canvas().Bild()) << "a sweep shows its batch over time";
  QTest::qWait(120);
  b.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !a->Svepar(); }, 2000));
  EXPECT_TRUE(a->Visat() == a->Canvas().Bild());
}

}  // namespace
}  // namespace qv
