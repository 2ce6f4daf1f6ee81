#pragma once
// The shape of one ECG complex, per beat type and lead.
#include <string>

namespace qv {

struct Simulation;
class TraceCanvas;

// Draws one complex starting at x with the pen at the baseline: "SR", "FF", "VT", "VES", "VF"
// or "Asystoli", on lead "StandardII", "StandardV5" or "DEF". The PR and ST segments shorten
// with the heart rate; the ST segment follows the model's ST deviation of the lead; the
// defibrillator lead marks each R wave with a yellow circle while synchronised shocks are
// armed. The pen ends at the baseline at the end of the complex. Any other beat type or lead
// draws nothing. Rates above about 214 /min draw the complex as at that rate (its ST
// segment would otherwise run backwards).
void RitaEKGKomplex(Simulation& s, double x, const std::string& rytm, TraceCanvas& bild,
                    const std::string& avledning);

// Length of the complex in picture units at a heart rate (how far the pen moves).
double EKGKomplexLangd(const std::string& rytm, double puls);

}  // namespace qv
