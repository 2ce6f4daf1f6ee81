// The heart-lung machine's venous reservoir: mixing, level, and the safety stops of the pump.
#include <algorithm>

#include "common/numbers.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/journal.h"

namespace qv {

namespace {

constexpr float kTomNiva = kECCReservoarHojd;  // twips from the top of the column: an empty reservoir
constexpr float kFullNiva = 0.0f;              // a full one
constexpr double kMlPerTwip = kECCMlPerTwip;

constexpr int kTextReservoarTom = 2005;
constexpr int kTextReservoarFull = 2006;
constexpr int kTextPumpStoppTom = 2008;
constexpr int kTextPumpStoppFull = 2009;
constexpr int kTextHeparinTitel = 563;
constexpr int kTextGeHeparin = 565;
constexpr int kTextInteKanylerad = 2114;
constexpr int kTextECCTitel = 2115;

// Stops the pump and frees the venous line, as the machine's own controls show it.
void StoppaPump(Simulation& s) {
  s.gECCFlode = 0.0f;
  VisaECCPumpen(s);
  s.gECCVenosOppning = 100.0f;
  VisaECCVenosOppningen(s);
}

}  // namespace

// While the machine's window is loaded: the drained blood mixes into the reservoir at the
// patient's haematocrit and the pump takes it out at the reservoir's; the level moves by the
// balance of the two. The pump stops when the reservoir runs empty or full (a record line,
// and a message, for a stopped pump leaves the patient without circulation), and when blood
// would pass through the machine without heparin or without cannulas (a message).
void BeraknaECCReservoar(Simulation& s) {
  if (s.gECCOppen == 0) return;

  // The reservoir holds the patient's own millilitres and the pump moves the patient's own
  // litres a minute, as the machine shows them; the drainage comes from the circulation in the
  // model's, and is taken in the patient's own.
  const double dranage = ECCDranageEgen(s);
  const double f = (dranage - s.gECCFlode) * kMlPerSekundPerLMin;
  const double v = kMlPerTwip * (kTomNiva - static_cast<double>(s.ECCReservoarNiva));
  const double h = s.gECCReservoarEVF;
  // An empty reservoir with nothing coming in holds no blood to mix: its haematocrit stays.
  // Taking out more than it holds would leave a ratio outside 0..1, so it is kept inside.
  if (v + f > 0.0) {
    const double ny = (v * h - kMlPerSekundPerLMin * s.gECCFlode * h + kMlPerSekundPerLMin * dranage * s.gEVF) /
                      (v + f);
    s.gECCReservoarEVF = std::clamp(static_cast<float>(ny), 0.0f, 1.0f);
  }

  s.ECCReservoarNiva = static_cast<float>(s.ECCReservoarNiva - f / kMlPerTwip);
  if (s.ECCReservoarNiva > kTomNiva) {
    s.ECCReservoarNiva = kTomNiva;
    StoppaPump(s);
    SkrivJournalRad(s, s.Text(kTextReservoarTom));
    VisaMeddelande(s, s.Text(kTextECCTitel), s.Text(kTextPumpStoppTom));
  }
  // The suction keeps returning shed blood into a full reservoir after its pump has stopped,
  // so the column passes the full mark again every second it runs: the record and the message
  // tell of the filling once, as of the emptying, until the column has left the mark.
  if (s.ECCReservoarNiva < kFullNiva) {
    s.ECCReservoarNiva = kFullNiva;
    StoppaPump(s);
    if (s.ECCReservoarFull == 0) {
      SkrivJournalRad(s, s.Text(kTextReservoarFull));
      VisaMeddelande(s, s.Text(kTextECCTitel), s.Text(kTextPumpStoppFull));
    }
    s.ECCReservoarFull = -1;
  } else if (s.ECCReservoarNiva > kFullNiva) {
    s.ECCReservoarFull = 0;
  }
  if (BlodGenomMaskinen(s) && s.gHeparin == 0) {
    StoppaPump(s);
    VisaMeddelande(s, s.Text(kTextHeparinTitel), s.Text(kTextGeHeparin));
  }
  if (BlodGenomMaskinen(s) && s.gKanylerad == 0) {
    StoppaPump(s);
    VisaMeddelande(s, s.Text(kTextECCTitel), s.Text(kTextInteKanylerad));
  }
}

}  // namespace qv
