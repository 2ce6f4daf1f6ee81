#pragma once
// One patient of one case taken through a whole anaesthetic by the trainee's own controls,
// headless on the driver as the program's timers run it: the premedication, the lines, the
// drips, the bolus dialog, the syringe pumps, the anaesthetic machine, the airway, the start
// of surgery and the answers to the surgeon, until the surgeon's "Surgery is finished". Every
// action goes through the same logic the dialogs and menus call, so a course written here is
// what a trainee could do on screen.
//
// While it runs the course notes what a debriefing needs: alive or dead and when, whether the
// patient kept a circulation and stayed asleep under the surgery, the lowest pressure the
// monitor showed and the lowest SaO2 from the induction on, the evaluation's score, the
// surgeon's events with their times and a per-second series of the vital values (more can be
// added with Serie).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "case_run.h"
#include "drugs/bolus.h"
#include "drugs/drips.h"
#include "drugs/pumps.h"
#include "drugs/special.h"
#include "engine/breathing.h"
#include "engine/driver.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"
#include "engine/simulation.h"
#include "engine/surgery.h"
#include "equipment/airway.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/defib.h"
#include "equipment/ecc.h"
#include "equipment/lines.h"
#include "logic/fake_dialogs.h"
#include "record/readouts.h"
#include "views/logic/ansikte.h"
#include "views/logic/nibp.h"
#include "views/logic/vagen.h"

namespace qv::testing {

// The drugs by the numbers of the bolus menu and the pumps, named as a trainee knows them.
namespace lm {
inline constexpr int16_t kTiopental = 1, kPropofol = 2, kKetamin = 3, kMorfin = 4, kFentanyl = 5,
                         kAlfentanil = 6, kPankuron = 7, kAtrakurium = 8, kVekuron = 9,
                         kSuxameton = 10, kNaloxon = 11, kGlykopyrroniumNeostigmin = 12,
                         kNeostigmin = 13, kAtropin = 14, kAdrenalin = 15, kEfedrin = 16,
                         kFenylefrin = 17, kMetoprolol = 18, kMannitol = 19, kFurosemid = 20,
                         kMidazolam = 21, kDroperidol = 22, kMivakurium = 35, kCisatrakurium = 36,
                         kOndansetron = 37, kRokuronium = 38, kRemifentanil = 39, kSufentanil = 41,
                         kEsmolol = 42;
}  // namespace lm

// The fluids by their row in the drip dialog's list.
enum class Vatska : int {
  Koksalt = 0, Ringer = 1, Glukos25 = 2, Glukos5 = 3, Dextran = 4, Dextran6 = 5, HES = 6,
  Gelatin = 7, Albumin = 8, Plasma = 9, Erytrocyter = 10,
};

// The agents in the order of the machine's agent list, and the vaporiser's breathing-system tabs.
enum class Agens : int16_t { Halotan = 0, Isofluran = 1, Desfluran = 2, Sevofluran = 3 };
enum class Flik : int16_t { IckeAterandning = 1, Cirkel = 2, Bain = 3, IVA = 4 };


// A circulation, as the course test asks it of a patient brought through: at the end of the
// operation a perfusing rhythm and a shown pressure of at least kSlutMAPGolv (the mean over
// the last kSlutFonster seconds, so one vagal beat does not decide it), and off the pump never
// a shown pressure below kTryckGolv for more than kTryckGolvS seconds in a row. The model
// itself declares death only when the pH falls below 6.8, half an hour after the heart stops.
inline constexpr float kSlutMAPGolv = 50.0f;
inline constexpr int kSlutFonster = 30;
inline constexpr float kTryckGolv = 20.0f;
inline constexpr int kTryckGolvS = 60;
// Asleep: the face's eyes closed, the depth of anaesthesia above this, every second from the
// intubation (or the start of surgery under a mask) to "Surgery is finished".
inline constexpr float kSoverDjup = 0.8f;

// What one run of a course leaves for the checks.
struct KursResultat {
  int fall = 0;
  uint32_t bas = 0;
  int dodVid = 0;          // second of death, 0 while alive
  int induktionVid = 0;    // second of the first induction dose (or Induktion()), 0 none
  int kirurgiVid = 0;      // second surgery started, 0 never
  int opKlarVid = 0;       // second of "Surgery is finished" (or Slut() in case 6), 0 not reached
  int slutVid = 0;         // last second run
  int extuberadVid = 0;    // second of the extubation after the operation, 0 none
  int vakenVid = 0;        // first second after the operation with the depth below 0.5 (awake)
  int intuberadVid = 0;    // first second with the tube in after the induction, 0 never
  float minstaMAP = 1e9f;  // shown pressure, from the induction on, up to the end of the operation
  float minstaSaO2 = 1e9f;
  float hogstaMAP = 0.0f;
  int poang = 0;              // the evaluation's running score at the end of the operation
  double poangPerMinut = 0;   // the same per minute of the session (60 is every second good)
  // The evaluation's seconds outside each limit (1 HR low, 2 HR high, 3 MAP low, 4 MAP high,
  // 5 CO low, 6 CO high, 7 SaO2, 8 SvO2, 9 PaCO2 low, 10 PaCO2 high, 11 urine, 12 too deep).
  std::array<int, 13> poangRaknare{};
  std::map<int16_t, int> doser;  // the boluses of each drug the course gave
  std::vector<Handelse> handelser;  // the surgeon's events, each with the second it ran
  // Per-second series, index = simulated second: "MAP" (the heart's own), "MAPvisad" (as the
  // monitor shows it), "HR", "SaO2", "Djup" (the depth of anaesthesia) and any the course adds.
  std::map<std::string, std::vector<float>> serier;
  std::vector<std::string> journal;  // the anaesthetic record's lines as the run left them
  // The circulation: the longest run of seconds off the pump with a shown pressure below
  // kTryckGolv (and when it began), the rhythm and the mean shown pressure at the end.
  int utanTryckS = 0;
  int utanTryckFran = 0;
  std::string slutRytm;
  float slutMAP = NAN;
  // The depth while the patient must sleep: seconds with the eyes open, the first of them,
  // the shallowest depth and its second.
  int vakenUnderS = 0;
  int vakenUnderFran = 0;
  float minstaDjup = 1e9f;
  int minstaDjupVid = 0;

  bool VidLiv() const { return dodVid == 0; }
  // Alive with a circulation at the end of the operation (see kSlutMAPGolv).
  bool MedCirkulation() const {
    return VidLiv() && NaddeSlut() && slutRytm != "VF" && slutRytm != "Asystoli" && slutMAP >= kSlutMAPGolv &&
           utanTryckS <= kTryckGolvS;
  }
  // Why MedCirkulation does not hold, empty when it does.
  std::string UtanCirkulation() const {
    char text[160] = "";
    if (!VidLiv()) std::snprintf(text, sizeof text, "died at %d s", dodVid);
    else if (!NaddeSlut()) std::snprintf(text, sizeof text, "the operation did not finish (last second %d)", slutVid);
    else if (utanTryckS > kTryckGolvS)
      std::snprintf(text, sizeof text, "a shown pressure below %.0f mmHg for %d s from %d s", kTryckGolv, utanTryckS, utanTryckFran);
    else if (slutRytm == "VF" || slutRytm == "Asystoli" || !(slutMAP >= kSlutMAPGolv))
      std::snprintf(text, sizeof text, "at the end %s with a shown pressure of %.0f mmHg", slutRytm.c_str(), slutMAP);
    return text;
  }
  bool NaddeSlut() const { return opKlarVid > 0; }
  // The second an event of code `kod` first ran, 0 when it did not.
  int HandelseVid(int kod) const {
    for (const Handelse& h : handelser)
      if (h.kod == kod) return h.tid;
    return 0;
  }
  // A value of series `namn` at second t (the last one recorded before it, NaN when none).
  float Varde(const std::string& namn, int t) const {
    auto it = serier.find(namn);
    if (it == serier.end() || it->second.empty() || t < 1) return NAN;
    const auto& v = it->second;
    return v[static_cast<std::size_t>(std::min<int>(t, static_cast<int>(v.size()) - 1))];
  }
  // The mean of series `namn` over seconds [fran, till).
  float Medel(const std::string& namn, int fran, int till) const {
    double sum = 0;
    int n = 0;
    for (int t = std::max(fran, 1); t < till; ++t) {
      const float x = Varde(namn, t);
      if (std::isfinite(x)) sum += x, ++n;
    }
    return n ? static_cast<float>(sum / n) : NAN;
  }
  float Minsta(const std::string& namn, int fran, int till) const {
    float m = 1e9f;
    for (int t = std::max(fran, 1); t < till; ++t) m = std::min(m, Varde(namn, t));
    return m;
  }
  // The lowest mean of series `namn` over any `fonster` seconds in [fran, till): a
  // pressure that held, not a beat's dip.
  float MinstaMedel(const std::string& namn, int fonster, int fran, int till) const {
    float m = 1e9f;
    for (int t = std::max(fran, 1); t + fonster <= till; ++t) m = std::min(m, Medel(namn, t, t + fonster));
    return m;
  }
  // The median of series `namn` over seconds [fran, till).
  float MedianAv(const std::string& namn, int fran, int till) const {
    std::vector<float> v;
    for (int t = std::max(fran, 1); t < till; ++t)
      if (const float x = Varde(namn, t); std::isfinite(x)) v.push_back(x);
    if (v.empty()) return NAN;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  // The lowest and the highest median of series `namn` over any `fonster` seconds in
  // [fran, till): what held for most of a window, so a reflex of less than half of it (a
  // vagal beat, a half-minute's event) decides nothing.
  float MinstaMedian(const std::string& namn, int fonster, int fran, int till) const {
    float m = 1e9f;
    for (int t = std::max(fran, 1); t + fonster <= till; t += 5) m = std::min(m, MedianAv(namn, t, t + fonster));
    return m;
  }
  float HogstaMedian(const std::string& namn, int fonster, int fran, int till) const {
    float m = -1e9f;
    for (int t = std::max(fran, 1); t + fonster <= till; t += 5) m = std::max(m, MedianAv(namn, t, t + fonster));
    return m;
  }
  // The lowest and the highest shown pressure that held for a minute (its median) in
  // [fran, till).
  float LagstaMAP(int fran, int till) const { return MinstaMedian("MAPvisad", 60, fran, till); }
  float HogstaMAP(int fran, int till) const { return HogstaMedian("MAPvisad", 60, fran, till); }
  float Hogsta(const std::string& namn, int fran, int till) const {
    float m = -1e9f;
    for (int t = std::max(fran, 1); t < till; ++t) m = std::max(m, Varde(namn, t));
    return m;
  }
};

class Kurs {
 public:
  Kurs(int fall, uint32_t bas) : sim_(std::make_unique<Simulation>()), s(*sim_) {
    ValjFall(s, fall);
    r.fall = fall;
    r.bas = bas;
    driver_ = std::make_unique<Driver>(s, MedApparat(bas));
    apparat = std::make_unique<Anestesiapparat>(s, &fragor);
    bolus_ = std::make_unique<LMInput>(s, &fragor);
    driver_->beforeClock = [this](Simulation&) { ForeTick(); };
    driver_->afterClock = [this](Simulation&) { EfterTick(); };
    Serie("MAP", [](const Simulation& x) { return x.MAP; });
    Serie("HR", [](const Simulation& x) { return x.gPuls; });
    Serie("SaO2", [](const Simulation& x) { return x.SyrgasMattnad; });
    Serie("MAPvisad", [](const Simulation& x) { return static_cast<float>(VisatMedeltryck(x)); });
    Serie("Djup", [](const Simulation& x) { return x.gAnestesiDjup; });
  }
  Kurs(const Kurs&) = delete;
  Kurs& operator=(const Kurs&) = delete;

 private:
  std::unique_ptr<Simulation> sim_;

 public:
  Simulation& s;
  test::SkriptadeFragor fragor;  // answers Yes to every question the program asks
  std::unique_ptr<Anestesiapparat> apparat;
  KursResultat r;
  // The trainee's eye on the monitor: run after every simulated second (not again from inside
  // itself, so it may give drugs or run time).
  std::function<void(Kurs&)> varjeSekund;

  // A drug the course withholds (0: none): its boluses are not given, so that a course can be
  // judged against the same course without a treatment.
  int16_t undanhallet = 0;

  // Another rule the trainee keeps to each second beside varjeSekund (the same limits).
  void Vakt(std::function<void(Kurs&)> regel) { vakter_.push_back(std::move(regel)); }
  // The common watch from the induction on. A slow heart (a sinus rate below `pulsGolv`, none
  // watched with 0) is first waited out for `vantaS` seconds, as a vagal reflex mostly passes
  // once the surgeon lets go (see Vagusvakt); one that lasts with the pressure low is real and
  // gets atropine `atropinUgPerKg` µg/kg, at most every ten minutes (none with 0: a child's
  // slow heart is Barnvagusvakt's). A MAP below `mapGolv` gets ephedrine `efedrinMgPerKg`, at
  // most every three minutes (the dose needs that long to show), except while the heart is slow
  // and for 20 s after: that low pressure is the slow heart's, for the atropine, and ephedrine on
  // top of a reflex drives the sympathetic tone of a stimulated patient far up once the reflex
  // has passed. New atrial fibrillation is cardioverted (Rytmvakt).
  // With `tryckPaMonitorn` the pressure is the one the monitors show (see Tryck), and each
  // reading of the cuff is acted on once: a dose given on a reading waits for the next one.
  void Blodtrycksvakt(float mapGolv, double efedrinMgPerKg = 0.1, float pulsGolv = 50.0f,
                      double atropinUgPerKg = 5.0, int vantaS = 30) {
    Rytmvakt();
    Vakt([=, nastaE = 0, nastaA = 0, sedan = 0, senast = -100, lastVid = -1](Kurs& k) mutable {
      if (k.r.induktionVid == 0 || k.s.gECCFlode > 0.0f) return;
      const bool langsam = k.s.gPuls < pulsGolv && k.s.Rytm == "SR";
      if (langsam) senast = k.Tid();
      sedan = langsam ? (sedan ? sedan : k.Tid()) : 0;
      const bool lagt = k.VaktTryck() < mapGolv && k.TryckVid() > lastVid;
      if (atropinUgPerKg > 0.0 && langsam && k.Tid() - sedan >= vantaS && lagt && k.Tid() >= nastaA) {
        nastaA = k.Tid() + 600;
        lastVid = k.TryckVid();
        k.BolusUg(lm::kAtropin, atropinUgPerKg);
      }
      if (lagt && k.Tid() - senast > 20 && k.Tid() >= nastaE) {
        nastaE = k.Tid() + 180;
        lastVid = k.TryckVid();
        k.Bolus(lm::kEfedrin, efedrinMgPerKg);
      }
    });
  }
  // New atrial fibrillation under the anaesthetic (the model's rhythm turns to it by chance,
  // and its rate and lost atrial beat take the output down) is cardioverted, as the patient is
  // asleep already: once it has held for a minute, the time to see it on the ECG and bring the
  // defibrillator, a synchronised shock of 150 J, then 200 J each half minute, three at most.
  // A rhythm the patient came with is the course's own to treat: only one that follows a sinus
  // rhythm after the induction counts. Not on the pump.
  void Rytmvakt() {
    Vakt([sinus = false, sedan = 0, stotar = 0, nasta = 0](Kurs& k) mutable {
      if (k.r.induktionVid == 0 || k.s.gECCFlode > 0.0f) return;
      if (k.s.Rytm == "SR") {
        sinus = true;
        sedan = stotar = 0;
        return;
      }
      if (!sinus || k.s.Rytm != "FF") return;
      if (sedan == 0) sedan = k.Tid();
      if (k.Tid() - sedan >= 60 && stotar < 3 && k.Tid() >= nasta) {
        k.Kardiovertera(stotar == 0 ? 150 : 200, true);
        ++stotar;
        nasta = k.Tid() + 30;
      }
    });
  }
  // A slow heart as a competent anaesthetist meets it where no pressor goes with it. The
  // model's vagal reflexes force the tone up for some seconds (a rate in the thirties, the
  // shown pressure and the pulse oximeter's reading falling with it) and mostly pass within
  // half a minute, as a reflex does once the surgeon lets go: a short one is waited out. A
  // sinus rhythm still slower than `pulsGolv` after `vantaS` seconds in a row is a real one and
  // gets atropine `ugPerKg` µg/kg, at most every ten minutes. Not on the pump, which holds the
  // circulation.
  void Vagusvakt(float pulsGolv, double ugPerKg, int vantaS = 30) {
    Vakt([=, nasta = 0, sedan = 0](Kurs& k) mutable {
      if (k.r.induktionVid == 0 || k.s.gECCFlode > 0.0f) return;
      const bool langsam = k.s.gPuls < pulsGolv && k.s.Rytm == "SR";
      sedan = langsam ? (sedan ? sedan : k.Tid()) : 0;
      if (langsam && k.Tid() - sedan >= vantaS && k.Tid() >= nasta) {
        nasta = k.Tid() + 600;
        k.BolusUg(lm::kAtropin, ugPerKg);
      }
    });
  }
  // A child's output is his heart rate, and a vagal reflex slows it hard (to the thirties in
  // the model) with the pressure following within seconds: a paediatric anaesthetist does not
  // wait it out. A sinus rate below the slowest his age has (BarnetsBradykardi) gets atropine
  // `ugPerKg` µg/kg, the textbook 20, at most every ten minutes (the first dose still works):
  // read from the monitors the child has, the slowing on the ECG and the oximeter for
  // `settS` seconds in a row (a beat's artefact is not a rate), where the cuff's next reading may
  // be minutes away; with an arterial line, as soon as the shown pressure falls with it (a
  // tenth below where it stood before the slowing). Not on the pump.
  void Barnvagusvakt(double ugPerKg = 20.0, int settS = 5) {
    const float pulsGolv = BarnetsBradykardi(FalletsAlderManader(r.fall));
    Vakt([=, nasta = 0, fore = 0.0f, sedan = 0](Kurs& k) mutable {
      if (k.r.induktionVid == 0 || k.s.gECCFlode > 0.0f) return;
      const auto map = static_cast<float>(VisatMedeltryck(k.s));
      if (!(k.s.gPuls < pulsGolv && k.s.Rytm == "SR")) {
        fore = map;
        sedan = 0;
        return;
      }
      if (sedan == 0) sedan = k.Tid();
      const bool sett = k.s.gArtKatInlagd == -1 ? map < 0.9f * fore : k.Tid() - sedan + 1 >= settS;
      if (sett && k.Tid() >= nasta) {
        nasta = k.Tid() + 600;
        k.BolusUg(lm::kAtropin, ugPerKg);
      }
    });
  }
  // The rate below which a child of `manader` months is slow enough to treat: the 1st centile
  // of the resting heart rate at his age (Fleming et al., Lancet 2011;377:1011-18, table 2),
  // 98/min at 6-9 months, which is the bradycardia below 100/min of infants under anaesthesia
  // (Keenan et al., Anesthesiology 1994;80:976-82), 88 at 12-18 months, 59 at 6-8 years.
  // From 18 years an adult's 50.
  static float BarnetsBradykardi(int manader) {
    struct Band {
      int tillManader;
      float under;
    };
    static constexpr Band kBand[] = {{3, 107}, {6, 104}, {9, 98}, {12, 93}, {18, 88}, {24, 82}, {36, 76},
                                     {48, 70}, {72, 65}, {96, 59}, {144, 52}, {180, 47}, {216, 43}};
    for (const Band& b : kBand)
      if (manader < b.tillManader) return b.under;
    return 50.0f;
  }
  // The agent titrated to the pressure, as the trainee turns the dial: every two minutes
  // while the agent is on, half a per cent more when the MAP is above `mapTak` (light
  // anaesthesia under the surgeon's stimulus), half a per cent less when it is below
  // `mapGolv`, within `minst`..`mest` %.
  // With `tryckPaMonitorn` each reading of the cuff is acted on once.
  void Agensvakt(Agens agens, float mapGolv, float mapTak, double minst, double mest) {
    Vakt([=, nasta = 0, lastVid = -1](Kurs& k) mutable {
      const double nu = k.Vaporisatorinstallning(agens);
      if (nu <= 0.0 || k.Tid() < nasta || k.TryckVid() <= lastVid) return;
      nasta = k.Tid() + 120;
      lastVid = k.TryckVid();
      const float map = k.VaktTryck();
      if (map > mapTak && nu < mest) k.Vaporisator(agens, std::min(mest, nu + 0.5));
      if (map < mapGolv && nu > minst) k.Vaporisator(agens, std::max(minst, nu - 0.5));
    });
  }
  // The watches read the pressure the monitors show (the course's choice; the children's
  // courses make it): without an arterial line that is the cuff, which reads every five
  // minutes. Otherwise they read the model's own continuous pressure.
  bool tryckPaMonitorn = false;
  // The mean pressure the monitors show: the arterial line's (with the heart-lung machine's
  // term) where one is placed, else the cuff's last reading (NaN before the first, or while it
  // shows dashes).
  float Tryck() const { return s.gArtKatInlagd == -1 ? static_cast<float>(VisatMedeltryck(s)) : manschett_; }
  // The second of the pressure Tryck shows: now with an arterial line, else the cuff's reading.
  int TryckVid() const { return !tryckPaMonitorn || s.gArtKatInlagd == -1 ? Tid() : manschettVid_; }
  // The pressure the watches decide by.
  float VaktTryck() const { return tryckPaMonitorn ? Tryck() : s.MAP; }
  // What the vaporiser of `agens` is set to, %.
  double Vaporisatorinstallning(Agens agens) const {
    if (s.RESP.Anestesigas != static_cast<int16_t>(agens)) return 0.0;
    static constexpr double kSteg[4] = {10.0, 10.0, 2.5, 5.0};
    return s.RESP.Vrull5 / kSteg[static_cast<int>(agens)];
  }

  // ---- before the patient comes in ----

  // The premedication half an hour before (drug and dose as the window takes them).
  void Premedicinera(PremedVal val, double dos) {
    EXPECT_FALSE(startad_) << "premedication is given before the session starts";
    GePremed(s, val, dos);
    premed_ = true;
  }
  // The monitoring chosen on the way in (Standard unless the course says otherwise).
  void Utrustning(UtrustningsVal val, const Extrautrustning& extra = {}) {
    EXPECT_FALSE(startad_) << "the equipment is chosen before the session starts";
    utrVal_ = val;
    utrExtra_ = extra;
  }
  // A per-second series the lesson check reads, under `namn`.
  void Serie(const std::string& namn, std::function<float(const Simulation&)> f) {
    matare_[namn] = std::move(f);
    r.serier[namn];
  }

  // ---- time ----

  void Sekund() {
    Borja();
    if (driver_->Dead()) return;
    driver_->RunSeconds(1);
    EfterSekund();
  }
  void Sekunder(int n) {
    for (int i = 0; i < n && !Dod(); ++i) Sekund();
  }
  void Minuter(int n) { Sekunder(60 * n); }
  void Till(float t) {
    while (s.gSimTid < t && !Dod()) Sekund();
  }
  // Runs until `villkor` holds after a second, at most `maxS` seconds; true when it held.
  bool KorTills(const std::function<bool(const Simulation&)>& villkor, int maxS) {
    for (int i = 0; i < maxS && !Dod(); ++i) {
      Sekund();
      if (villkor(s)) return true;
    }
    return false;
  }
  // Runs until the surgeon's next event has run; its code, or -1 when none came in `maxS`.
  int KorTillHandelse(int maxS = 7200) {
    const std::size_t n = r.handelser.size();
    for (int i = 0; i < maxS && !Dod(); ++i) {
      Sekund();
      if (r.handelser.size() > n) return r.handelser.back().kod;
    }
    return -1;
  }
  // Runs until "Surgery is finished" (the wound closed); true when it came in `maxS` seconds.
  bool KorTillOpKlar(int maxS = 4 * 3600) {
    for (int i = 0; i < maxS && !Dod() && r.opKlarVid == 0; ++i) Sekund();
    return r.opKlarVid > 0;
  }
  // What the trainee does when the surgeon's event `kod` has run (called after its second).
  void NarHandelse(int kod, std::function<void(Kurs&)> svar) { svar_[kod] = std::move(svar); }
  // The end of a session without surgery (the cardioversion): scored and judged here.
  void Slut() {
    if (r.opKlarVid == 0) NoteraSlut();
  }
  bool Dod() const { return driver_ && driver_->Dead(); }
  // What the face window showed at its last refresh (open from the equipment choice on, as
  // the program opens it): the eyes, the depth bar against its scale, the BIS.
  const AnsiktsVisning& Ansikte() const { return ansikte_; }
  // The BIS as the face shows it.
  int BIS() const { return std::atoi(ansikte_.bis.c_str()); }
  int Tid() const { return CLng(s.gSimTid); }
  Driver& driver() { return *driver_; }

  // ---- lines ----

  // The peripheral cannulas: 1.4 mm (left hand) and 2.0 mm (external jugular) beside the 1.0 mm.
  void Venflon(bool venflon14, bool venflon20 = false) {
    Borja();  // the equipment chosen on the way in comes first
    VenInfartKontroll ven(s);
    ven.Visa();
    ven.KlickaCheck2(venflon14 || ven.venflon14);
    ven.KlickaCheck3(venflon20 || ven.venflon20);
    ven.OK(fragor);
  }
  void CentralLinje() {
    Borja();
    CVKKontroll cvk(s);
    cvk.Visa();
    cvk.KlickaCheck4(true);
    cvk.OK(fragor);
  }
  void ArteriellLinje() {
    Borja();
    ArtKatKontroll art(s);
    art.inlagd = true;
    art.OK();
  }

  // ---- drips ----

  // Hangs a bag of `vatska` on drip `d` (1..4), replacing what hangs there, and sets it
  // running at `mlPerH` (0: the lines' maximum). With `halla` the trainee hangs a new bag of
  // the same fluid whenever this one runs empty.
  void Dropp(int d, Vatska vatska, int mlPerH = 0, bool halla = false) {
    Borja();
    HangPase(d, vatska);
    DroppTakt(d, mlPerH);
    halls_[d] = halla ? static_cast<int>(vatska) : -1;
    hallTakt_[d] = mlPerH;
  }
  // A new rate for the bag on drip d (0 ml/h stops it; kMax the lines' maximum).
  static constexpr int kMax = 0;
  void DroppTakt(int d, int mlPerH) {
    DroppDialog dlg = OppnaDropp(d);
    if (mlPerH <= 0) {
      dlg.MaxTakt();
    } else {
      dlg.NollTakt();
      dlg.SpinUpp(mlPerH);
    }
    dlg.BekraftaInfusion();
  }
  void StoppaDropp(int d) {
    DroppDialog dlg = OppnaDropp(d);
    dlg.NollTakt();
    dlg.BekraftaInfusion();
    halls_[d] = -1;
  }
  // What has run in on drip d's present bag, ml.
  float Infunderat(int d) const {
    const int p = s.gDroppVatska[d];
    return p == 0 ? 0.0f : s.gVatskaVolym[static_cast<std::size_t>(p)] - s.gVatskaKvar[static_cast<std::size_t>(p)];
  }
  int Pasar() const { return pasar_; }

  // ---- drugs ----

  // A bolus as the trainee types it: `perKg` times the weight in the dialog's unit (mg, or
  // ml for the volume-dosed drugs), injected over `tid` seconds. Time runs during the
  // injection. An anaesthetic from the menu's first group marks the induction.
  void Bolus(int16_t nr, double perKg, int tid = 5) { BolusDos(nr, perKg * s.gVikt, false, tid); }
  // The same in µg per kg (the dialog's µg option).
  void BolusUg(int16_t nr, double ugPerKg, int tid = 5) { BolusDos(nr, ugPerKg * s.gVikt, true, tid); }
  // A whole dose, mg (or ml), or µg with `ug`. A withheld drug (`undanhallet`) is not given,
  // but its time passes all the same, so the course goes on as it would have.
  void BolusDos(int16_t nr, double dos, bool ug = false, int tid = 5) {
    Borja();
    if (Dod()) return;
    const LMMenyPost* post = LMMenyPostFor(nr);
    ASSERT_NE(post, nullptr) << "drug " << nr << " has no bolus item";
    if (post->grupp == 0 && r.induktionVid == 0) r.induktionVid = Tid();
    const bool ge = nr != undanhallet;
    if (ge) {
      ++r.doser[nr];
      bolus_->Oppna(*post);
      if (ug) bolus_->ValjUg();
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", dos);
      bolus_->SattDosText(text);
      bolus_->SattTidText(std::to_string(tid));
      bolus_->StartaInjektion();
      ASSERT_TRUE(bolus_->Injicerar()) << "the bolus dialog refused " << text << (ug ? " µg" : "") << ": " << fragor.Senaste();
    }
    // The trainee's hands are on the syringe: answers and the watch wait for its end.
    injicerar_ = true;
    for (int i = 0; i < std::max(tid, 1) && !Dod(); ++i) {
      driver_->RunRealMs(1000);
      if (ge) bolus_->Timer2Tick();
      EfterSekundOmTick();
    }
    driver_->RunRealMs(500);
    if (ge) {
      bolus_->Timer1Tick();
      bolus_->Stangd();
    }
    injicerar_ = false;
    EfterSekund();
  }
  // The wake-up's reversal: glycopyrronium with neostigmine, 0.02 ml/kg (neostigmine
  // 50 µg/kg), at most 2 ml.
  void Reversera() { BolusDos(lm::kGlykopyrroniumNeostigmin, std::min(2.0, 0.02 * s.gVikt), false, 10); }
  // Marks the induction when it does not start with a bolus (a gas induction).
  void Induktion() {
    if (r.induktionVid == 0) r.induktionVid = std::max(Tid(), 1);
  }

  // Syringe pump n (1..4) with drug `nr` at `dos` in the pump's own unit (µg/kg/min or
  // mg/kg/h, as its window shows it), started; the rate in ml/h is what the trainee turns to.
  void Pump(int n, int16_t nr, double dos) {
    Borja();
    auto& p = pumpar_[static_cast<std::size_t>(n)];
    if (!p) {
      p = std::make_unique<PumpFonster>(s, n);
      p->Oppna();
    }
    int rad = -1;
    for (int i = 0; i < kAntalPumpLM; ++i)
      if (kPumpLakemedel[static_cast<std::size_t>(i)].lm == nr) rad = i;
    ASSERT_GE(rad, 0) << "drug " << nr << " has no pump";
    if (p->startNere) p->Stopp();
    p->ValjLakemedel(rad);
    p->Spin(PumpTakt(rad, dos));
    p->Start();
  }
  // A new dose for the running pump n (stop, turn, start, as the window lets it).
  void PumpDos(int n, double dos) {
    auto& p = pumpar_[static_cast<std::size_t>(n)];
    ASSERT_TRUE(p && p->valdRad >= 0) << "pump " << n << " has no drug";
    p->Stopp();
    p->Spin(PumpTakt(p->valdRad, dos) - s.gPumpTakt[static_cast<std::size_t>(n)]);
    p->Start();
  }
  void PumpStopp(int n) {
    if (auto& p = pumpar_[static_cast<std::size_t>(n)]) p->Stopp();
  }

  // ---- the anaesthetic machine ----

  // Breathing system, gas option and flows: O2 and the second gas (air or nitrous oxide) in l/min.
  void Farskgas(Flik flik, int16_t gasVal, double o2, double andra = 0.0) {
    Borja();
    apparat->SattFlik(static_cast<int16_t>(flik));
    apparat->SattGasVal(gasVal);
    Flode(false, o2);
    Flode(true, andra);
  }
  // The O2/N2O or O2/air mixer of the non-rebreathing and ICU systems, % of the second gas.
  void Blandning(int procent) {
    apparat->SattSlider(RESPSlider::VRull6, procent);
    apparat->TappaFokus(RESPSlider::VRull6);
  }
  // The vaporiser of `agens` at `procent`.
  void Vaporisator(Agens agens, double procent) {
    Borja();
    static constexpr double kSteg[4] = {10.0, 10.0, 2.5, 5.0};  // slider steps per %
    if (s.RESP.Anestesigas != static_cast<int16_t>(agens)) apparat->SattAnestesigas(static_cast<int16_t>(agens));
    apparat->SattSlider(RESPSlider::Vrull5, static_cast<int>(std::lround(procent * kSteg[static_cast<int>(agens)])));
    apparat->TappaFokus(RESPSlider::Vrull5);
    if (procent > 0) Induktion();
  }
  // Controlled ventilation (volume control): rate /min, tidal volume in ml/kg, PEEP cmH2O.
  void Kontrollerad(int frekvens, double mlPerKg, int peep = 5) {
    Borja();
    Ventilator(frekvens, mlPerKg, peep);
    apparat->TryckKontrollerad();
    EXPECT_EQ(s.gKontrolleradVentilation, -1) << "the ventilator did not take over";
  }
  // New settings on the running ventilator.
  void Ventilator(int frekvens, double mlPerKg, int peep) {
    apparat->SattSlider(RESPSlider::VRull1, frekvens);
    apparat->TappaFokus(RESPSlider::VRull1);
    apparat->SattSlider(RESPSlider::VRull2, static_cast<int>(std::lround(mlPerKg * s.gVikt)));
    apparat->TappaFokus(RESPSlider::VRull2);
    apparat->SattSlider(RESPSlider::VRull3, peep);
    apparat->TappaFokus(RESPSlider::VRull3);
  }
  void Spontan() { apparat->TryckSpontan(); }

  // ---- the airway ----

  // Intubation from the menu; a failed attempt is tried again after five seconds (at most
  // five attempts). True when the tube is in.
  bool Intubera() {
    Borja();
    for (int forsok = 0; forsok < 5 && s.gIntuberad != -1 && !Dod(); ++forsok) {
      Intubation_Click(s);
      if (s.gIntuberad != -1) Sekunder(5);
    }
    EXPECT_EQ(s.gIntuberad, -1) << "case " << r.fall << ": the tube is not in after five attempts";
    return s.gIntuberad == -1;
  }
  void Extubera() {
    if (s.gKontrolleradVentilation == -1) Spontan();
    Extubation_Click(s);
    if (r.opKlarVid > 0 && r.extuberadVid == 0) r.extuberadVid = std::max(Tid(), 1);
  }
  // The wake-up once the wound is closed: every agent off, oxygen `o2` l/min, the block
  // reversed (with `reversera`); the tube out once the patient breathes, the block has gone
  // (TOF above 0.9) and the depth below `extubationsdjup` (0.5: awake, as after a full
  // stomach); then until awake, at most `maxS` seconds.
  void Vaknar(bool reversera = true, double o2 = 6.0, int maxS = 1800, float extubationsdjup = 0.8f) {
    Borja();
    if (s.RESP.Anestesigas >= 0) Vaporisator(static_cast<Agens>(s.RESP.Anestesigas), 0.0);
    for (int n = 1; n <= 4; ++n) PumpStopp(n);
    Farskgas(static_cast<Flik>(s.RESPFlik), kGasValO2Luft, o2, 0.0);
    if (reversera) Reversera();
    const int slut = Tid() + maxS;
    if (s.gIntuberad == -1) {
      KorTills([=](const Simulation& x) { return x.gTOFKvot > 0.9f && x.gAnestesiDjup < extubationsdjup; }, slut - Tid());
      Extubera();
    }
    KorTills([](const Simulation& x) { return x.gAnestesiDjup < 0.5f; }, slut - Tid());
  }

  // ---- surgery ----

  void StartaKirurgi() {
    Borja();
    r.kirurgiVid = Tid();
    Starta(s);
  }

  // ---- the defibrillator (a synchronised shock) ----

  void Kardiovertera(int joule, bool synk = true) {
    Borja();
    DEFKontroll def(s);
    def.SattEnergi(joule);
    def.Synk(synk);
    def.Ladda();
    for (int i = 0; i < 100 && !def.stotAktiv; ++i) def.LaddningsSteg();
    def.Stot(nullptr);
    def.Stang();
  }

  // ---- the heart-lung machine (the cardiac cases) ----

  // The special drugs of the bolus menu's last group, each after its question (answered Yes).
  void Heparin() { MenyHeparin_Click(s, fragor); }
  void Kardioplegi() { MenyKardioplegi_Click(s, fragor); }
  void Protamin() { MenyProtamin_Click(s, fragor); }

  // The machine's window, opened at first use (a new reservoir of 1110 ml priming fluid).
  ECCKontroll& ECC() {
    Borja();
    if (!ecc_) ecc_ = std::make_unique<ECCKontroll>(s);
    if (s.gECCOppen != -1) ecc_->Ladda();
    return *ecc_;
  }
  // The venous line: `procent` of the venous return drained to the machine (steps of 5).
  void ECCVenos(int procent) {
    ECCKontroll& m = ECC();
    for (int i = 0; i < 20 && 100.0f - s.gECCVenosOppning < procent - 2.5f; ++i) m.VenosKlamma(true);
    for (int i = 0; i < 20 && 100.0f - s.gECCVenosOppning > procent + 2.5f; ++i) m.VenosKlamma(false);
  }
  // The main pump at `lPerMin` as its display shows it (the patient's own l/min).
  void ECCPump(double lPerMin) {
    ECCKontroll& m = ECC();
    for (int i = 0; i < 200 && s.gECCFlode < lPerMin - 0.05; ++i) m.HuvudPump(lPerMin - s.gECCFlode >= 1.0 ? 1.0 : 0.1);
    for (int i = 0; i < 200 && s.gECCFlode > lPerMin + 0.05; ++i)
      m.HuvudPump(s.gECCFlode - lPerMin >= 1.0 ? -1.0 : -0.1);
  }
  // The full flow of a perfusionist: `lPerMinPerM2` times the body surface, l/min.
  double ECCFullFlode(double lPerMinPerM2 = 2.4) const {
    return std::round(lPerMinPerM2 * s.gKroppsyta * 10.0) / 10.0;
  }
  // The oxygenator's gas (l/min, O2 %, isoflurane %) and the blood temperature, °C.
  void ECCGas(double lPerMin, int o2 = 50, double isofluran = 0.0) {
    ECCKontroll& m = ECC();
    m.GasReglage(static_cast<int>(std::lround(lPerMin * 10.0)));
    m.GasReglageVilar();  // the slider let go
    for (int i = 0; i < 20 && s.gECCO2 < o2 - 2.5f; ++i) m.Syrgas(true);
    for (int i = 0; i < 20 && s.gECCO2 > o2 + 2.5f; ++i) m.Syrgas(false);
    for (int i = 0; i < 50 && s.gECCIsofluran < isofluran - 0.05; ++i) m.Isofluran(true);
    for (int i = 0; i < 50 && s.gECCIsofluran > isofluran + 0.05; ++i) m.Isofluran(false);
  }
  void ECCTemp(double grader) {
    ECCKontroll& m = ECC();
    for (int i = 0; i < 60 && s.gECCTemp < grader - 0.25; ++i) m.Temperatur(true);
    for (int i = 0; i < 60 && s.gECCTemp > grader + 0.25; ++i) m.Temperatur(false);
  }
  // The suction pump that returns the shed blood to the reservoir, ml/min (steps of 10).
  void ECCSug(int mlPerMin) {
    ECCKontroll& m = ECC();
    for (int i = 0; i < 200 && s.gECCSug < mlPerMin - 5; ++i) m.Sug(mlPerMin - s.gECCSug >= 100 ? 100 : 10, fragor);
    for (int i = 0; i < 200 && s.gECCSug > mlPerMin + 5; ++i) m.Sug(s.gECCSug - mlPerMin >= 100 ? -100 : -10, fragor);
  }
  // The perfusionist's hand while the pump runs, each second: the reservoir is kept by the
  // venous drainage, with volume on drip `dropp` (`vatska` at the lines' maximum) while it
  // runs below 700 ml; the pump holds the flow it was set to and gives way by 0.2 l/min a
  // second only when the reservoir falls below 300 ml, coming back once it holds 500 ml; a
  // reservoir above 2200 ml narrows the venous line by 5 %. Every 5 s the window records its
  // settings, as its timer does.
  void Perfusionist(int dropp, Vatska vatska) {
    Vakt([=, this, volym = false](Kurs& k) mutable {
      if (k.s.gECCOppen != -1) return;
      if (k.Tid() % 5 == 0) ecc_->Timer3();
      if (eccMal_ <= 0.0) return;
      const float v = ECCReservoarVolym(k.s.ECCReservoarNiva);
      if (v < 700.0f && !volym) {
        k.Dropp(dropp, vatska, kMax, true);
        volym = true;
      } else if (v > 1200.0f && volym) {
        k.StoppaDropp(dropp);
        volym = false;
      }
      if (v < 300.0f && k.s.gECCFlode > 0.5f) ecc_->HuvudPump(-0.2);
      else if (v > 500.0f && k.s.gECCFlode < eccMal_ - 0.05) ecc_->HuvudPump(0.1);
      if (v > 2200.0f && k.s.gECCVenosOppning < 100.0f) ecc_->VenosKlamma(false);
    });
  }
  // Onto bypass: the venous line opened and the pump brought to `lPerMin` in steps over half
  // a minute, for the perfusionist to hold.
  void PaBypass(double lPerMin) {
    eccMal_ = lPerMin;
    for (int steg = 1; steg <= 5 && !Dod(); ++steg) {
      ECCVenos(20 * steg);
      ECCPump(lPerMin * steg / 5.0);
      Sekunder(6);
    }
  }
  // Weaning: over `sekunder` the venous line is narrowed and the pump brought down together,
  // the heart filling and taking over, until the pump stands and the line is shut.
  void Avvanj(int sekunder = 180) {
    eccMal_ = 0.0;
    const double fran = s.gECCFlode;
    const float venos = 100.0f - s.gECCVenosOppning;
    for (int steg = 1; steg <= 10 && !Dod(); ++steg) {
      ECCVenos(static_cast<int>(std::lround(venos * (10 - steg) / 10.0 / 5.0)) * 5);
      ECCPump(std::round(fran * (10 - steg) / 10.0 * 10.0) / 10.0);
      Sekunder(sekunder / 10);
    }
    ECCVenos(0);
    ECCPump(0.0);
  }
  // Defibrillation of ventricular fibrillation: unsynchronised shocks of `joule` until the
  // heart is in another rhythm, at most `forsok`.
  void Defibrillera(int joule = 200, int forsok = 4) {
    for (int i = 0; i < forsok && s.Rytm == "VF" && !Dod(); ++i) {
      Kardiovertera(joule, false);
      Sekunder(10);
    }
  }
  double ECCMal() const { return eccMal_; }
  // The oxygenator's gas flow as its slider stands, l/min.
  double ECCGasflode() const { return ecc_ ? ecc_->gasReglage * 0.1 : 0.0; }

 private:
  void Borja() {
    if (startad_) return;
    startad_ = true;
    if (!premed_) IngenPremed(s);
    TillampaUtrustning(s, utrVal_, utrExtra_);
    AnslutGrundmonitorering(s);
    s.gAnsikteOppen = -1;  // the equipment choice opens the face, and it stays open
    driver_->Start();
    Manschett();  // the trainee's first reading of the arriving patient
  }
  // One reading of the cuff, as the monitor takes it.
  void Manschett() {
    NIBPVisning v;
    MatNIBP(s, v);
    manschett_ = v.medel.find('-') == std::string::npos ? static_cast<float>(std::atof(v.medel.c_str())) : NAN;
    manschettVid_ = Tid();
  }
  void ForeTick() {
    if (s.gHandelseTid == s.gSimTid + 1.0f) vantande_ = CInt(s.gHandelseKod);
  }
  void EfterTick() {
    const int t = Tid();
    // The monitor's cuff on its "5min": its timer ticks every 30 s, a reading every tenth.
    if (t > 0 && t % 30 == 0 && NIBPTick(s)) Manschett();
    StoppaTommaDropp(s);  // as the once-a-second refresh does
    JournalTidUtmatning(s);  // the record's clock, as its window keeps it
    if (s.gAnsikteOppen == -1) ansikte_ = AnsikteUtmatning(s);  // the face, as its window refreshes
    if (vantande_ >= 0) {
      r.handelser.push_back({t, vantande_});
      nyaHandelser_.push_back(vantande_);
      vantande_ = -1;
    }
    for (auto& [namn, f] : matare_) {
      auto& v = r.serier[namn];
      while (static_cast<int>(v.size()) <= t) v.push_back(f(s));
    }
    const float visad = static_cast<float>(VisatMedeltryck(s));
    if (r.induktionVid > 0 && r.opKlarVid == 0) {
      r.minstaMAP = std::min(r.minstaMAP, visad);
      r.hogstaMAP = std::max(r.hogstaMAP, visad);
      r.minstaSaO2 = std::min(r.minstaSaO2, s.SyrgasMattnad);
      if (r.intuberadVid == 0 && s.gIntuberad == -1) r.intuberadVid = t;
    }
    if (r.opKlarVid == 0) {
      utanTryck_ = visad < kTryckGolv && s.gECCFlode <= 0.0f ? utanTryck_ + 1 : 0;
      if (utanTryck_ > r.utanTryckS) r.utanTryckS = utanTryck_, r.utanTryckFran = t - utanTryck_ + 1;
      const int somn = r.intuberadVid > 0 ? r.intuberadVid : r.kirurgiVid;
      if (somn > 0 && t >= somn) {
        if (s.gAnestesiDjup < r.minstaDjup) r.minstaDjup = s.gAnestesiDjup, r.minstaDjupVid = t;
        if (!(s.gAnestesiDjup > kSoverDjup) && r.vakenUnderS++ == 0) r.vakenUnderFran = t;
      }
    }
    if (r.opKlarVid == 0 && r.kirurgiVid > 0 && s.PatientFasTextNr == kFasUppvaknande) NoteraSlut();
    if (r.opKlarVid > 0 && r.vakenVid == 0 && s.gAnestesiDjup < 0.5f) r.vakenVid = t;
    r.slutVid = t;
    if (s.gJournalAntal != static_cast<int>(r.journal.size()))
      for (int i = static_cast<int>(r.journal.size()) + 1; i <= s.gJournalAntal; ++i)
        r.journal.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]));
  }
  void NoteraSlut() {
    r.opKlarVid = std::max(Tid(), 1);
    r.slutRytm = s.Rytm;
    r.slutMAP = r.Medel("MAPvisad", r.opKlarVid - kSlutFonster + 1, r.opKlarVid + 1);
    r.poang = s.gPoang;
    r.poangPerMinut = s.gSimTid > 0 ? s.gPoang / s.gSimTid * 60.0 : 0.0;
    for (std::size_t i = 0; i < r.poangRaknare.size(); ++i) r.poangRaknare[i] = static_cast<int>(s.gPoangRaknare[i]);
  }
  // After a second run outside a bolus's injection: death, the surgeon's answers, the drips
  // kept going, the trainee's watch.
  void EfterSekund() {
    senastTid_ = Tid();
    if (Dod() && r.dodVid == 0) r.dodVid = std::max(Tid(), 1);
    if (Dod() || iSvar_ || injicerar_) return;
    iSvar_ = true;
    HallDropp();
    while (!nyaHandelser_.empty()) {
      const int kod = nyaHandelser_.front();
      nyaHandelser_.erase(nyaHandelser_.begin());
      if (auto it = svar_.find(kod); it != svar_.end()) it->second(*this);
    }
    if (varjeSekund) varjeSekund(*this);
    for (auto& v : vakter_) v(*this);
    iSvar_ = false;
  }
  // Inside an injection the driver may not have ticked in a given real second.
  void EfterSekundOmTick() {
    if (Tid() != senastTid_) EfterSekund();
  }
  void HallDropp() {
    if (Tid() < nastaDroppKoll_) return;  // the trainee looks at the drips every half minute
    nastaDroppKoll_ = Tid() + 30;
    for (int d = 1; d <= 4; ++d) {
      if (halls_[d] < 0) continue;
      const int p = s.gDroppVatska[d];
      if (p != 0 && s.gVatskaKvar[static_cast<std::size_t>(p)] > 0.0f) continue;
      if (pasar_ >= kMaxVatskePasar) continue;
      HangPase(d, static_cast<Vatska>(halls_[d]));
      DroppTakt(d, hallTakt_[d]);
    }
  }
  DroppDialog OppnaDropp(int d) {
    s.gDroppNr = static_cast<int16_t>(d);
    DroppDialog dlg(s, fragor);
    dlg.Oppna();
    return dlg;
  }
  void HangPase(int d, Vatska vatska) {
    DroppDialog dlg = OppnaDropp(d);
    if (!dlg.listlage) dlg.PaborjaNyInfusion();
    dlg.ValjVatska(static_cast<int>(vatska));
    dlg.BekraftaInfusion();
    ++pasar_;
  }
  void Flode(bool andra, double lPerMin) {
    const double& f = andra ? s.RESPFlodeBlandgas : s.RESPFlodeO2;
    for (int i = 0; i < 200 && f < lPerMin - 0.05; ++i) apparat->SpinnFlode(andra, true);
    for (int i = 0; i < 200 && f > lPerMin + 0.05; ++i) apparat->SpinnFlode(andra, false);
  }
  // The rate in ml/h that gives `dos` of pump drug row `rad` for this weight.
  double PumpTakt(int rad, double dos) const {
    const PumpLakemedel& p = kPumpLakemedel[static_cast<std::size_t>(rad)];
    const bool perMin = std::string(p.enhet).find("min") != std::string::npos;
    const double mgPerH = perMin ? dos * s.gVikt * 60.0 / 1000.0 : dos * s.gVikt;
    return std::round(mgPerH / p.konc * 10.0) / 10.0;
  }

  std::unique_ptr<Driver> driver_;
  std::unique_ptr<LMInput> bolus_;
  std::unique_ptr<ECCKontroll> ecc_;
  AnsiktsVisning ansikte_;
  double eccMal_ = 0.0;  // the flow the perfusionist holds, l/min; 0 off bypass
  float manschett_ = NAN;  // the cuff's last mean pressure, mmHg
  int manschettVid_ = -1;  // the second it was read
  std::array<std::unique_ptr<PumpFonster>, 5> pumpar_{};
  std::map<std::string, std::function<float(const Simulation&)>> matare_;
  std::map<int, std::function<void(Kurs&)>> svar_;
  std::vector<std::function<void(Kurs&)>> vakter_;
  std::vector<int> nyaHandelser_;
  int vantande_ = -1;
  int senastTid_ = -1;
  int utanTryck_ = 0;  // seconds in a row off the pump with a shown pressure below kTryckGolv
  bool startad_ = false, premed_ = false, iSvar_ = false, injicerar_ = false;
  int nastaDroppKoll_ = 0;
  UtrustningsVal utrVal_ = UtrustningsVal::Standard;
  Extrautrustning utrExtra_{};
  std::array<int, 5> halls_{-1, -1, -1, -1, -1};
  std::array<int, 5> hallTakt_{};
  int pasar_ = 0;
};

}  // namespace qv::testing
