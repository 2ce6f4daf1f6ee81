#include "views/logic/hjartslag.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "engine/ecc_flows.h"
#include "engine/rytm.h"
#include "engine/simulation.h"
#include "views/logic/ekg.h"
#include "views/logic/kurv_slinga.h"
#include "views/logic/recording_canvas.h"
#include "common/trace_canvas.h"

namespace qv {

float RitPuls(const Simulation& s) {
  float hr = s.gPuls;
  if (!(std::isfinite(hr) && hr > 0)) {
    const double ms = static_cast<double>(s.TimerHjartslagIntervall) * s.gSimHastighet;
    hr = ms > 0 && std::isfinite(ms) ? static_cast<float>(60000.0 / ms) : 60.0f;
  }
  return std::clamp(hr, 10.0f, 600.0f);
}

std::string SlagTyp(Simulation& s) {
  const double r1 = s.RitSlump.Rnd();
  const double r2 = s.RitSlump.Rnd();
  const bool hogerKammare = s.gPAKatPosition > 20 && s.gPAKatPosition < 25;
  std::string typ = s.Rytm;
  if (0.005 * s.Sympaticus * s.Sympaticus > r1 || (hogerKammare && r2 < 0.5)) typ = "VES";
  if (s.Rytm == "Asystoli") typ = "Asystoli";
  return typ;
}

void RaderaSvepLucka(Simulation& s, MonitorBilder& b) {
  const float hr = RitPuls(s);
  auto radera = [&](TraceCanvas& c, double extra, double hojd) {
    s.gSvepX = static_cast<float>(c.X());
    const double x = s.gSvepX, y = c.Y();
    c.FylldRektangel(x, 0, x + SlingSlut(6000, hr) + extra, hojd, c.Bakgrund());
    c.Placera(x, y);
  };
  if (b.picture4) radera(*b.picture4, 20, kMonitorHojd);
  if (b.picture2) radera(*b.picture2, 20, kMonitorHojd);
  if (s.gDEFOppen == -1 && b.bild1) radera(*b.bild1, 10, kDefHojd);
}

namespace {

// Draws what a recorder holds onto a picture, shifted by dx; the pen ends where the
// recorder's did (shifted).
void Aterge(const RecordingCanvas& k, TraceCanvas& c, double dx) {
  using Slag = RecordingCanvas::Slag;
  for (const RecordingCanvas::Post& p : k.poster) {
    switch (p.slag) {
      case Slag::Linje: c.Linje(p.x1 + dx, p.y1, p.x2 + dx, p.y2, p.farg); break;
      case Slag::Bage: c.Bage(p.x1 + dx, p.y1, p.r, p.a0, p.a1, p.farg); break;
      case Slag::Cirkel: c.Cirkel(p.x1 + dx, p.y1, p.r, p.farg, p.fylld); break;
      default: break;
    }
  }
  c.Placera(k.X() + dx, k.Y());
}

// One lead of the ECG: the complex, then the flat baseline to the end of the beat. A wrap
// puts the pen back on the baseline at the left edge and, where asked, erases the gap ahead.
// A complex that runs past the right edge wraps at once and goes on at the left edge where
// it was cut off, so that no part of a beat is lost at the edge; this also keeps a strip
// wrapping above 200 beats/min, where the baseline has no steps and a strip with no other
// trace would otherwise run off its right edge for good.
void EKGSpar(Simulation& s, MonitorBilder& b, TraceCanvas& c, double xStart, double baslinje,
             const std::string& typ, const std::string& avledning, double bredd, bool radera,
             float hr) {
  auto omslag = [&] {
    c.Omslag();
    c.SattY(baslinje);
    if (radera) RaderaSvepLucka(s, b);
  };
  c.Flytta(xStart, baslinje);
  RecordingCanvas komplex(c.skala(), c.Bakgrund());
  komplex.Flytta(xStart, baslinje);
  RitaEKGKomplex(s, xStart, typ, komplex, avledning);
  Aterge(komplex, c, 0);
  if (c.X() > bredd) {
    omslag();
    Aterge(komplex, c, -bredd);
  }
  const double slut = SlingSlut(6000, hr);
  for (int i = 30; i <= slut; ++i) {
    c.Streck(1, 0, farg::Gron);
    if (c.X() > bredd) omslag();
  }
  c.LinjeTill(c.X(), baslinje, farg::Gron);
}

// The pulse-oximeter wave of one beat: decay from the last level, the pulse, decay again.
void PletSpar(Simulation& s, TraceCanvas& c, double xStart, double baslinje, double& niva,
              float hr) {
  c.Flytta(xStart, baslinje);
  const double slut = SlingSlut(2000, hr);
  const double co = s.CardiacOutput;
  const double start = niva;
  KurvSlinga(c, 0, slut, kMonitorBredd, farg::Vit, [&](int i) { return baslinje + start * std::exp(-0.1 * i); });
  KurvSlinga(c, 0, slut, kMonitorBredd, farg::Vit, [&](int i) {
    const double a = i * hr / 450.0;
    return baslinje + (0.12 * std::sin(a) + 0.1 + 0.02 * std::sin(2 * a)) * 6 * co;
  });
  niva = c.Y() - baslinje;
  const double topp = niva;
  KurvSlinga(c, 0, slut, kMonitorBredd, farg::Vit, [&](int i) { return baslinje + topp * std::exp(-i / 8.0); });
  niva = c.Y() - baslinje;
}

void ArteriellSpar(Simulation& s, TraceCanvas& c, double xStart, double f, KurvPaneler& p, float hr) {
  const double dia = s.gDiastolisktTryck, ecc = s.gECCTryck, map = s.MAP;
  s.ArtSista = s.ArtSista - 50 - dia - ecc;
  p.artarTryck = Format(VisatSystolisktTryck(s), "##0") + " / " + Format(VisatDiastolisktTryck(s), "##0");
  p.artarTryckVentilation = p.artarTryck;
  c.Flytta(xStart, dia + 50 + ecc + s.ArtSista);
  const double niva = s.ArtSista;
  KurvSlinga(c, 1, SlingSlut(4100, hr), kMonitorBredd, farg::Rod, [&](int i) {
    return (dia + 50) + niva * std::exp(-0.1 * i) + (0.02 * std::sin(i) + 1) * ecc;
  });
  KurvSlinga(c, 0, SlingSlut(1900, hr), kMonitorBredd, farg::Rod, [&](int i) {
    const double a = i * hr / 450.0;
    return 50 + (1 + 0.12 * std::sin(a) + 0.072 * std::sin(2 * a) + 0.024 * std::sin(4 * a)) * f * 1.18 * map +
           (0.02 * std::sin(i) + 1) * ecc;
  });
  s.ArtSista = c.Y();
}

void CVPSpar(Simulation& s, TraceCanvas& c, double xStart, KurvPaneler& p, float hr) {
  const double cvp = s.gCVP;
  p.cvp = Format(s.gCVP, "##0");
  c.Flytta(xStart, cvp + 50);
  KurvSlinga(
      c, 0, SlingSlut(6000, hr), kMonitorBredd, farg::LjusBla,
      [&](int i) {
        const double a = i * hr / 450.0;
        return cvp + 50 + (0.6 * std::sin(2 * a) + std::sin(a)) * 0.25 * 5;
      },
      [&] { c.SattY(cvp + 50); });
}

}  // namespace

void MaxiKurvUtmatning(Simulation& s, MonitorBilder& b, KurvPaneler& p) {
  const float hr = RitPuls(s);
  p.slagLampa = true;
  RaderaSvepLucka(s, b);

  const std::string typ = SlagTyp(s);
  p.slagTyp = typ;
  s.gFFSlump = static_cast<float>(10 * s.RitSlump.Rnd());
  const double ffFaktor = 0.8 + 0.02 * s.gFFSlump;

  if (s.gDEFOppen == -1 && s.DEFFrys == 0 && b.bild1) {
    TraceCanvas& d = *b.bild1;
    s.gSvepX = static_cast<float>(d.X() - 1);
    EKGSpar(s, b, d, s.gSvepX, kDefBaslinje, typ, "DEF", kDefBredd, true, hr);
  }

  if (b.picture2) {
    TraceCanvas& c = *b.picture2;
    const double xStart = c.X();
    EKGSpar(s, b, c, xStart, 300, typ, "StandardII", kMonitorBredd, true, hr);
    EKGSpar(s, b, c, xStart, 200, typ, "StandardV5", kMonitorBredd, false, hr);
    PletSpar(s, c, xStart, 100, s.PletNiva2, hr);
  }

  if (b.picture4) {
    TraceCanvas& c = *b.picture4;
    const double xStart = c.X();
    EKGSpar(s, b, c, xStart, 355, typ, "StandardII", kMonitorBredd, true, hr);
    EKGSpar(s, b, c, xStart, 305, typ, "StandardV5", kMonitorBredd, false, hr);
    const double f = typ == "VES" ? 0.85 : typ == "FF" ? ffFaktor : 1.0;
    if (s.gArtKatInlagd == -1) ArteriellSpar(s, c, xStart, f, p, hr);
    if (s.gPAKatInlagd == -1 || s.gPABallong == -1) {
      MaxiPAKurvUtmatning(s, c, xStart, f, p);
    } else {
      p.paTryck = p.co = p.svO2 = "---";
    }
    if (s.gCVKInlagd == -1) CVPSpar(s, c, xStart, p, hr);
    PletSpar(s, c, xStart, 20, s.PletNiva4, hr);
  }
}

std::string DEFUtmatning(const Simulation& s) {
  if (!UtanPuls(s.Rytm)) return Format(s.gPuls, "###") + " /min";
  return "-------";
}

}  // namespace qv
