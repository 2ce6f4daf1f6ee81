#pragma once
// Keeps the four drips together within what the venous accesses allow.
namespace qv {

struct Simulation;
class Fragor;

// When the total drip rate exceeds gMaxInfusion: says so, then scales every drip (and the
// bag on it) down in proportion. Nothing happens when the total is within the maximum.
void KontrolleraInfusionstakt(Simulation& s, Fragor& f);

}  // namespace qv
