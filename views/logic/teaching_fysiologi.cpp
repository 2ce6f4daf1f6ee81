#include "views/logic/teaching_fysiologi.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "views/logic/siffror.h"

namespace qv {

namespace {

// A resistance in the patient's own units: the same pressure drives his flow, which is the
// model's divided by the size factor, so his resistance is the model's times it.
double ResistansEgen(const Simulation& s, double modell) { return modell * StorleksFaktor(s.gStorleksFaktor); }

std::string Plus(float andring, std::string text) {
  return andring > 0.0f ? "+" + text : text;
}

std::string Heltal(double v, const char* enhet) { return Str(CInt(v)) + enhet; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Circulation: the cardiac output three ways, so the trainee sees pressure over resistance and
// rate times stroke volume give the same flow.

FysCirkulationTexter FysCirkulationUtmatning(const Simulation& s, bool mmHgMinL, char dec) {
  FysCirkulationTexter t;
  t.pamp = Format(s.gPAMP, "#0", dec) + " mmHg";
  t.paop = Format(s.gPCWP, "#0", dec) + " mmHg";
  const double pvr = ResistansEgen(s, s.gPVR), svr = ResistansEgen(s, s.SVR);
  t.pvr = mmHgMinL ? Format(pvr, "#0.0", dec) + " mmHg*min/l" : Format(pvr * 80.0, "##0", dec) + " dyne*s/cm^5";
  // The pump's flow is part of the cardiac output shown, so the heart's own equations no
  // longer add up while it runs.
  t.likhetSynlig = s.gECCFlode <= 0.0f;
  const float co = static_cast<float>(KroppensFlodeEgen(s));
  t.co = Format(co, "#0.0", dec) + " l/min";
  // A body surface of 0 (no case) has no index.
  t.ci = s.gKroppsyta > 0.0f ? Format(co / s.gKroppsyta, "#0.0", dec) : "---";
  if (s.Rytm == "VF")
    t.puls = "---";
  else if (s.Rytm == "Asystoli")
    t.puls = "0/min";
  else
    t.puls = Format(s.gPuls, "##0", dec) + "/min";
  t.slagvolym = Format(TillEgen(s, s.gSlagvolym * 1000.0), "##0", dec) + " ml";
  // The model's own mean arterial pressure, the perfusion pressure its baroreflex and kidneys
  // read: the heart's mean, the machine's term and the CVP. It stands the CVP above the mean
  // the monitor shows (VisatMedeltryck, engine/ecc_flows.h), and the kidney tab shows the same.
  t.map = Format(s.gMedelartartryck, "##0", dec) + " mmHg";
  t.cvp = Format(s.gCVP, "#0", dec) + " mmHg";
  t.svr = mmHgMinL ? Format(svr, "#0", dec) + " mmHg*min/l" : Format(svr * 80.0, "#0", dec) + " dyne*s/cm^5";
  t.blodvolymAndring =
      Plus(s.gBlodvolymAndring, Format(TillEgen(s, s.gBlodvolymAndring) / 1000.0, "0.00", dec) + " liter");
  t.evf = Format(s.gEVF * 100.0f, "#0", dec) + " %";
  return t;
}

// ---------------------------------------------------------------------------------------------
// Heart: each ventricle's work against its limit and its oxygen demand against its supply; the
// four ratios multiply into the factor that scales the output.

Rgb HjartLampa(float faktor) { return faktor < 0.95f ? kLampaOrange : kLampaGron; }

FysHjartaTexter FysHjartaUtmatning(const Simulation& s, char dec) {
  FysHjartaTexter t;
  t.lvsw = Format(TillEgen(s, s.gVKArbete), "###0", dec) + " mmHg*ml";
  t.rvsw = Format(TillEgen(s, s.gHKArbete), "###0", dec) + " mmHg*ml";
  t.lvDO2 = Format(TillEgen(s, s.gVKSyrgasTillgang), "#0.00", dec) + " units";
  t.rvDO2 = Format(TillEgen(s, s.gHKSyrgasTillgang), "#0.00", dec) + " units";
  t.lvVO2 = Format(TillEgen(s, s.gVKSyrgasBehov), "##0.0", dec) + " units";
  t.rvVO2 = Format(TillEgen(s, s.gHKSyrgasBehov), "##0.0", dec) + " units";
  t.lvArbetsKvot = Format(s.gVKArbetsKvot, "0.00", dec);
  t.rvArbetsKvot = Format(s.gHKArbetsKvot, "0.00", dec);
  t.lvSyrgasKvot = Format(s.gVKSyrgasKvot, "0.00", dec);
  t.rvSyrgasKvot = Format(s.gHKSyrgasKvot, "0.00", dec);
  t.pumpFaktor = Format(s.gMyokardFaktor, "0.00", dec);
  t.lvswMax = Format(TillEgen(s, s.gVKMaxArbete), "###0", dec) + " mmHg*ml";
  t.rvswMax = Format(TillEgen(s, s.gHKMaxArbete), "###0", dec) + " mmHg*ml";
  t.lampor = {HjartLampa(s.gVKArbetsKvot), HjartLampa(s.gHKArbetsKvot), HjartLampa(s.gVKSyrgasKvot),
              HjartLampa(s.gHKSyrgasKvot)};
  return t;
}

// ---------------------------------------------------------------------------------------------
// Ventilation: rate times tidal volume is the minute volume, split into dead space and alveolar
// ventilation; the PEEP set and the PEEP the lung traps add up.

FysVentilationTexter FysVentilationUtmatning(const Simulation& s, char dec) {
  FysVentilationTexter t;
  t.frekvens = Format(s.gAndningsfrekvens, "#0", dec) + " /min";
  t.tidalvolym = Format(s.gTidalvolym * 1000.0f, "##0", dec) + " ml";
  t.minutvolym = Format(s.gMinutvolym, "#0.0", dec) + " l/min";
  const double alveolar = TillEgen(s, s.gAlveolarVentilation);
  t.alveolarVentilation = Format(alveolar, "#0.0", dec) + " l/min";
  t.dodrumsVentilation = Format(s.gMinutvolym - alveolar, "#0.0", dec) + " l/min";
  t.saO2 = Format(s.SyrgasMattnad, "##0", dec) + " %";
  t.shunt = Format(s.gShunt * 100.0f, "##0", dec) + " %";
  t.etCO2 = Format(static_cast<double>(s.gEtCO2) * 1.013, "#0.0", dec) + " kPa";
  t.paCO2 = Format(s.ArteriellpCO2, "#0.0", dec) + " kPa";
  t.peep = Format(s.gPEEP, "#0.0", dec) + " cmH20";
  t.autoPeep = Format(s.gAutoPEEP, "#0.0", dec) + " cmH20";
  t.totalPeep = Format(s.gAutoPEEP + s.gPEEP, "#0.0", dec) + " cmH20";
  t.aterandning = Format(s.gAterandning * 100.0f, "#0.0", dec) + " %";
  // Inspiration takes its share of the cycle; a pressure-controlled breath delivers its volume
  // over three times that, so its peak flow is a third. The flag enters whatever the mode.
  const float p = s.gTryckkontroll;
  const float namnare = s.gInspFraktion - 2.0f * p * s.gInspFraktion;
  // An inspiratory share of 0 has no flow to show.
  t.maxInspFlode = namnare != 0.0f
                        ? Format(s.gAndningsfrekvens * s.gTidalvolym / namnare, "#0.0", dec) + " l/min"
                        : "---";
  const std::optional<double> c = DynamiskCompliance(s);
  t.dynCompliance = c ? Format(*c, "#0", dec) + " ml/cmH2O" : "---";
  return t;
}

// ---------------------------------------------------------------------------------------------
// Metabolism: oxygen delivered and used, carbon dioxide made, and the lactate that appears
// once the tissues take so much oxygen that little is left in the venous blood.

std::string LaktatSkala(float svO2) {
  if (svO2 > 50.0f) return "0";
  if (svO2 > 40.0f) return "+";
  if (svO2 > 30.0f) return "++";
  if (svO2 > 20.0f) return "+++";
  if (svO2 > 10.0f) return "++++";
  return "+++++";
}

FysMetabolismTexter FysMetabolismUtmatning(const Simulation& s, char dec) {
  FysMetabolismTexter t;
  t.do2 = Heltal(TillEgen(s, s.gDO2), " ml/min");
  t.vco2 = Heltal(TillEgen(s, s.gVCO2), " ml/min");
  t.vo2 = Heltal(TillEgen(s, s.gVO2), " ml/min");
  t.rq = Format(s.gRQ, "0.00", dec);
  t.laktat = LaktatSkala(s.gSvO2);
  return t;
}

// ---------------------------------------------------------------------------------------------
// Nervous system: the tones as percentages of their ranges and the systemic resistance inside
// the band the autoregulation allows, all in the 70 kg adult's units.

double NervResistansY(double v) { return 2000.0 - 40.0 * v; }

FysNervsystemTexter FysNervsystemUtmatning(const Simulation& s, char dec) {
  FysNervsystemTexter t;
  t.sympaticus = Format((s.Sympaticus - 1.0f) * 10.0f, "##0", dec) + " %";
  t.parasympaticus = Format((s.gVagusDivisor - 1.0f) / 9.0f * 100.0f, "##0", dec) + " %";
  t.anestesiDjup = Format(s.gAnestesiDjup, "##0.00", dec) + " MAC-EQ";
  t.kirTrauma = Format((s.KirTrauma - 1.0f) / 9.0f * 100.0f, "##0.0", dec) + " %";
  t.svrMin = Format(s.gSVRMin, "##0.0", dec) + " PRU";
  t.svrMax = Format(s.gSVRMax, "##0.0", dec) + " PRU";
  t.svr = Format(s.SVR, "##0.0", dec) + " PRU";
  t.pvr = Format(s.gPVR, "##0.00", dec) + " PRU";
  t.diagram.svrY = NervResistansY(s.SVR);
  t.diagram.pvrY = NervResistansY(s.gPVR);
  t.diagram.omradeTopp = NervResistansY(s.gSVRMax);
  // A floor above the ceiling leaves no range to show (a shape takes no negative height).
  t.diagram.omradeHojd = std::max(0.0, 40.0 * (static_cast<double>(s.gSVRMax) - s.gSVRMin));
  return t;
}

// ---------------------------------------------------------------------------------------------
// Renal function: urine, the pressures that drive it, the blood volume and the creatinine.

FysNjurarTexter FysNjurarUtmatning(const Simulation& s, char dec) {
  FysNjurarTexter t;
  t.timdiures = Format(TillEgen(s, s.gTimdiures), "##0", dec) + " ml/h";
  t.diuresTotal = Format(TillEgen(s, s.gDiuresTotal), "###0", dec) + " ml";
  t.map = Format(s.gMedelartartryck, "##0", dec) + " mmHg";  // as the circulation tab's
  t.cvp = Format(s.gCVP, "##0", dec) + " mmHg";
  t.blodvolymAndring = Plus(s.gBlodvolymAndring, Format(TillEgen(s, s.gBlodvolymAndring), "###0", dec) + " ml");
  t.kreatinin = Format(s.gKreatinin, "##0", dec) + " \u00B5M";
  return t;
}

// ---------------------------------------------------------------------------------------------
// Normal values: what the model takes as normal for this case beside the adult's ranges.

const std::array<NormalRad, 13> kNormalRader = {{
    {"HR", "50 - 100", nullptr, "/min"},
    {"SAP", "100 - 160", nullptr, "mmHg"},
    {"MAP", "60 - 80", nullptr, "mmHg"},
    {"PAMP", "10 - 18", nullptr, "mmHg"},
    {"CVP", "0 - 8", nullptr, "mmHg"},
    {"PAOP", "4 - 12", nullptr, "mmHg"},
    {"SVR", "10 - 20", nullptr, "mmHg*min/l"},
    {"PVR", "1.9 - 3.1", nullptr, "mmHg*min/l"},
    {"CO", "5-6", nullptr, "l/min"},
    {"pO2", ">10", "12", "kPa"},
    {"pCO2", "4.5 - 6.0", "5.3", "kPa"},
    {"pH", "7.36 - 7.44", "7.40", "---"},
    {"BE", "-2 - +2", "0", "mM"},
}};

std::array<std::string, 9> NormalvardenPatient(const Simulation& s, char dec) {
  const float pr = s.gPulmResFaktor;
  return {Format(s.gNormalPuls, "##0", dec),
          Format(1.36 * s.gNormalMAP, "##0", dec),
          Format(s.gNormalMAP, "##0", dec),
          Format(5.0f * pr + 6.0f, "#0", dec),
          Format(pr + 6.0f, "#0", dec),
          Format(pr + 8.0f, "#0", dec),
          Format(ResistansEgen(s, 15.0), "##0", dec),
          Format(ResistansEgen(s, pr), "#0.0", dec),
          Format(TillEgen(s, 5.0), "#0.0", dec)};
}

// ---------------------------------------------------------------------------------------------
// Oxygen dissociation: haemoglobin's sigmoid binding shifted right (acidosis, fever, high
// 2,3-DPG: oxygen given up more easily) or left, and myoglobin's hyperbola, which holds on to
// oxygen down to pressures where haemoglobin has let go of most of it.

std::vector<O2Punkt> O2DissKurva(int kurva) {
  std::vector<O2Punkt> punkter;
  if (kurva < 1 || kurva > 4) return punkter;
  for (double p = 0; p <= 20; p += 0.1) {
    const double p3 = p * p * p;
    double sat = 0;
    switch (kurva) {
      case 1: sat = 100 * p3 / (55 + p3); break;
      case 2: sat = 100 * p3 / (100 + p3); break;
      case 3: sat = 100 * p3 / (35 + p3); break;
      default: sat = 100 * p / (0.5 + p); break;
    }
    punkter.push_back({p, sat});
  }
  return punkter;
}

Rgb O2DissFarg(int kurva) {
  switch (kurva) {
    case 1: return {255, 0, 0};
    case 2: return {0, 255, 0};
    case 3: return {0, 0, 255};
    default: return {128, 0, 0};
  }
}

// ---------------------------------------------------------------------------------------------
// Special values: the engine's inner factors by their own names, as the model holds them.

const std::array<const char*, 17> kSpecialNamn = {
    "PreloadFaktor", "KirTrauma", "Sympaticus",     "MAP ",          "CardiacOutput", "BE ",
    "BTSymp ",       "COSymp",    "CO2Symp",        "O2Symp ",       "SlagVolymSymp ", "pHSymp ",
    "SVR ",          "Rytm$",     "ArteriellpCO2",  "SyrgasMättnad", "LungCompliance"};

std::array<std::string, 17> SpecialUtmatning(const Simulation& s, char dec) {
  auto f = [dec](float v) { return Format(v, "##0.0##", dec); };
  return {f(s.PreloadFaktor), f(s.KirTrauma),     f(s.Sympaticus), f(s.MAP),
          f(s.CardiacOutput), f(s.BE),            f(s.BTSymp),     f(s.COSymp),
          f(s.CO2Symp),       f(s.O2Symp),        f(s.SlagVolymSymp), f(s.pHSymp),
          f(s.SVR),           s.Rytm,             f(s.ArteriellpCO2), f(s.SyrgasMattnad),
          f(s.LungCompliance)};
}

}  // namespace qv
