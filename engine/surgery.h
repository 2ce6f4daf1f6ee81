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

// The level the surgical stimulation settles to once the wound is closed (the dressing) or
// the tube is out, and after the laryngoscope.
constexpr float kKirTraumaMalEfterOp = 2.5f;
constexpr float kKirTraumaMalEfterLaryngoskop = 4.0f;
// The record lines of the moments that set it: the tube in or the attempt failed, the tube
// out, the operation started, the wound closed.
constexpr int kTextIntuberad = 1934, kTextIntubationMisslyckad = 1935, kTextExtuberad = 1929;
constexpr int kTextOperationStartad = 1938, kTextOperationKlar = 1907;

// The level the surgical stimulation settles to (gKirTraumaMal) as the last moment that set
// it left it, read from the anaesthetic record's lines: the laryngoscope's, the extubation's,
// the operation's own while the surgeon works, the dressing's once the wound is closed; the
// case's rest before any of them. Where the record has no room left for those lines, the
// phase of the operation decides.
float KirTraumaMalIFasen(const Simulation& s);

}  // namespace qv
