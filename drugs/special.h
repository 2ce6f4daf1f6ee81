#pragma once
// The five drugs given whole after a question: heparin, cardioplegia, protamine, the
// dextran hapten and the buffer. Each tests its condition once, then asks.
#include <cstdint>

namespace qv {

struct Simulation;
class Fragor;

void MenyHeparin_Click(Simulation& s, Fragor& f);
void MenyKardioplegi_Click(Simulation& s, Fragor& f);
void MenyProtamin_Click(Simulation& s, Fragor& f);
void Promiten_Click(Simulation& s, Fragor& f);
void Tribonat_Click(Simulation& s, Fragor& f);

// Buffer volume offered for a base excess and weight: half the deficit, in ml of 0.6 M.
int16_t TribonatVolym(float be, float vikt);

}  // namespace qv
