#pragma once
// Intubation and extubation from the Ventilation menu. Intubation stimulates the patient and
// may fail, the more likely the lighter the anaesthesia and the stronger the muscles;
// extubation always succeeds. Both show their outcome in the message window and write a
// record line. Afterwards the menu offers Intubation while gIntuberad is 0 and Extubation
// while it is -1 (IntubationMojlig / ExtubationMojlig).
namespace qv {

struct Simulation;

void Intubation_Click(Simulation& s);
void Extubation_Click(Simulation& s);

// Enabled states of the two menu items that follow the airway.
inline bool IntubationMojlig(int gIntuberad) { return gIntuberad != -1; }
inline bool ExtubationMojlig(int gIntuberad) { return gIntuberad == -1; }

}  // namespace qv
