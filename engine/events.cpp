#include "engine/events.h"

#include <array>
#include <cstdint>

#include "common/numbers.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/surgery.h"
#include "engine/journal.h"
#include "engine/rytm.h"

namespace qv {
namespace {

// The codes each case's script knows; a pending code that is not among them runs nothing,
// and the script ends there. -1 fills the rows.
constexpr int kMaxKoder = 9;
using Skript = std::array<int16_t, kMaxKoder>;
constexpr Skript kBaraSlut{5, -1, -1, -1, -1, -1, -1, -1, -1};
constexpr Skript kSnartOchSlut{4, 5, -1, -1, -1, -1, -1, -1, -1};
constexpr std::array<Skript, 21> kSkript{{
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},     // no case 0
    kBaraSlut,                                // 1
    kBaraSlut,                                // 2
    kBaraSlut,                                // 3
    kSnartOchSlut,                            // 4
    {99, 4, 5, -1, -1, -1, -1, -1, -1},       // 5
    kBaraSlut,                                // 6
    kSnartOchSlut,                            // 7
    kSnartOchSlut,                            // 8
    kSnartOchSlut,                            // 9
    {97, 98, 4, 5, -1, -1, -1, -1, -1},       // 10
    kSnartOchSlut,                            // 11
    {0, 1, 2, 3, 4, 5, -1, -1, -1},           // 12
    kSnartOchSlut,                            // 13
    kBaraSlut,                                // 14
    kSnartOchSlut,                            // 15
    {79, 80, 81, 82, 4, 5, -1, -1, -1},       // 16
    {83, 5, -1, -1, -1, -1, -1, -1, -1},      // 17
    {90, 91, 96, 92, 89, 93, 4, 5, -1},       // 18
    {90, 91, 94, 92, 89, 93, 4, 5, -1},       // 19
    {85, 90, 91, 95, 92, 89, 93, 4, 5},       // 20
}};

// The non-surgical bleeding factor once the surgeon controls the bleeding source (the
// placenta delivered, the ruptured aorta clamped).
constexpr float kKontrolleradBlodning = 0.2f;

// The surgeon keeps the cannulas in while the heart does not beat.
constexpr int kTextHjartatSlarInte = 2117;

bool HorTillFallet(int fall, int kod) {
  if (fall < 1 || fall > 20) return false;
  for (int16_t k : kSkript[static_cast<std::size_t>(fall)])
    if (k == kod) return true;
  return false;
}

void Nasta(Simulation& s, int kod, float tid) {
  s.gHandelseKod = static_cast<float>(kod);
  s.gHandelseTid = tid;
}

// A time `fast` + `spann` x rnd seconds from now, to the whole second (halves to even).
// It is never the second that is running: the clock has already passed it and would never
// meet it again, so the script would stop for good.
float SlumpTid(Simulation& s, float fast, float spann) {
  const double t = static_cast<double>(s.gSimTid) + fast + spann * s.slump.Rnd();
  float heltal = static_cast<float>(CLng(t));
  if (heltal <= s.gSimTid) heltal = s.gSimTid + 1.0f;
  return heltal;
}

// The surgeon says text `nr`, titled with the operation's name, with a picture.
void Saga(Simulation& s, int nr, const char* bild) { VisaMeddelande(s, s.gOperation, s.Text(nr), bild); }

// ... and the anaesthetic record notes the same.
void SagaOchNotera(Simulation& s, int nr, const char* bild) {
  Saga(s, nr, bild);
  SkrivJournalRad(s, s.Text(nr));
}

}  // namespace

void HandelseAAAKlamVarning(Simulation& s) { Saga(s, 1901, "AORTA.bmp"); }

// The clamp shuts off the lower body: the resistance jumps to its limit and stays between
// the wider bounds of a clamped aorta; the bleeding stops, so fluid and red cells come back.
// Above the clamp the rupture no longer bleeds: the non-surgical loss falls to the ooze of
// a wound under control, as after a birth, and stays there once the graft is in.
void HandelseAAAKlamPa(Simulation& s) {
  s.gBlodningsFaktor = kKontrolleradBlodning;
  s.gVatskeForlust = s.gVatskeForlust - kKlamVatskaTillbaka;
  s.gSVRGolv = kKlamSVRGolv;
  s.gErytrocytvolym = s.gErytrocytvolym + s.gEVF * 600.0f;
  s.gSVRTak = kKlamSVRTak;
  s.SVR = s.gSVRMax;
  SagaOchNotera(s, 1900, "AORTA.bmp");
}

void HandelseAAAAvklamVarning(Simulation& s) { Saga(s, 1903, "AORTA.bmp"); }

// Declamping: the legs open up (resistance halves), blood pools there, and the carbon
// dioxide held in the ischaemic tissue washes out.
void HandelseAAAKlamAv(Simulation& s) {
  s.gVatskeForlust = s.gVatskeForlust + 1500.0f;
  s.gErytrocytvolym = s.gErytrocytvolym - s.gEVF * 600.0f;
  s.SVR = s.SVR * 0.5f;
  s.gCO2Forrad = s.gCO2Forrad + 1500.0f;
  SagaOchNotera(s, 1902, "AORTA.bmp");
}

void HandelseOperationSnartKlar(Simulation& s) { Saga(s, 1909, "Opsal.bmp"); }

// The wound is closed: the surgeon leaves, stimulation falls to that of the dressing and
// settles lower as the patient is woken.
void HandelseOperationKlar(Simulation& s) {
  s.gKirAktivitet = 0.0f;
  s.KirTrauma = 4.0f;
  s.gKirTraumaMal = kKirTraumaMalEfterOp;
  s.PatientFasTextNr = kFasUppvaknande;
  s.PatientKirurgSynlig = 0;
  SagaOchNotera(s, kTextOperationKlar, "OPKLAR.bmp");
}

void HandelseMayfield(Simulation& s) { SagaOchNotera(s, 2100, "Opsal.bmp"); }
void HandelseKraniotomi(Simulation& s) { SagaOchNotera(s, 2101, "Opsal.bmp"); }
void HandelseKlipsSnart(Simulation& s) { SagaOchNotera(s, 2102, "Opsal.bmp"); }
void HandelseKlipsPa(Simulation& s) { SagaOchNotera(s, 2103, "Opsal.bmp"); }
void HandelseHoftprotes(Simulation& s) { SagaOchNotera(s, 2104, "Opsal.bmp"); }

void HandelseLADKanylering(Simulation& s) {
  Nasta(s, kKodKanylering, s.gSimTid + 200.0f);
  SagaOchNotera(s, 2105, "AORTA.bmp");
}

// Cannulas in unheparinised blood would clot, so the surgeon waits for heparin.
void HandelseKanylering(Simulation& s) {
  if (s.gHeparin == 0) {
    s.gHandelseTid = SlumpTid(s, 0.0f, 180.0f);
    Saga(s, 2118, "OpSal.bmp");
    return;
  }
  s.gKanylerad = -1;
  Nasta(s, kKodAortaKlamPa, SlumpTid(s, 100.0f, 100.0f));
  SagaOchNotera(s, 2107, "AORTA.bmp");
}

// Cross-clamping the aorta stops the heart's own coronary supply, so only with the pump
// carrying the circulation: the surgeon asks for it while the pump stands (not yet started,
// or stopped by the machine itself, as an empty reservoir does), and the record notes the
// wait, as it notes everything else he says about the bypass.
void HandelseAortaKlamPa(Simulation& s) {
  if (s.gECCFlode <= 0.0f) {
    s.gHandelseTid = SlumpTid(s, 100.0f, 120.0f);
    SagaOchNotera(s, 2119, "Opsal.bmp");
    return;
  }
  s.gAortaKlammad = -1;
  s.gKoronarFlode = 0.0f;
  switch (s.gPatientNr) {
    case 18: Nasta(s, kKodKlaffKlar, s.gSimTid + 400.0f); break;
    case 19: Nasta(s, kKodEmbolusBort, s.gSimTid + 360.0f); break;
    case 20: Nasta(s, kKodGraftKlara, s.gSimTid + 1500.0f); break;
    default: break;
  }
  SagaOchNotera(s, 2108, "AORTA.bmp");
}

void HandelseKlaffKlar(Simulation& s) {
  Nasta(s, kKodAortaKlamAv, s.gSimTid + 600.0f);
  SagaOchNotera(s, 2113, "AORTA.bmp");
}

// The clot is out: the pulmonary resistance falls and the shunt shrinks.
void HandelseEmbolusBort(Simulation& s) {
  s.gShuntFaktor = kEmbolusBortShunt;
  s.gPulmResFaktor = s.gPulmResFaktor * kEmbolusBortPulmRes;
  Nasta(s, kKodAortaKlamAv, s.gSimTid + 300.0f);
  SagaOchNotera(s, 2111, "AORTA.bmp");
}

void HandelseGraftKlara(Simulation& s) {
  Nasta(s, kKodAortaKlamAv, s.gSimTid + 60.0f);
  SagaOchNotera(s, 2112, "AORTA.bmp");
}

// Reperfusion: the coronaries fill again, the cardioplegic arrest ends and the cold,
// reperfused heart fibrillates.
void HandelseAortaKlamAv(Simulation& s) {
  s.gAortaKlammad = 0;
  s.gKoronarFlode = kKoronarOppnad;
  s.gKardioplegiTill = CInt(s.gSimTid);
  const bool varVF = s.Rytm == "VF";
  s.Rytm = "VF";
  Nasta(s, kKodStoppaECC, SlumpTid(s, 0.0f, 600.0f));
  SagaOchNotera(s, 2109, "AORTA.bmp");
  if (!varVF) SkrivVFRad(s);
}

void HandelseStoppaECC(Simulation& s) {
  Nasta(s, kKodDekanylering, s.gSimTid + 300.0f);
  SagaOchNotera(s, 2106, "AORTA.bmp");
}

// The cannulas come out only when the circulation no longer depends on them: the pump
// stands and the heart beats. A pump the machine stopped itself (an empty or full reservoir)
// stands as one the trainee stopped; but a fibrillating or arrested heart carries no
// circulation, and without the cannulas there is no way back onto the pump, so the surgeon
// leaves them in and waits, and the record notes why.
void HandelseDekanylering(Simulation& s) {
  if (s.gECCFlode != 0.0f) {
    s.gHandelseTid = SlumpTid(s, 60.0f, 60.0f);
    Saga(s, 2120, "Opsal.bmp");
    return;
  }
  if (UtanPuls(s.Rytm)) {
    s.gHandelseTid = SlumpTid(s, 60.0f, 60.0f);
    SagaOchNotera(s, kTextHjartatSlarInte, "Opsal.bmp");
    return;
  }
  s.gKanylerad = 0;
  Nasta(s, kKodOperationSnartKlar, SlumpTid(s, 200.0f, 200.0f));
  SagaOchNotera(s, 2110, "AORTA.bmp");
}

// The collapsed lung stiffens the ventilated one and its perfusion becomes shunt.
void EnlungaStart(Simulation& s) {
  s.LungCompliance = kEnlungaCompliance;
  s.gShuntFaktor = kEnlungaShunt;
  Nasta(s, kKodEnlungaStopp, s.gOpSlut - 1400.0f);
  SagaOchNotera(s, 55, "Mask.bmp");
}

// Both lungs again, a little stiffer and shunting more than before the resection.
void EnlungaStopp(Simulation& s) {
  s.LungCompliance = kEfterEnlungaCompliance;
  s.gShuntFaktor = kEfterEnlungaShunt;
  Nasta(s, kKodOperationSnartKlar, s.gOpSlut - 1200.0f);
  Saga(s, 1904, "Mask.bmp");
  SkrivJournalRad(s, s.Text(56));
}

// The delivery costs 400 ml of blood into the suction; the uterus then bleeds less.
void HandelseBarnFott(Simulation& s) {
  const std::string& text = s.Text(s.slump.Rnd() > 0.5 ? 1910 : 1911);
  VisaMeddelande(s, s.Text(1941), text, "NEWBORN.bmp");
  SkrivJournalRad(s, text);
  s.gBlodningsFaktor = kKontrolleradBlodning;
  s.gHandelseKod = kKodOperationSnartKlar;
  s.gBlodforlust = s.gBlodforlust + 400.0f;
  s.gSugVolym = s.gSugVolym + 400.0f;
  s.gErytrocytvolym = s.gErytrocytvolym - s.gEVF * 400.0f;
  s.gBlodvolymAndring = s.gBlodvolymAndring - 400.0f;
  BlodvolymOchEVF(s);
  s.gHandelseTid = s.gOpSlut - 1200.0f;
}

void UtforKirHandelse(Simulation& s) {
  const int kod = CInt(s.gHandelseKod);
  if (!HorTillFallet(s.gPatientNr, kod)) return;
  const float nu = s.gSimTid;
  switch (kod) {
    case kKodAAAKlamVarning:
      HandelseAAAKlamVarning(s);
      Nasta(s, kKodAAAKlamPa, s.gAAAKlamTid);
      break;
    case kKodAAAKlamPa:
      HandelseAAAKlamPa(s);
      Nasta(s, kKodAAAAvklamVarning, s.gAAAAvklamTid - 300.0f);
      break;
    case kKodAAAAvklamVarning:
      HandelseAAAAvklamVarning(s);
      Nasta(s, kKodAAAKlamAv, s.gAAAAvklamTid);
      break;
    case kKodAAAKlamAv:
      HandelseAAAKlamAv(s);
      Nasta(s, kKodOperationSnartKlar, s.gAAAEfterTid);
      break;
    case kKodOperationSnartKlar:
      HandelseOperationSnartKlar(s);
      Nasta(s, kKodOperationKlar, nu + 1200.0f);
      break;
    case kKodOperationKlar: HandelseOperationKlar(s); break;
    case kKodMayfield:
      HandelseMayfield(s);
      Nasta(s, kKodKraniotomi, nu + 300.0f);
      break;
    case kKodKraniotomi:
      HandelseKraniotomi(s);
      Nasta(s, kKodKlipsSnart, nu + 1800.0f);
      break;
    case kKodKlipsSnart:
      HandelseKlipsSnart(s);
      Nasta(s, kKodKlipsPa, nu + 120.0f);
      break;
    case kKodKlipsPa:
      HandelseKlipsPa(s);
      Nasta(s, kKodOperationSnartKlar, nu + 600.0f);
      break;
    case kKodHoftprotes:
      HandelseHoftprotes(s);
      Nasta(s, kKodOperationKlar, nu + 120.0f);
      break;
    case kKodLADKanylering: HandelseLADKanylering(s); break;
    case kKodStoppaECC: HandelseStoppaECC(s); break;
    case kKodKanylering: HandelseKanylering(s); break;
    case kKodAortaKlamPa: HandelseAortaKlamPa(s); break;
    case kKodAortaKlamAv: HandelseAortaKlamAv(s); break;
    case kKodDekanylering: HandelseDekanylering(s); break;
    case kKodEmbolusBort: HandelseEmbolusBort(s); break;
    case kKodGraftKlara: HandelseGraftKlara(s); break;
    case kKodKlaffKlar: HandelseKlaffKlar(s); break;
    case kKodEnlungaStart: EnlungaStart(s); break;
    case kKodEnlungaStopp: EnlungaStopp(s); break;
    case kKodBarnFott: HandelseBarnFott(s); break;
    default: break;
  }
}

}  // namespace qv
