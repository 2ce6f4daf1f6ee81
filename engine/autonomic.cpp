// Surgical stimulation, sympathetic and vagal tone, and the heart's rate and rhythm.
#include <cmath>

#include "common/smoothing.h"
#include "engine/journal.h"
#include "engine/rytm.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

namespace {

// The rhythm texts the model, the defibrillator and the views share.
constexpr const char* kSinus = "SR";
constexpr const char* kFlimmer = "FF";        // atrial fibrillation
constexpr const char* kVT = "VT";             // ventricular tachycardia
constexpr const char* kVF = "VF";             // ventricular fibrillation
constexpr const char* kAsystoli = "Asystoli";

float Clamp(float v, float lo, float hi) { return v > hi ? hi : (v < lo ? lo : v); }

// Succinylcholine (drug number 10) can trigger a vagal bradycardia.
constexpr int kSuxameton = 10;

// The share of the sinus rate that the resting vagal tone holds back. A vagolytic drug (a
// vagal factor below 1) removes that brake in proportion, so a full block (factor 0.1) lets the
// sinus rate run 1 / (1 - 0.9 x share) = 1.4 times as fast. Fitted to atropine 0.5 mg raising
// the resting adult's rate by 15-25 %.
constexpr double kVilotonusAndel = 0.32;

// The factor by which a vagolytic drug lifts the sinus rate; exactly 1 without one.
double VagolytiskLyft(const Simulation& s) {
  if (s.gLMVagusFaktor >= 1.0f) return 1.0;
  return 1.0 / (1.0 - kVilotonusAndel * (1.0 - static_cast<double>(s.gLMVagusFaktor)));
}

}  // namespace

// The surgeon's stimulation drifts as a noisy value toward the level the operation sets;
// the surgical activity widens the noise.
void BeraknaSmarta(Simulation& s) {
  const double r1 = s.slump.Rnd();
  const double r2 = s.slump.Rnd();
  s.KirTrauma = static_cast<float>((r1 - 0.5) * 0.2 + s.KirTrauma + s.gKirAktivitet * 0.5 * (r2 - 0.5));
  Utjamna(s.KirTrauma, s.gKirTraumaMal, 0.9f);
  s.KirTrauma = Clamp(s.KirTrauma, 1.0f, 10.0f);
}

// Sympathetic tone follows stimulation times the reflexes (low flow, low pressure, carbon
// dioxide, hypoxia, acidosis), damped by anaesthesia and shifted by drugs. Vagal tone divides
// the heart rate; random vagal events raise it and wear off again.
void BeraknaAutonomTonus(Simulation& s) {
  const float f = static_cast<float>(static_cast<double>(s.COSymp) * s.BTSymp * s.gAnalgesiFaktor * s.CO2Symp *
                                     s.O2Symp * s.pHSymp);
  const float mal = Clamp(static_cast<float>((s.KirTrauma + 1.0) * f * s.gLMSympatikusFaktor), 1.0f, 11.0f);
  Utjamna(s.Sympaticus, mal, 0.9f);

  s.gVagusMal = static_cast<float>(static_cast<double>(s.gLMVagusFaktor) * s.gVagusHandelse);

  // Each test draws its own number, whether or not its other terms hold.
  if (s.slump.Rnd() < 0.0004) s.gVagusHandelse = 4.0f;
  if (s.slump.Rnd() < 0.001 && s.gLMEffekt[kSuxameton] > 0.4f) s.gVagusHandelse = 2.0f;
  if (s.slump.Rnd() < 0.05 && s.gVagusDivisor > 1.4f) s.gVagusHandelse = 0.8f;

  Utjamna(s.gVagusDivisor, s.gVagusMal, 0.9f);
  if (s.gVagusDivisor > 2.0f && s.Sympaticus > 2.0f) s.Sympaticus = 2.0f;
  if (s.gVagusDivisor > 10.0f) s.gVagusDivisor = 10.0f;
  if (s.gVagusDivisor < 1.0f) {
    s.gVagusDivisor = 1.0f;
    s.gVagusHandelse = 1.0f;
  }
}

// Heart rate from the base rate, sympathetic tone and the vagal divisor; the rhythm moves
// between sinus, atrial fibrillation, ventricular tachycardia and fibrillation and asystole
// by chance, by alkalosis, acidosis with shock, hypothermia and cardioplegia.
void BeraknaHjartrytm(Simulation& s) {
  const bool varVF = s.Rytm == kVF;
  const bool varAsystoli = s.Rytm == kAsystoli;
  // A zero divisor (never produced by the tone model, whose floor is 1) counts as 1.
  const double vagus = s.gVagusDivisor > 0.0f ? s.gVagusDivisor : 1.0;
  // A vagolytic drug lifts the whole sinus rate, as the vagal divisor slows the whole of it:
  // the brake it removes is the one that sits at the divisor's floor of 1.
  s.gPuls = static_cast<float>(
      (3.0 * s.slump.Rnd() + s.gNormalPuls + (s.Sympaticus - 1.0) * 16.0) * VagolytiskLyft(s) / vagus);

  const bool alkalos = s.gPH > 7.7f;
  if (s.slump.Rnd() > 0.1 && alkalos) {
    s.gPuls = static_cast<float>(s.gMaxPuls + (s.slump.Rnd() - 0.5) * kPulsSpridning);
    s.Rytm = kVT;
  }
  if (s.slump.Rnd() < 0.00005) s.Rytm = kFlimmer;
  if (s.Rytm == kFlimmer) {
    s.gPuls = static_cast<float>(s.gPuls * 1.5);
  } else if (s.Rytm == kVT) {
    s.gPuls = static_cast<float>(s.gPuls * 3.0);
  }
  if (s.slump.Rnd() < 0.01 && s.gPH < 7.3f && s.MAP < 20.0f) s.Rytm = kVF;
  if (s.slump.Rnd() < 0.001 && (s.Rytm == kFlimmer || s.Rytm == kVT)) s.Rytm = kSinus;
  if (s.slump.Rnd() < 0.05 && s.SyrgasMattnad < 20.0f) s.gVagusHandelse = 2.0f;
  if (s.slump.Rnd() < 0.01 && s.SyrgasMattnad < 50.0f) s.gVagusHandelse = 2.0f;
  if (s.gPuls > s.gMaxPuls) s.gPuls = static_cast<float>(s.gMaxPuls + (s.slump.Rnd() - 0.5) * kPulsSpridning);
  if (s.Rytm == kVF) s.gPuls = kVFPuls;
  if (s.gPuls < 34.0f) s.gPuls = static_cast<float>(34.0 + (s.slump.Rnd() - 0.5) * 6.0);
  if (s.gTemperatur < 28.0f) {
    s.Rytm = kVF;
    if (s.gTemperatur < 25.0f) s.Rytm = kAsystoli;
  }
  if (s.gPH < 6.85f || s.gPH > 7.75f) s.gVagusHandelse = 5.0f;
  if (s.gPH < 6.82f || s.gPH > 7.8f) s.Rytm = kAsystoli;
  if (s.gSimTid < static_cast<float>(s.gKardioplegiTill)) s.Rytm = kAsystoli;

  if (s.Rytm == kSinus) {
    s.gPumpFaktor = 1.0f;
  } else if (s.Rytm == kFlimmer) {
    s.gPumpFaktor = 0.75f;
  } else if (s.Rytm == kVT) {
    s.gPumpFaktor = 0.5f;
  } else if (s.Rytm == kVF || s.Rytm == kAsystoli) {
    s.gPumpFaktor = 0.0f;
  }
  // The record notes the moment the heart fibrillates or stops, not every second it stays so:
  // a fibrillation that an acidotic or cold heart turns into asystole would otherwise stand
  // in the record as its last rhythm while the monitors show a flat line. The arrest that
  // cardioplegia holds is the surgeon's, in the record as the cardioplegia's own line.
  if (s.Rytm == kVF && !varVF) SkrivVFRad(s);
  const bool kardioplegi = s.gSimTid < static_cast<float>(s.gKardioplegiTill);
  if (s.Rytm == kAsystoli && !varAsystoli && !kardioplegi) SkrivAsystoliRad(s);
}

}  // namespace qv
