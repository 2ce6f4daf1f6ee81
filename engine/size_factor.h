#pragma once
// The size factor: the model computes for the 70 kg adult, and each case's factor relates its
// patient to him. A dose, and a flow or volume the trainee sets or reads in the patient's own
// units, is the model's multiplied by it; the model's is the patient's own divided by it.
// Every reader converts through these, so the guard for a state without a case is in one place.
#include <compare>

#include "engine/simulation.h"

namespace qv {

// The size factor to compute with; a state without a case (0) counts as the adult.
inline double StorleksFaktor(float gStorleksFaktor) { return gStorleksFaktor > 0.0f ? gStorleksFaktor : 1.0; }

// A dose, flow or volume in the patient's own units in the model's.
inline double TillModell(const Simulation& s, double egen) { return egen * StorleksFaktor(s.gStorleksFaktor); }

// A flow or volume in the model's units in the patient's own.
inline double TillEgen(const Simulation& s, double modell) { return modell / StorleksFaktor(s.gStorleksFaktor); }

// ---- litres that say whose they are ----
//
// Where the machine meets the lungs, a child's litres and the model's adult's differ by his
// size factor (5 for an infant): his fresh gas compared unconverted with the model's alveolar
// ventilation made him breathe from the machine as an adult at the same flow. A flow or volume
// carries its kind in its type, so that two of different kinds neither add, compare nor divide
// until one is converted, and the compiler finds the place that forgot.

// The patient's own litres: the flowmeters, the circle's reservoir, what the monitor shows.
struct EgnaLiter {};
// The model's 70 kg adult's litres: the lungs, the alveolar ventilation, the circulation.
struct ModellensLiter {};

// A flow in l/min in the litres of `Enhet`.
template <class Enhet>
struct Flode {
  double lPerMin = 0.0;
  constexpr explicit Flode(double l) : lPerMin(l) {}
  friend constexpr auto operator<=>(Flode, Flode) = default;
  friend constexpr Flode operator+(Flode a, Flode b) { return Flode(a.lPerMin + b.lPerMin); }
  friend constexpr Flode operator-(Flode a, Flode b) { return Flode(a.lPerMin - b.lPerMin); }
  friend constexpr Flode operator*(double k, Flode f) { return Flode(k * f.lPerMin); }
  friend constexpr Flode operator/(Flode f, double k) { return Flode(f.lPerMin / k); }
  // One flow as a share of another of the same kind.
  friend constexpr double operator/(Flode a, Flode b) { return a.lPerMin / b.lPerMin; }
};

// A gas volume in litres of `Enhet`.
template <class Enhet>
struct Volym {
  double liter = 0.0;
  constexpr explicit Volym(double l) : liter(l) {}
  friend constexpr auto operator<=>(Volym, Volym) = default;
};

// The share of a volume that a flow of the same kind exchanges in a minute.
template <class Enhet>
constexpr double operator/(Flode<Enhet> f, Volym<Enhet> v) {
  return f.lPerMin / v.liter;
}

using EgetFlode = Flode<EgnaLiter>;
using ModellFlode = Flode<ModellensLiter>;
using EgenVolym = Volym<EgnaLiter>;
using ModellVolym = Volym<ModellensLiter>;

inline ModellFlode TillModell(const Simulation& s, EgetFlode f) { return ModellFlode(TillModell(s, f.lPerMin)); }
inline EgetFlode TillEgen(const Simulation& s, ModellFlode f) { return EgetFlode(TillEgen(s, f.lPerMin)); }

}  // namespace qv
