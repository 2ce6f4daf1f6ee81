#include "views/logic/ekg.h"

#include <algorithm>
#include <cmath>

#include "engine/simulation.h"
#include "common/trace_canvas.h"

namespace qv {

namespace {

// Each wave of the complex is the arc of a circle from angle 0 over the top to 3.4 rad.
constexpr double kBageSlut = 3.4;

struct Avledning {
  double q, r, s;          // Q, R, S of a supraventricular beat
  double vt1, vt2, vt3;    // the three strokes of a ventricular tachycardia beat
  double ves1, ves2, ves3; // the three strokes of a ventricular extra beat
  double vfAmplitud;       // amplitude of the fibrillation strokes
  bool synk;               // the defibrillator's own lead can carry the sync marker
};

const Avledning* HittaAvledning(const std::string& namn) {
  static const Avledning kII{-3, 25, -22, -14, 28, -14, -14, 28, -14, 10, false};
  static const Avledning kV5{-6, 38, -32, -14, 38, -24, -20, 44, -24, 15, false};
  static const Avledning kDEF{-3, 35, -32, -14, 38, -24, -14, 38, -24, 10, true};
  if (namn == "StandardII") return &kII;
  if (namn == "StandardV5") return &kV5;
  if (namn == "DEF") return &kDEF;
  return nullptr;
}

// The rate as the complex reads it. Above 15 / 0.07 (about 214 /min) the ST segment would
// run backwards through the QRS, so faster rates draw the complex as at that rate; a
// negative or broken rate draws as 0.
double KomplexPuls(double puls) {
  if (!(puls > 0)) return 0.0;
  return std::min(puls, 15 / 0.07);
}

}  // namespace

void RitaEKGKomplex(Simulation& s, double x, const std::string& rytm, TraceCanvas& bild,
                    const std::string& avledning) {
  const Avledning* a = HittaAvledning(avledning);
  if (a == nullptr) return;
  const double hr = KomplexPuls(s.gPuls);
  const double y0 = bild.Y();
  const Rgb gron = farg::Gron;
  const double st = avledning == "StandardV5" ? s.gSTV5 : s.gSTII;
  const bool markera = a->synk && s.gDEFOppen == -1 && s.DEFSynk != 0;
  auto synkMarkering = [&] {
    if (markera) bild.Cirkel(bild.X(), bild.Y(), 2, farg::Gul);
  };
  auto qrs = [&] {
    bild.Streck(2, a->q, gron);
    bild.Streck(2, a->r, gron);
    synkMarkering();
    bild.Streck(2, a->s, gron);
  };
  // The ST segment (with a vertical step back to the baseline after a deviation), then T;
  // the pen stays at the T wave's centre.
  auto stOchT = [&](double avvikelse, bool steg) {
    bild.Streck(15 - 0.07 * hr, avvikelse, gron);
    if (steg) bild.Streck(0, -avvikelse, gron);
    bild.Bage(bild.X() + 7, bild.Y(), 7, 0, kBageSlut, gron);
  };
  auto tillTSlut = [&] { bild.Placera(bild.X() + 7, bild.Y()); };

  if (rytm == "SR") {
    bild.Bage(x + 3, y0, 3, 0, kBageSlut, gron);
    const double px = bild.X() + 3, py = bild.Y();
    bild.Linje(px, py, px + 4 - 0.01 * hr, py, gron);
    qrs();
    stOchT(st, true);
    tillTSlut();
  } else if (rytm == "FF") {
    bild.Linje(x, y0, x + s.gFFSlump, y0, gron);
    qrs();
    stOchT(st, true);
    const double px = bild.X() + 7, py = bild.Y();
    bild.Linje(px, py, px + 10 - s.gFFSlump, py, gron);
  } else if (rytm == "VT" || rytm == "VES") {
    const bool vt = rytm == "VT";
    bild.Linje(x, y0, x + 5, y0 + (vt ? a->vt1 : a->ves1), gron);
    bild.Streck(6, vt ? a->vt2 : a->ves2, gron);
    if (vt) synkMarkering();
    bild.Streck(5, vt ? a->vt3 : a->ves3, gron);
    stOchT(0, false);
    tillTSlut();
  } else if (rytm == "VF") {
    for (int k = 0; k < 15; ++k) bild.Streck(2, (s.RitSlump.Rnd() - 0.5) * a->vfAmplitud, gron);
    bild.LinjeTill(bild.X() + 2, y0, gron);
  } else if (rytm == "Asystoli") {
    bild.Streck(32, 0, gron);
  }
}

double EKGKomplexLangd(const std::string& rytm, double puls) {
  puls = KomplexPuls(puls);
  if (rytm == "SR") return 45 - 0.08 * puls;
  if (rytm == "FF" || rytm == "VT" || rytm == "VES") return 45 - 0.07 * puls;
  if (rytm == "VF" || rytm == "Asystoli") return 32;
  return 0;
}

}  // namespace qv
