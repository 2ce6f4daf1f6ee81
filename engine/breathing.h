#pragma once
// The breathing system between the anaesthetic machine and the lungs: the gas models of the
// three breathing systems, the breath cycle that the breathing timer steps through, the
// curves each phase draws on the monitor's breathing picture, and the once-a-breath refill
// of the lung gases.
#include <cstdint>
#include <optional>
#include <utility>

namespace qv {

struct Simulation;

// Breathing-system tabs of the anaesthetic machine (EquipmentState::RESPFlik).
constexpr int kFlikIckeAterandning = 1;  // non-rebreathing system
constexpr int kFlikCirkel = 2;           // circle system with CO2 absorber and reservoir
constexpr int kFlikBain = 3;             // coaxial Mapleson D
constexpr int kFlikIVA = 4;              // ICU ventilator
// Gas-supply options (EquipmentState::RESPGasVal), the machine's three radio buttons.
constexpr int16_t kGasValLuft = 1;    // room air, no machine gas ("Air")
constexpr int16_t kGasValO2Luft = 2;  // oxygen and air flowmeters ("O2 / Air")
constexpr int16_t kGasValO2N2O = 3;   // oxygen and nitrous oxide flowmeters ("O2 / N2O")

// ---- the anaesthetic machine's flowmeters ----

// The fresh gas the two flowmeters make up for a gas option (O2, N2O and N2, % of the fresh
// gas), as the circle and Bain systems mix it every second: nothing for an option without the
// flowmeters (room air keeps what its button set).
struct FarskgasBlandning {
  float o2, n2o, n2;
};
std::optional<FarskgasBlandning> FlodesmatarnasBlandning(int16_t gasVal, float flodeO2, float flodeBlandgas,
                                                         float farskgasflode);
// The two flowmeters (O2, second gas), l/min to a tenth as their spin buttons step, that make
// the fresh-gas flow `fgf` with the second gas's share of the mixture (nitrogen for O2/air,
// nitrous oxide for O2/N2O): the mix above inverted; nothing for the other gas options or a
// flow that no pair of tenths makes.
std::optional<std::pair<float, float>> FlodesmatareUrBlandningen(int16_t gasVal, float fgf, float farskgasN2O,
                                                                  float farskgasN2);
// The fresh gas's oxygen where the machine's controls set the mixture (the mixture slider and
// the gas buttons, with a breathing system that does not mix the flowmeters): what the nitrous
// oxide and nitrogen they set leave of the whole gas, %.
float ReglagensSyre(float farskgasN2O, float farskgasN2);
// The fresh-gas flow the machine delivers from its two flowmeters, l/min.
inline float FlodesmatarnasFlode(float flodeO2, float flodeBlandgas) { return flodeO2 + flodeBlandgas; }
// Whether the selected breathing system mixes the fresh gas from the flowmeters every second
// (the circle and Bain systems); the others take the mixture the machine's controls set.
bool FlodesmatarnaBlandar(const Simulation& s);

// ---- gas models, each call covering one second ----

// The delivered level of inhaled gas i (1..5, agent order, 5 nitrous oxide): the fresh gas as
// the machine's flowmeters and vaporiser make it up, smoothed over the last seconds.
float LevereradGas(const Simulation& s, int i);

// Non-rebreathing system and ICU ventilator: the patient breathes the delivered gas.
void BeraknaGasIckeAterandning(Simulation& s);
// Circle system: fresh gas that falls short of the alveolar ventilation is made up from
// the reservoir, which fills with exhaled gas; CO2 is absorbed except for a small slip.
void BeraknaGasCirkel(Simulation& s);
// Bain / Mapleson D: no reservoir, the rebreathed share is lung gas, CO2 included.
void BeraknaGasBain(Simulation& s);
// Rescales inspired and expired O2, N2O and N2 so that each set adds up to 100 % with the
// agents and CO2.
void NormaliseraGaser(Simulation& s);
// The circle's reservoir of a saved simulation, each gas within 0..100 %. Earlier versions
// rounded a gas that filled the reservoir alone to 100.000008 % and saved it so, and the
// reservoir keeps its gas while another breathing system is in use: only the circle's next
// second would have brought it back.
void CirkelnsReservoarUrPosten(Simulation& s);
// The model step runs the selected tab's model once a simulated second
// (BeraknaGasForValtSystem, engine/submodels.h).

// ---- breath cycle ----

// One tick of the breathing timer: performs the phase named by gAndningsFas, names the next
// and leaves the real-time length of the phase just begun in TimerAndningIntervall.
void Timer4_Timer(Simulation& s);
// The phase procedures: curves on the breathing picture; the pause also refills the lungs.
void Inandning(Simulation& s);
void Pausandning(Simulation& s);
void Utandning(Simulation& s);
// Clears the breathing picture once the curves have passed its right edge.
void OmstartaAndningsKurva(Simulation& s);
// One breath of inspired gas mixed into the lung gas (start of every pause).
void UppdateraAlveolarGas(Simulation& s);

}  // namespace qv
