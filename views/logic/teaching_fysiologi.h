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
  std::string Etikett3;    // PAMP
  std::string Etikett4;    // PAOP
  std::string Etikett17;   // pulmonary resistance
  bool likhetSynlig = true;  // Etikett19, Etikett20: hidden while the heart-lung machine pumps
  std::string Etikett1;    // cardiac output
  std::string SSPanel2;    // cardiac index
  std::string Etikett7;    // heart rate
  std::string Etikett8;    // stroke volume
  std::string Etikett6;    // mean arterial pressure
  std::string Etikett5;    // central venous pressure
  std::string Etikett18;   // vascular resistance
  std::string Label1;      // blood-volume change, litres
  std::string Label3;      // haematocrit
};
// `mmHgMinL`: the resistance unit option mmHg*min/l is chosen (otherwise dyne*s/cm^5).
FysCirkulationTexter FysCirkulationUtmatning(const Simulation& s, bool mmHgMinL, char dec = '.');

// ---- tab 2: heart ----
inline constexpr Rgb kLampaOrange{192, 64, 0};
inline constexpr Rgb kLampaGron{0, 192, 0};
struct FysHjartaTexter {
  std::string CorText8, CorText9;    // LVSW, RVSW
  std::string CorText10, CorText11;  // LV-DO2, RV-DO2
  std::string CorText1, CorText2;    // LV-VO2, RV-VO2
  std::string CorText13, CorText14;  // LV and RV mechanical factors
  std::string CorText15, CorText16;  // LV and RV ischaemia factors
  std::string CorText17;             // pump factor
  std::string CorText18, CorText19;  // LVSWmax, RVSWmax
  std::array<Rgb, 4> lampor{};       // CorShape1..4
};
FysHjartaTexter FysHjartaUtmatning(const Simulation& s, char dec = '.');
// A ventricle's lamp: orange while its factor is below 0.95, green otherwise.
Rgb HjartLampa(float faktor);

// ---- tab 3: ventilation ----
struct FysVentilationTexter {
  std::string AndFysEtikett8;   // respiratory rate
  std::string AndFysEtikett1;   // tidal volume
  std::string AndFysEtikett2;   // minute volume
  std::string AndFysEtikett4;   // alveolar ventilation
  std::string AndFysEtikett3;   // dead-space ventilation
  std::string AndFysEtikett5;   // SaO2
  std::string AndFysLabel1;     // shunt
  std::string AndFysEtikett6;   // end-tidal pCO2
  std::string AndFysEtikett16;  // arterial pCO2
  std::string AndFysLabel12;    // PEEP
  std::string AndFysLabel14;    // auto-PEEP
  std::string AndFysLabel17;    // total PEEP
  std::string AndFysLabel18;    // rebreathing
  std::string AndFysLabel20;    // maximum inspiratory flow
  std::string AndFysLabel21;    // dynamic compliance
};
FysVentilationTexter FysVentilationUtmatning(const Simulation& s, char dec = '.');

// ---- tab 4: metabolism ----
struct FysMetabolismTexter {
  std::string MetabolSSPanel1;  // O2 delivery
  std::string MetabolSSPanel3;  // CO2 production
  std::string MetabolSSPanel5;  // O2 consumption
  std::string MetabolSSPanel7;  // respiratory quotient
  std::string MetabolSSPanel9;  // lactate production scale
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
  std::string NervText1;   // sympathetic tone
  std::string NervText2;   // parasympathetic tone
  std::string NervText6;   // depth of anaesthesia
  std::string NervText7;   // surgical trauma
  std::string NervText3;   // SVR floor
  std::string NervText4;   // SVR ceiling
  std::string NervText5;   // SVR
  std::string NervText12;  // PVR
  NervDiagram diagram;
};
FysNervsystemTexter FysNervsystemUtmatning(const Simulation& s, char dec = '.');
double NervResistansY(double v);

// ---- tab 6: renal function ----
struct FysNjurarTexter {
  std::string Njur1, Njur2, Njur3, Njur4, Njur5, Njur6;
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
