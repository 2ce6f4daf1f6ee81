// The trace pictures behind the monitor: a hidden picture holds its drawing back and paints it
// when it is needed, to the same pixels; the sweeps of several pictures run on one frame clock,
// which paints their window once a frame.
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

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

// The P and T waves are arcs drawn as short chords: every point of the arc falls on the drawn
// line, at the monitor's own size and on a high-density screen (a few long chords cut inside).
TEST(TraceArc, EveryPointOfAWaveIsOnTheLine) {
  for (const qreal dpr : {1.0, 1.5, 2.0}) {
    ImageCanvas c(Skala{}, farg::Svart, QSize(600, 400), dpr);
    const double cx = 300, cy = 200, r = 7, slut = 3.4;  // a T wave, one user unit a pixel
    c.Borja();
    c.Bage(cx, cy, r, 0, slut, farg::Gron);
    c.Avsluta(0);
    const QImage& b = c.Bild();
    int utanfor = 0;
    for (int i = 1; i < 200; ++i) {  // the two square ends aside
      const double a = slut * i / 200;
      const QPointF p = c.Punkt(cx + r * std::cos(a), cy + r * std::sin(a)) * dpr;
      utanfor += qGreen(b.pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())))) < 60;
    }
    EXPECT_EQ(utanfor, 0) << "points of the arc off the line at density " << dpr;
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

// An erase covers every device pixel its rectangle touches, whole, and nothing beyond: at any
// pixel density, from its edges' fractions, and cut to the picture where it runs off it. A trace
// under the whole picture shows what is left of it.
TEST(PictureErase, CoversTheWholeDevicePixelsItTouches) {
  struct Fall {
    qreal dpr;
    double x1, y1, x2, y2;
  };
  const Fall fall[] = {
      {1, 100, 100, 200, 300},         // on whole pixels
      {1.5, 101.3, 57.1, 163.9, 271},  // edges within pixels
      {2, 333.3, 0, 341.7, 400},       // a gap's strip of the full height
      {1.25, -40, 350, 30, 500},       // off the top left corner
      {2, 590, -20, 700, 120},         // off the bottom right corner
      {1, 250, 200, 250, 260},         // no width
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(::testing::Message() << "dpr " << f.dpr << " from " << f.x1 << "," << f.y1);
    ImageCanvas c(Skala{}, farg::Svart, QSize(300, 200), f.dpr);
    c.Borja();
    for (int y = 10; y < 400; y += 20) {
      c.Flytta(0, y);
      c.LinjeTill(600, y, farg::Gron);
    }
    c.Avsluta(0);
    QImage vantat = c.Bild().copy();
    const QPointF a = c.Punkt(f.x1, f.y1) * f.dpr, b = c.Punkt(f.x2, f.y2) * f.dpr;
    const QRectF r = QRectF(a, b).normalized();
    const QRect hel(QPoint(static_cast<int>(std::floor(r.left())), static_cast<int>(std::floor(r.top()))),
                    QPoint(static_cast<int>(std::ceil(r.right())) - 1, static_cast<int>(std::ceil(r.bottom())) - 1));
    for (int y = 0; y < vantat.height(); ++y)
      for (int x = 0; x < vantat.width(); ++x)
        if (hel.contains(x, y)) vantat.setPixel(x, y, qRgb(200, 0, 0));
    c.Borja();
    c.FylldRektangel(f.x1, f.y1, f.x2, f.y2, Rgb{200, 0, 0});
    c.Avsluta(0);
    EXPECT_TRUE(c.Bild() == vantat);
  }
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

// The column sets a sweep keeps of what it shows: spans join where they touch, and the three
// combinations give the columns in one and not the other, in either but not both, in both.
TEST(SweepColumns, CombineAsSetsOfColumns) {
  using S = std::vector<std::pair<int, int>>;
  const auto mangd = [](const S& s) {
    Kolumner k;
    for (auto [a, b] : s) k.Lagg(a, b);
    return k;
  };
  const auto spann = [](const Kolumner& k) {
    S s;
    for (const Kolumner::Spann d : k) s.emplace_back(d.fran, d.till);
    return s;
  };
  EXPECT_EQ(spann(mangd({{10, 20}, {20, 30}, {5, 8}, {40, 40}})), (S{{5, 8}, {10, 30}}));
  EXPECT_EQ(spann(mangd({{10, 20}, {15, 25}})), (S{{10, 25}}));
  struct Fall {
    S a, b, utom, xor_, och;
  };
  const Fall fall[] = {
      // The sweep's columns a frame later: the new columns, and none that it left.
      {{{0, 20}}, {{0, 12}}, {{12, 20}}, {{12, 20}}, {{0, 12}}},
      // The gap moving on over the wrap at the right edge (600 columns).
      {{{590, 600}, {0, 4}}, {{580, 592}}, {{0, 4}, {592, 600}}, {{0, 4}, {580, 590}, {592, 600}}, {{590, 592}}},
      {{}, {{3, 9}}, {}, {{3, 9}}, {}},
      {{{1, 5}, {8, 12}}, {{0, 20}}, {}, {{0, 1}, {5, 8}, {12, 20}}, {{1, 5}, {8, 12}}},
  };
  for (const Fall& f : fall) {
    const Kolumner a = mangd(f.a), b = mangd(f.b);
    EXPECT_EQ(spann(a.Utom(b)), f.utom);
    EXPECT_EQ(spann(a.Xor(b)), f.xor_);
    EXPECT_EQ(spann(a.Och(b)), f.och);
  }
}

// Counts its own paints.
class RaknadEtikett : public QLabel {
 public:
  using QLabel::QLabel;
  int malningar = 0;

 protected:
  void paintEvent(QPaintEvent* e) override {
    ++malningar;
    QLabel::paintEvent(e);
  }
};

// A shown window with a picture and a read-out below it.
struct BildOchEtikett {
  QWidget fonster;
  TraceView* v = new TraceView(Skala{}, farg::Svart, QSize(400, 100), &fonster);
  RaknadEtikett* etikett = new RaknadEtikett("0", &fonster);
  BildOchEtikett() {
    etikett->setGeometry(0, 110, 100, 20);
    fonster.resize(400, 140);
    fonster.show();
  }
};

// A beat-long zigzag across part of the picture, swept in over `ms`.
void Sagtand(TraceView& v, double fran, double till, int ms) {
  TraceCanvas& c = v.Canvas();
  c.Flytta(fran, 200);
  c.Borja();
  c.FylldRektangel(fran, 0, till + 12, 400, c.Bakgrund());
  for (double x = fran; x < till; x += 5) c.LinjeTill(x + 5, (static_cast<int>(x) / 5) % 2 ? 100 : 300, farg::Gron);
  c.Avsluta(ms);
}

// While a picture sweeps, a read-out in its window that changes every few milliseconds is
// painted with the frames, not each time; once the sweep is over it is painted at once again.
TEST(SweepClock, HoldsTheWindowsOtherRepaintsToItsFrames) {
  BildOchEtikett f;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.fonster));
  TraceView* v = f.v;
  RaknadEtikett* etikett = f.etikett;
  Sagtand(*v, 0, 600, 2000);  // long enough to outlast the changes on a slow machine
  ASSERT_TRUE(v->Svepar());
  etikett->malningar = 0;
  QElapsedTimer t;
  t.start();
  int andringar = 0;
  while (t.elapsed() < 400) {
    etikett->setText(QString::number(++andringar));
    QTest::qWait(4);
  }
  const int ramar = static_cast<int>(t.elapsed() / 40) + 2;
  ASSERT_TRUE(v->Svepar());
  EXPECT_LE(etikett->malningar, ramar) << andringar << " changes";
  EXPECT_GE(etikett->malningar, 3);
  if (andringar > 2 * ramar) {
    EXPECT_LT(etikett->malningar, andringar / 2);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !v->Svepar(); }, 5000));
  QTest::qWait(50);
  const int fore = etikett->malningar;
  etikett->setText("slut");
  QTest::qWait(5);
  EXPECT_EQ(etikett->malningar, fore + 1) << "a repaint after the sweep waits for no frame";
}

// A repaint the frame clock holds back is painted when the clock stops between two frames (the
// sweeping picture hidden before its next frame): the read-out beside it is not left unpainted,
// and the window's later changes are painted too.
TEST(SweepClock, ARepaintHeldBackIsPaintedWhenTheClockStopsBetweenFrames) {
  BildOchEtikett f;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.fonster));
  TraceView* v = f.v;
  RaknadEtikett* etikett = f.etikett;
  Sagtand(*v, 0, 600, 5000);
  ASSERT_TRUE(v->Svepar());
  QTest::qWait(60);
  const int fore = etikett->malningar;
  etikett->setText("1");
  // The window's repaint request, taken now and with no frame between: the clock holds it.
  QCoreApplication::sendPostedEvents(&f.fonster, QEvent::UpdateRequest);
  ASSERT_EQ(etikett->malningar, fore) << "the request was painted at once: nothing was held back";
  v->hide();
  ASSERT_FALSE(v->Svepar());
  EXPECT_TRUE(QTest::qWaitFor([&] { return etikett->malningar > fore; }, 2000))
      << "the repaint held back was never painted";
  const int dan = etikett->malningar;
  etikett->setText("2");
  EXPECT_TRUE(QTest::qWaitFor([&] { return etikett->malningar > dan; }, 2000)) << "a later change was not painted";
}

// What the window has on the screen is the picture's screen image after every frame of a sweep,
// gap and all, though each frame sends only the columns that changed, and after a repaint of
// the whole picture. Short beats end with a step wider than the gap.
TEST(SweepClock, TheScreenHoldsTheSweptPictureAfterEveryFrame) {
  QWidget fonster;
  auto* v = new TraceView(Skala{}, farg::Svart, QSize(400, 100), &fonster);
  v->SattLucka(12);
  fonster.resize(400, 100);
  fonster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fonster));
  auto skarm = [&] {
    // The offscreen screen's grab is what the window's paints have put on it.
    const QPoint o = v->mapTo(&fonster, QPoint(0, 0));
    return fonster.screen()->grabWindow(fonster.winId(), o.x(), o.y(), v->width(), v->height()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  int jamforda = 0;
  for (int slag = 0; slag < 6; ++slag) {
    const double x = (slag % 4) * 130.0;  // the fifth beat starts over at the left edge
    Sagtand(*v, x, x + 130, slag % 2 ? 100 : 300);
    // A new batch's first columns come with the next frame; from then on every frame paints
    // what it changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return skarm() == v->Visat().convertToFormat(QImage::Format_RGB32); }, 2000));
    while (v->Svepar()) {
      // Now and then the whole picture is repainted with a frame, as when it is uncovered:
      // the columns not swept yet still show the beat before.
      if (jamforda % 4 == 0) v->update();
      QTest::qWait(7);
      const QImage visat = v->Visat().convertToFormat(QImage::Format_RGB32);
      ASSERT_TRUE(skarm() == visat) << "beat " << slag << " after " << jamforda << " looks";
      ++jamforda;
    }
  }
  EXPECT_GT(jamforda, 30);
}

// A text over a trace keeps its drawing for the sweep's many repaints: it looks as a plain
// label with the same text and style does, before and after its text changes.
TEST(TextOverATrace, LooksAsAPlainLabelAndFollowsItsText) {
  QWidget fonster;
  auto* v = new TraceView(Skala{}, farg::Svart, QSize(300, 100), &fonster);
  QLabel* l = v->LaggTillEtikett(4, 300, "SaO2", QColor(255, 255, 0));
  auto* vanlig = new QLabel("SaO2", &fonster);
  vanlig->setStyleSheet(l->styleSheet());
  fonster.resize(300, 140);
  fonster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fonster));
  for (const char* text : {"SaO2", "---", "128", "120"}) {  // the last two as wide
    l->setText(text);
    vanlig->setText(text);
    v->PlaceraEtikett(l);
    vanlig->adjustSize();
    ASSERT_EQ(l->size(), vanlig->size()) << text;
    const QImage a = l->grab().toImage(), b = vanlig->grab().toImage();
    EXPECT_TRUE(a == b) << text;
    int gula = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) gula += qRed(a.pixel(x, y)) > 200 && qGreen(a.pixel(x, y)) > 200;
    EXPECT_GT(gula, 5) << text << ": the text is drawn";
  }
  l->setStyleSheet("color: #ff0000; background: transparent; font-weight: bold;");
  vanlig->setStyleSheet(l->styleSheet());
  EXPECT_TRUE(l->grab().toImage() == vanlig->grab().toImage()) << "a new colour is drawn anew";
}

}  // namespace
}  // namespace qv
