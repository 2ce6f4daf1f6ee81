#pragma once
// Surgery: its start with the case's schedule, the time left, and the operation's name, as
// the three items of the Operation menu ask for them.

namespace qv {

struct Simulation;

// Start of surgery: the patient's reaction to the incision (sounds), the surgeon at the
// table, the case's stimulation and its first scripted event and planned end, the message
// and the record line. Case 6 has no surgery and keeps its schedule empty.
void Starta(Simulation& s);
// Tells the trainee how much of the planned operation is left.
void Optid(Simulation& s);
// Names the operation.
void OmOp(Simulation& s);

}  // namespace qv
