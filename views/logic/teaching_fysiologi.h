#pragma once
// What the physiology teaching window shows, computed from the state: the texts of the six live
// tabs, the colours of the heart's lamps, the nervous system's resistance chart, the normal-value
// column and the oxygen dissociation curves. The window only puts these into its controls.
#include <array>
#include <string>
#include <vector>

#include "common/trace_canvas.h"

namespace qv {

struct Simulation;

// ---- tab 1: circulation ----
struct FysCirkulationTexter {
  std::string pamp, paop, pvr;   // the pulmonary equation
  bool likhetSynlig = true;      // Etikett19, Etikett20: hidden while the heart-lung machine pumps
  std::string co, ci;            // cardiac output and index
  std::string puls, slagvolym;   // heart rate, stroke volume
  std::string map, cvp, svr;     // the systemic equation
  std::string blodvolymAndring;  // litres
  std::string evf;               // haematocrit
};
// `mmHgMinL`: the resistance unit option mmHg*min/l is chosen (otherwise dyne*s/cm^5).
FysCirkulationTexter FysCirkulationUtmatning(const Simulation& s, bool mmHgMinL, char dec = '.');

// ---- tab 2: heart ----
inline constexpr Rgb kLampaOrange{192, 64, 0};
inline constexpr Rgb kLampaGron{0, 192, 0};
struct FysHjartaTexter {
  std::string lvsw, rvsw;
  std::string lvDO2, rvDO2;
  std::string lvVO2, rvVO2;
  std::string lvArbetsKvot, rvArbetsKvot;  // mechanical factors
  std::string lvSyrgasKvot, rvSyrgasKvot;  // ischaemia factors
  std::string pumpFaktor;
  std::string lvswMax, rvswMax;
  std::array<Rgb, 4> lampor{};             // CorShape1..4
};
FysHjartaTexter FysHjartaUtmatning(const Simulation& s, char dec = '.');
// A ventricle's lamp: orange while its factor is below 0.95, green otherwise.
Rgb HjartLampa(float faktor);

// ---- tab 3: ventilation ----
struct FysVentilationTexter {
  std::string frekvens, tidalvolym, minutvolym;         // /min, ml, l/min
  std::string alveolarVentilation, dodrumsVentilation;  // the minute volume's two parts
  std::string saO2, shunt;                              // %
  std::string etCO2, paCO2;                             // end-tidal and arterial pCO2, kPa
  std::string peep, autoPeep, totalPeep;
  std::string aterandning;                              // rebreathing, %
  std::string maxInspFlode;                             // maximum inspiratory flow
  std::string dynCompliance;
};
FysVentilationTexter FysVentilationUtmatning(const Simulation& s, char dec = '.');

// ---- tab 4: metabolism ----
struct FysMetabolismTexter {
  std::string do2;     // O2 delivery
  std::string vco2;    // CO2 production
  std::string vo2;     // O2 consumption
  std::string rq;      // respiratory quotient
  std::string laktat;  // lactate production as plus signs
};
FysMetabolismTexter FysMetabolismUtmatning(const Simulation& s, char dec = '.');
// Lactate production as plus signs by how far the mixed venous saturation has fallen.
std::string LaktatSkala(float svO2);

// ---- tab 5: nervous system ----
// The resistance chart: a panel 555 x 2025 twips, resistance 0 at 2000 twips from its top and
// 50 at the top edge.
inline constexpr double kNervPanelBredd = 555, kNervPanelHojd = 2025;
struct NervDiagram {
  double svrY = 0;         // Line3, twips from the panel's top
  double pvrY = 0;         // Line4
  double omradeTopp = 0;   // Shape1: the autoregulatory range
  double omradeHojd = 0;   // never negative
};
struct FysNervsystemTexter {
  std::string sympaticus;      // sympathetic tone, % of its range
  std::string parasympaticus;  // parasympathetic tone, % of its range
  std::string anestesiDjup;    // MAC equivalents
  std::string kirTrauma;       // surgical trauma, % of its range
  std::string svrMin, svrMax;  // SVR floor and ceiling of the autoregulation
  std::string svr, pvr;
  NervDiagram diagram;
};
FysNervsystemTexter FysNervsystemUtmatning(const Simulation& s, char dec = '.');
double NervResistansY(double v);

// ---- tab 6: renal function ----
struct FysNjurarTexter {
  std::string timdiures;         // urine this hour, ml/h
  std::string diuresTotal;       // urine so far, ml
  std::string map, cvp;
  std::string blodvolymAndring;  // ml
  std::string kreatinin;
};
FysNjurarTexter FysNjurarUtmatning(const Simulation& s, char dec = '.');

// ---- tab 7: normal values ----
// The "This patient" cells of the first nine rows (HR, SAP, MAP, PAMP, CVP, PAOP, SVR, PVR, CO).
std::array<std::string, 9> NormalvardenPatient(const Simulation& s, char dec = '.');
struct NormalRad {
  const char* rubrik;
  const char* vuxen;   // the 70 kg adult's range
  const char* fast;    // fixed "This patient" text of the last four rows, null for computed
  const char* enhet;
};
extern const std::array<NormalRad, 13> kNormalRader;

// ---- tab 8: oxygen dissociation ----
// Curve 1 normal, 2 right shift, 3 left shift, 4 myoglobin.
struct O2Punkt {
  double p = 0;  // partial pressure of oxygen, kPa
  double s = 0;  // saturation, %
};
std::vector<O2Punkt> O2DissKurva(int kurva);
Rgb O2DissFarg(int kurva);

// The chart keeps what has been drawn on it, as a list the screen replays at any size: a grid
// or a curve drawn over whatever is there, and the Erase that clears all and draws the grid.
class O2DissBild {
 public:
  enum class Typ { Rutnat, Kurva };
  struct Post {
    Typ typ;
    int kurva = 0;
  };
  void Rutnat() { poster_.push_back({Typ::Rutnat, 0}); }
  void Kurva(int k) {
    if (k >= 1 && k <= 4) poster_.push_back({Typ::Kurva, k});
  }
  void Radera() {
    poster_.clear();
    Rutnat();
  }
  const std::vector<Post>& Poster() const { return poster_; }

 private:
  std::vector<Post> poster_;
};

// ---- the special values window ----
// The seventeen labels, top to bottom.
std::array<std::string, 17> SpecialUtmatning(const Simulation& s, char dec = '.');
extern const std::array<const char*, 17> kSpecialNamn;

}  // namespace qv
