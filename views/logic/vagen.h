#pragma once
// What the windows on the trainee's road into a session compute, apart from drawing: the rows
// and body data of the case choice, the premedication's drug state and first record line, the
// equipment choice applied to the lines in place, the theatre view's messages and gauges, and
// the evaluation's read-outs.
#include <array>
#include <optional>
#include <string>

namespace qv {

struct Simulation;

// ---- case choice ----

// Row 0 opens a saved simulation; rows 1..20 name the case, the patient and the operation.
std::string FallRadText(const Simulation& s, int rad);
// The body data above a case's description: length, weight, haematocrit and creatinine, each
// on its own line, then an empty line (lines end in CR LF).
std::string FallKroppsdata(const Simulation& s);
// The picture of a row ("Patient100" for the saved-simulation row, "Patient101".."Patient120"),
// the base name the case choice, the record window and the open dialog share.
std::string FallBildNamn(int rad);

// ---- premedication ----

enum class PremedVal { MorfinSkopolamin = 1, MorfinIV, MidazolamIV, MidazolamPO, Ingen };

struct Premedicin {
  int lm;               // drug number
  double k;             // amount of drug per unit entered (10 mg per ml of the solution)
  double c1, c2, c3;    // share of the amount in the central compartment, in compartment 2, at the effect site, after 30 min
  const char* enhet;    // unit text of the record line
  int forklaring;       // text of the explanation panel
  int ramText;          // caption of the dose box
};

// The table of the four premedications; `val` must not be Ingen.
const Premedicin& PremedData(PremedVal val);

// What the entered text leads to: the dose, or why it is refused.
enum class DosUtfall { Ingen, Ges, Negativ, ForHog };
struct DosBedomning {
  DosUtfall utfall;
  double dos;  // the dose read (0 for an empty or non-numeric text)
};
// A comma counts as a decimal point. A negative dose is refused; so is a dose that is not a
// finite number or beyond any dose (more drug than the largest bolus), in the unit entered.
DosBedomning BedomPremedDos(PremedVal val, const std::string& text);
double StorstaPremedDos(PremedVal val);

// The drug's kinetic state 30 minutes after dose `d` (never 0), and the record's first line.
void GePremedMorfinSkopolamin(Simulation& s, double d);
void GePremedMorfinIV(Simulation& s, double d);
void GePremedMidazolamIV(Simulation& s, double d);
void GePremedMidazolamPO(Simulation& s, double d);
void GePremed(Simulation& s, PremedVal val, double d);
// The record's first line when nothing is given.
void IngenPremed(Simulation& s);
// The refusal of a dose beyond any dose, in the program's words.
std::string ForHogDosText(const Simulation& s, PremedVal val);

// ---- monitoring-equipment choice ----

enum class UtrustningsVal { Standard, Avancerad, Eget };
// The five extras of the personal choice, boxes 7 to 11.
struct Extrautrustning {
  bool kad = false, artar = false, cvk = false, pa = false, tee = false;
};
// The box states each option sets: ticked, enabled, visible for boxes 7..11.
struct RutaLage {
  bool ikryssad, aktiv, synlig;
};
std::array<RutaLage, 5> ExtraRutor(UtrustningsVal val);
// Picture of an option ("MonitorVal1".."3") and of boxes 7..11.
std::string UtrustningsBild(UtrustningsVal val);
std::string ExtraBild(int ruta);

// The lines and probes in place: flags, the venous accesses' total flow and a record line for
// each, in the order urinary catheter, arterial, central venous, pulmonary-artery, echo.
void TillampaUtrustning(Simulation& s, UtrustningsVal val, const Extrautrustning& extra);
// ECG, pulse oximeter and gas analysis are attached in every choice.
void AnslutGrundmonitorering(Simulation& s);

// ---- theatre view ----

struct OpSalMeddelande {
  std::string titel, text, bild;
};
// The surgeon's answer about the time of surgery.
OpSalMeddelande KirurgMeddelande(const Simulation& s);
OpSalMeddelande BlodningMeddelande(const Simulation& s);
OpSalMeddelande UrinflodeMeddelande(const Simulation& s);
OpSalMeddelande UrinpaseMeddelande(const Simulation& s);
// The tooltip of drip `i` (1..4) with its bag's flow, or nothing when no bag hangs there.
std::optional<std::string> DroppTips(const Simulation& s, int i);

// The fill of the theatre view's gauges, each 0..1 of its picture, and the covered part of
// each drip in ml (index 1..4; -1 for a drip without a bag, which is left as it is).
struct OpSalFyllnad {
  double urinflode = 0, urinpase = 0, sug = 0;
  std::array<double, 5> tack{-1, -1, -1, -1, -1};
};
OpSalFyllnad PatientUtmatning(const Simulation& s);

// ---- evaluation ----

struct PoangTexter {
  std::array<std::string, 13> procent;  // boxes 1..12
  std::string tid, totalt, perMinut;
};
// Nothing at simulated second 0 (the read-outs are left as they are).
std::optional<PoangTexter> PoangUtmatning(const Simulation& s, char dec = '.');

}  // namespace qv
