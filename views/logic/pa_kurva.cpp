// The pulmonary-artery catheter's trace: what the tip measures depends on how deep it is,
// from nothing (still in the neck) through the right atrium, the right ventricle and the
// pulmonary artery to the wedge position.
#include <cmath>

#include "common/numbers.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "views/logic/hjartslag.h"
#include "views/logic/kurv_slinga.h"
#include "common/trace_canvas.h"

namespace qv {

namespace {

constexpr Rgb kPA = farg::Gul;

struct PAFas {
  Simulation& s;
  TraceCanvas& c;
  KurvPaneler& p;
  float hr;

  template <class Y>
  void Slinga(double k, Y y) {
    KurvSlinga(c, 0, SlingSlut(k, hr), kMonitorBredd, kPA, y);
  }
  // A loop whose wrap puts the pen back at a fixed level.
  template <class Y>
  void Slinga(double k, Y y, double omslagNiva) {
    KurvSlinga(c, 0, SlingSlut(k, hr), kMonitorBredd, kPA, y, [&] { c.SattY(omslagNiva); });
  }
  double A(int i) const { return i * hr / 450.0; }
  void SlutNiva() { s.gPASista = static_cast<float>(c.Y()); }
  // Cardiac output of the patient (the model computes in adult units).
  double Utflode() const { return TillEgen(s, s.CardiacOutput); }
  std::string MinSek() const {
    const int32_t sek = CLng(s.gSimTid);
    return Format(sek / 60, "#00") + ":" + Format(sek % 60, "00");
  }
};

void PA_0_5_Utmatning(PAFas& f, double xStart) {
  f.p.paTryck = "0 / 0";
  f.p.co = "---";
  f.p.svO2 = "---";
  const double l = f.s.gPASista - 51.0;
  f.c.Flytta(xStart, l + 51);
  f.Slinga(2000, [&](int i) { return 51 + l * std::exp(-0.05 * i); }, 51);
  f.Slinga(4500, [](int) { return 51.0; });
  f.s.gPASista = 51;
}

// The tip in the central veins and the right atrium: a venous wave. This phase keeps its
// own last level and leaves the shared one alone.
void PA_5_15_Utmatning(PAFas& f, double xStart) {
  Simulation& s = f.s;
  const double cvp = s.gCVP;
  f.p.paTryck = Format(cvp + 1, "##0") + " / " + Format(cvp - 1, "##0");
  f.p.co = "---";
  f.p.svO2 = Format(s.gSvO2, "##0");
  s.PAFormakNiva = s.PAFormakNiva - 50 - cvp - 2;
  const double v = s.PAFormakNiva;
  f.c.Flytta(xStart, cvp + 52);
  f.Slinga(1500, [&](int i) { return cvp + 50 + v * std::exp(-0.05 * i); });
  f.Slinga(4500, [&](int i) { return cvp + 50 + (std::sin(f.A(i)) + 0.6 * std::sin(2 * f.A(i))) * 0.25 * 5 + 2; },
           cvp + 50);
  s.PAFormakNiva = f.c.Y();
}

void PA_15_35_Utmatning(PAFas& f, double xStart, double bf) {
  Simulation& s = f.s;
  const double cvp = s.gCVP, pamp = s.gPAMP;
  f.p.paTryck = Format(1.25 * pamp, "##0") + " / " + Format(cvp, "##0");
  f.p.co = "---";
  f.p.svO2 = Format(s.gSvO2, "##0");
  const double l = s.gPASista - 50 - cvp - 2;
  f.c.Flytta(xStart, cvp + 50 + 1 + l);
  f.Slinga(1500, [&](int i) { return cvp + 50 + l * std::exp(-0.05 * i); });
  f.Slinga(2000, [&](int i) { return 50 + (1 + 0.24 * std::sin(f.A(i))) * bf * 1.09 * pamp; }, 0.85 * pamp + 50);
  f.Slinga(2500, [&](int i) { return 50 + (0.5 * std::exp(-i / 10.0) + 0.2) * bf * 1.25 * pamp; });
  f.SlutNiva();
}

void PAArteria(PAFas& f, double xStart, double bf) {
  Simulation& s = f.s;
  const double pamp = s.gPAMP;
  f.p.paTryck = Format(1.25 * pamp, "##0") + " / " + Format(0.85 * pamp, "##0");
  f.p.co = Format(f.Utflode(), "#0.0");
  f.p.svO2 = Format(s.gSvO2, "##0");
  const double l = s.gPASista - 50 - 0.75 * pamp;
  f.c.Flytta(xStart, 0.75 * pamp + 50 + l);
  f.Slinga(2800, [&](int i) { return 0.75 * pamp + 50 + l * std::exp(-0.05 * i); });
  f.Slinga(2000, [&](int i) {
    const double a = f.A(i);
    return 50 + (1 + 0.24 * std::sin(a) + 0.144 * std::sin(2 * a) + 0.024 * std::sin(4 * a)) * bf * 1.09 * pamp;
  }, 0.85 * pamp + 50);
  f.Slinga(1200, [&](int i) { return 50 + (0.1 * std::exp(-i / 10.0) + 0.6) * 1.25 * pamp; });
  f.SlutNiva();
}

// The wedged catheter: the left atrial pressure wave, and the reading stamped with the time.
void PAKil(PAFas& f, double xStart, bool medUtflode, const std::string& fore) {
  Simulation& s = f.s;
  const double pcwp = s.gPCWP;
  f.p.wedge = "PAOP " + f.MinSek() + " " + Format(pcwp, "#0") + fore + "mmHg";
  f.p.paTryck = Format(pcwp, "##0");
  if (medUtflode) {
    f.p.co = Format(f.Utflode(), "#0.0");
    f.p.svO2 = Format(s.gSvO2, "##0");
  }
  const double l = s.gPASista - 50 - pcwp;
  f.c.Flytta(xStart, pcwp + 50 + l);
  f.Slinga(2000, [&](int i) { return pcwp + 50 + l * std::exp(-0.05 * i); }, pcwp + 50);
  f.Slinga(4000, [&](int i) { return pcwp + 50 + (std::sin(f.A(i)) + 0.6 * std::sin(2 * f.A(i))) * 0.25 * 8; },
           pcwp + 50);
  f.SlutNiva();
}

}  // namespace

void MaxiPAKurvUtmatning(Simulation& s, TraceCanvas& bild, double xStart, double slagFaktor,
                         KurvPaneler& p) {
  PAFas f{s, bild, p, RitPuls(s)};
  const float d = s.gPAKatPosition;
  if (d >= 0 && d <= 5) {
    PA_0_5_Utmatning(f, xStart);
  } else if (d >= 5 && d <= 15) {
    PA_5_15_Utmatning(f, xStart);
  } else if (d >= 15 && d <= 35) {
    PA_15_35_Utmatning(f, xStart, slagFaktor);
  } else if (d >= 35 && d <= 45) {
    PAArteria(f, xStart, slagFaktor);
  } else if (d >= 45 && d <= 48) {
    if (s.gPABallong == -1) PAKil(f, xStart, true, "");
    else PAArteria(f, xStart, slagFaktor);
  } else if (d >= 48 && d <= 50) {
    PAKil(f, xStart, false, " ");
  }
}

}  // namespace qv
