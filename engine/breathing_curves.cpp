// The three phases of one breath as the monitor's breathing picture shows them (airway
// pressure, flow and CO2 against simulated seconds), and the once-a-breath refill of the
// lung gases that the pause performs.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/breathing.h"
#include "engine/breathing_flows.h"
#include "engine/simulation.h"

namespace qv {

namespace {

constexpr float kSteg = 0.05f;       // width of one step of a stepped curve, simulated s
constexpr float kBildBredd = 20.0f;  // the picture shows 20 simulated seconds

enum class Lage { Spontan, Tryck, Volym };

Lage Ventilationslage(const Simulation& s) {
  if (s.gKontrolleradVentilation == 0) return Lage::Spontan;
  return s.gTryckkontroll != 0 ? Lage::Tryck : Lage::Volym;
}

// a / d, or 0 when the phase has no length (a rate or share outside its range).
double Per(double a, double d) { return d > 0.0 ? a / d : 0.0; }

// Draws on the picture the way its pen moves: every point continues from the current one.
class Penna {
 public:
  Penna(Simulation& s, AndningsFasTyp fas) : s_(s) { kurva_.fas = fas; }

  float X() const { return s_.AndningsBildX; }
  float Y() const { return s_.AndningsBildY; }

  // Starts a trace at (x, y); the pen is now there.
  void Fran(std::vector<KurvPunkt>& spar, float x, float y) {
    s_.AndningsBildX = x;
    s_.AndningsBildY = y;
    spar.push_back({x, y});
  }
  // A straight line from the current point to (x, y).
  void Till(std::vector<KurvPunkt>& spar, float x, float y) { Fran(spar, x, y); }
  // A curve over a phase of d seconds in steps of 0.05 s, step k ending at f(k). Returns
  // the number of steps: the largest whole number not above 20 d - 0.05, plus one.
  int Trappa(std::vector<KurvPunkt>& spar, double d, const std::function<double(int)>& f) {
    const double grans = 20.0 * d - 0.05;
    const int n = grans >= 0.0 ? static_cast<int>(std::floor(grans)) + 1 : 0;
    for (int k = 0; k < n; ++k) Till(spar, X() + kSteg, static_cast<float>(f(k)));
    return n;
  }

  std::vector<KurvPunkt>& Tryck() { return kurva_.tryck; }
  std::vector<KurvPunkt>& Flode() { return kurva_.flode; }
  std::vector<KurvPunkt>& CO2() { return kurva_.co2; }

  // The inspired CO2 as a flat line from x0 to x1 (nothing is exhaled meanwhile).
  void PlanCO2(float x0, float x1) {
    const float co2 = 10.0f * s_.gInspCO2;
    Fran(kurva_.co2, x0, co2);
    Till(kurva_.co2, x1, co2);
  }

  // The phase is drawn: it joins the picture, which restarts once past its right edge.
  void Klar() {
    s_.AndningsBild.push_back(std::move(kurva_));
    ++s_.AndningsKurvorRitade;
    OmstartaAndningsKurva(s_);
  }

 private:
  Simulation& s_;
  AndningsKurva kurva_;
};

double Andetag(const Simulation& s) { return 60.0 / s.gAndningsfrekvens; }  // s per breath

// The share of lung gas in a breath from the Bain system, from the alveolar ventilation and the
// fresh gas, both in the patient's own litres, and the inspiratory share of the breath.
// Breathing on her own the patient exhales through most of the expiration, and the exhaled
// gas fills the limb mixed with the fresh gas that flows in meanwhile: the breath draws what
// the fresh gas of the inspiration does not cover from that mixture.
// A controlled breath (ventilator or bag) is exhaled passively, within the first second of the
// expiration; the fresh gas that enters at the patient's end in the pause after it and during
// the next inspiration lies between the patient and the exhaled gas and is drawn first. Lung
// gas is then rebreathed only where the fresh gas of a whole breath falls short of its alveolar
// gas, and once the ventilation exceeds the fresh gas the fresh gas sets the carbon dioxide, as
// in ventilated patients on a Mapleson D. Mixed into the exhaled gas instead, that fresh gas
// left a ventilated adult at 70 ml/kg/min with 44 % of his breath rebreathed.
float BainAterandning(const Simulation& s, EgetFlode va, EgetFlode fgf, float ti) {
  if (s.gKontrolleradVentilation != 0) return static_cast<float>(CirkelnsAterandning(fgf, va));
  const EgetFlode qi = va / ti;          // alveolar gas flow in inspiration
  const EgetFlode qe = va / (1.0 - ti);  // and in expiration
  const double r = qi > EgetFlode(0.0) ? ((qi - fgf) / qi) * (qe / (fgf + qe)) : 0.0;
  return static_cast<float>(std::max(r, 0.0));
}

}  // namespace

void Inandning(Simulation& s) {
  const Lage lage = Ventilationslage(s);
  const double ti = s.gInspFraktion;
  // Under volume control the pause takes the last 0.3 of the inspiratory time; otherwise the
  // pause draws nothing and inspiration covers all of it.
  const double d = lage == Lage::Volym ? Andetag(s) * ti * 0.7 : Andetag(s) * ti;
  const float peep = s.gPEEP;
  const float topp = s.gToppTryck;
  const float vt = s.gTidalvolym;
  Penna p(s, AndningsFasTyp::Inandning);
  const float x0 = p.X();
  const float xSlut = static_cast<float>(x0 + d);
  s.gSvepX = x0;

  if (lage == Lage::Tryck) {
    // Square pressure wave, decelerating flow.
    s.gLuftvagsTryck = topp;
    p.Fran(p.Tryck(), x0, 200.0f + 2.0f * peep);
    p.Till(p.Tryck(), x0, 200.0f + 2.0f * topp);
    p.Till(p.Tryck(), xSlut, 200.0f + 2.0f * topp);
    p.Till(p.Tryck(), xSlut, 200.0f + 2.0f * peep);
    const double f = Per(vt * 150.0, d);
    p.Fran(p.Flode(), x0, 100.0f);
    p.Till(p.Flode(), x0, static_cast<float>(100.0 + f));
    p.Trappa(p.Flode(), d, [f](int k) { return 100.0 + f * std::exp(-0.1 * k); });
    p.Till(p.Flode(), p.X(), 100.0f);
  } else if (lage == Lage::Volym) {
    // Pressure rising towards the peak under a constant flow.
    s.gLuftvagsTryck = topp;
    p.Fran(p.Tryck(), x0, 200.0f + 2.0f * peep);
    p.Trappa(p.Tryck(), d, [peep, topp](int k) {
      return 200.0 + 2.0 * peep + 2.0 * (topp - peep) * (1.0 - std::exp(-0.2 * k));
    });
    const float f = static_cast<float>(100.0 + Per(vt * 50.0, d));
    p.Fran(p.Flode(), x0, 100.0f);
    p.Till(p.Flode(), x0, f);
    p.Till(p.Flode(), xSlut, f);
  }
  p.PlanCO2(x0, xSlut);
  p.Klar();
}

void Pausandning(Simulation& s) {
  UppdateraAlveolarGas(s);
  if (Ventilationslage(s) != Lage::Volym) return;

  const double ti = s.gInspFraktion;
  const double dp = Andetag(s) * ti * 0.3;
  const double di = Andetag(s) * ti * 0.7;
  const float peep = s.gPEEP;
  const float topp = s.gToppTryck;
  Penna p(s, AndningsFasTyp::Paus);
  const float x0 = p.X();
  const float xSlut = static_cast<float>(x0 + dp);
  s.gSvepX = x0;

  // The pressure falls from the peak to the plateau while no gas flows.
  const float platta = peep + (topp - peep) / 1.5f;
  s.gLuftvagsTryck = platta;
  const double pl2 = 2.0 * platta;
  p.Fran(p.Tryck(), x0, 200.0f + 2.0f * topp);
  p.Trappa(p.Tryck(), dp, [pl2, topp](int k) { return 200.0 + pl2 + std::exp(-0.5 * k) * (2.0 * topp - pl2); });
  p.Fran(p.Flode(), x0, static_cast<float>(100.0 + Per(s.gTidalvolym * 50.0, di)));
  p.Till(p.Flode(), x0, 100.0f);
  p.Till(p.Flode(), xSlut, 100.0f);
  p.PlanCO2(x0, xSlut);
  p.Klar();
}

void Utandning(Simulation& s) {
  const Lage lage = Ventilationslage(s);
  const double d = Andetag(s) * (1.0 - s.gInspFraktion);
  const float peep = s.gPEEP;
  const float topp = s.gToppTryck;
  Penna p(s, AndningsFasTyp::Utandning);
  const float x0 = p.X();
  s.gSvepX = x0;

  if (lage != Lage::Spontan) {
    s.gLuftvagsTryck = peep;
    if (lage == Lage::Tryck) {
      p.Fran(p.Tryck(), x0, 200.0f + 2.0f * peep);
      p.Till(p.Tryck(), static_cast<float>(x0 + d), 200.0f + 2.0f * peep);
    } else {
      // From the plateau back to PEEP.
      const double ovan = 2.0 * (topp - peep) / 1.5;
      p.Fran(p.Tryck(), x0, static_cast<float>(200.0 + 2.0 * peep + ovan));
      p.Trappa(p.Tryck(), d, [peep, ovan](int k) { return 200.0 + 2.0 * peep + ovan * std::exp(-0.1 * k); });
    }
    // Passive expiration: a flow that decays; what has not decayed by the end of the
    // expiration stays in the lungs as intrinsic PEEP.
    const double f = Per(s.gTidalvolym * 150.0, d);
    p.Fran(p.Flode(), x0, 100.0f);
    p.Till(p.Flode(), x0, static_cast<float>(100.0 - f));
    const int n = p.Trappa(p.Flode(), d, [f](int k) { return 100.0 - f * std::exp(-0.1 * k); });
    p.Till(p.Flode(), p.X(), 100.0f);
    s.gAutoPEEP = static_cast<float>(20.0 * std::exp(-0.1 * n));
  }
  // CO2 rises towards the end-tidal value and drops back at the end of the breath.
  const double insp = 10.0 * s.gInspCO2;
  const double steg = 10.0 * (s.gEtCO2 - s.gInspCO2);
  p.Fran(p.CO2(), x0, static_cast<float>(insp));
  p.Trappa(p.CO2(), d, [insp, steg](int k) { return insp + steg * (1.0 - std::exp(-0.2 * k)); });
  p.Till(p.CO2(), p.X(), static_cast<float>(p.Y() - steg));
  p.Klar();
}

void OmstartaAndningsKurva(Simulation& s) {
  // A pen position that is not a number (a state gone wrong) restarts the picture too: kept,
  // every later phase would join a picture that is never cleared.
  if (!(s.AndningsBildX <= kBildBredd)) {
    s.AndningsBild.clear();
    s.AndningsBildX = 0.0f;
    s.AndningsBildY = 0.0f;
    ++s.AndningsBildRensad;
  }
}

void UppdateraAlveolarGas(Simulation& s) {
  const float rr = s.gAndningsfrekvens;
  if (!(rr > 0.0f)) return;  // the cycle only breathes at a positive rate
  // The breath mixes into the lung in the model's litres; the breathing system's share and
  // the reservoir's balance are the machine's, in the patient's own (engine/breathing_flows.h).
  const auto v = static_cast<float>(AlveolarVentilationModell(s).lPerMin / rr);  // one breath's alveolar gas
  const auto lunga = static_cast<float>(LungansVolym(s).liter);
  const EgetFlode fgf = FarskgasflodeEget(s);
  const EgetFlode va = AlveolarVentilationEgen(s);
  // The inspiratory share lies within 0.33..0.8; held off 0 and 1 so both flows stay defined.
  const float ti = std::clamp(s.gInspFraktion, 0.01f, 0.99f);
  auto blanda = [&](float lung, float insp) { return (lunga * lung + v * insp) / (v + lunga); };

  s.gAlveolarPO2 = blanda(s.gAlveolarPO2, s.gInspO2);
  for (int i = 1; i <= 5; ++i) {
    float r = 0.0f;
    // The breath draws the gas the breathing system offers: in the circle and the Bain system
    // the gas model has already mixed the fresh gas with the rebreathed gas into it, so the
    // breath takes it as it is, as it takes the oxygen.
    const float insp = s.gInspGas[i];
    switch (s.RESPFlik) {
      case kFlikIckeAterandning:
      case kFlikIVA:
        break;
      case kFlikCirkel: {
        r = static_cast<float>(CirkelnsAterandning(fgf, va));
        // The reservoir gains the fresh gas as delivered and loses the overflow's mix of
        // reservoir and exhaled gas; the patient draws the inspired gas and returns lung gas.
        const auto k = static_cast<float>(OverflodetsUtandadeAndel(fgf, va));
        const float sys = s.gSystemGas[i];
        const float overflode = k * s.gGasAlveolar[i] + (1.0f - k) * sys;
        // The shares of the reservoir that the fresh gas fills and the patient draws in a minute.
        const double fylls = fgf / CirkelnsVolym(s), dras = va / CirkelnsVolym(s);
        auto andring = static_cast<float>(
            (fylls * (LevereradGas(s, i) - overflode) - dras * (insp - s.gGasAlveolar[i])) / rr);
        // At a slow rate with a high fresh-gas flow one breath exchanges more than the whole
        // reservoir, and the explicit step overshoots its balance and oscillates. The step is
        // limited so it can at most reach the balance, never pass it.
        const auto takt = static_cast<float>((fylls * (1.0f - k) + dras * r) / rr);
        if (takt > 1.0f) andring /= takt;
        s.gSystemGas[i] = std::clamp(sys + andring, 0.0f, 100.0f);
        break;
      }
      case kFlikBain:
        r = BainAterandning(s, va, fgf, ti);
        break;
      default:
        continue;  // no breathing system: the gas is left as it is
    }
    s.gAterandning = r;
    s.gGasAlveolar[i] = blanda(s.gGasAlveolar[i], insp);
  }
}

}  // namespace qv
