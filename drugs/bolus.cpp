#include "drugs/bolus.h"

#include <algorithm>
#include <cmath>

#include "common/dialogs.h"
#include "common/numbers.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/journal.h"

namespace qv {

namespace {

constexpr const char* kMg = "mg i.v.";
constexpr const char* kUg = "µg i.v.";
constexpr const char* kMl = "ml i.v.";

// The dialog's number boxes take a typed comma as the decimal point.
std::string KommaTillPunkt(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The injection time the box shows on opening and after a refused time, seconds. Kept as a
// string to copy from: assigning the literal itself makes GCC 12 at -O3 report a false
// overlap (-Wrestrict) inside std::string.
const std::string& ForvaldTid() {
  static const std::string t = "5";
  return t;
}

// Injection times the dialog accepts, whole seconds.
bool GiltigTid(double tid) {
  const int t = CInt(tid);
  return t >= 0 && t <= 30;
}

}  // namespace

std::string LMMenyText(const Simulation& s, int16_t lm) {
  if (lm < 1 || lm >= static_cast<int16_t>(s.gLMNamn.size())) return {};
  return RTrim(s.gLMNamn[static_cast<std::size_t>(lm)]);
}

const LMMenyPost* LMMenyPostFor(int16_t lm) {
  for (const LMMenyPost& p : kLMMeny)
    if (p.lm == lm) return &p;
  return nullptr;
}

LMInput::LMInput(Simulation& s, Fragor* f) : s_(s), f_(f) { Load(); }

void LMInput::Load() {
  titel_ = s_.Text(1200);
  enhetText_ = s_.Text(1202);
  dosText_.clear();
}

void LMInput::Oppna(const LMMenyPost& post) {
  post_ = &post;
  titel_ = LMMenyText(s_, post.lm) + post.titelTillagg;
  // Showing: an empty dose box, the drug's own unit (milligrams, or micrograms for a drug
  // given in them), both unit options usable.
  ug_ = !post.mlEnhet && OppnasIMikrogram(post.lm);
  enhetText_ = post.mlEnhet ? kMl : (ug_ ? kUg : kMg);
  hjalp_ = post.hjalp;
  s_.gLMNr = post.lm;
  synlig_ = true;
  dosText_.clear();
  optionerPa_ = true;
}

void LMInput::Stangd() {
  if (post_ && post_->mlEnhet) enhetText_ = kMg;
  synlig_ = false;
}

void LMInput::SattDosText(const std::string& text) {
  if (RutorLasta()) return;
  dosText_ = KommaTillPunkt(text);
}

void LMInput::SattTidText(const std::string& text) {
  if (RutorLasta()) return;
  tidText_ = KommaTillPunkt(text);
  if (!GiltigTid(Val(tidText_))) {
    Meddelanderuta(s_.Text(1208));
    tidText_ = ForvaldTid();
  }
}

void LMInput::ValjMg() {
  if (!optionerPa_) return;
  ug_ = false;
  enhetText_ = VolymDos() ? kMl : kMg;
}

// The number a volume-dosed drug takes is millilitres: a thousandth of it is no microgram.
void LMInput::ValjUg() {
  if (!optionerPa_ || VolymDos()) return;
  ug_ = true;
  enhetText_ = kUg;
}

void LMInput::Enter() {
  if (!timer1Pa_) StartaInjektion();
}

void LMInput::StartaInjektion() {
  if (timer1Pa_ || !okPa_) return;
  const double tid = Val(tidText_);
  const double dos = Val(dosText_);
  // Refused before anything starts, so the trainee can correct the box: a time outside
  // 0..30 s, and a dose that is negative, not a finite number, or beyond any bolus.
  if (!GiltigTid(tid)) {
    Meddelanderuta(s_.Text(1208));
    tidText_ = ForvaldTid();
    return;
  }
  const double mangd = ug_ ? dos / 1000.0 : dos;
  if (!std::isfinite(dos) || dos < 0.0 || mangd > kLMStorstaDos) {
    const bool ml = post_ && post_->mlEnhet && !ug_;
    const std::string grans = ug_ ? "10000000 µg" : (ml ? "10000 ml" : "10000 mg");
    Meddelanderuta("Erroneous value! The dose must be a number from 0 to " + grans + ". ");
    return;
  }

  optionerPa_ = false;
  int t = CInt(tid);
  if (t == 0) t = 1;
  // The box shows the whole seconds that will be given, and counts them down.
  tidText_ = std::to_string(t);
  if (dos == 0.0) {
    synlig_ = false;  // nothing given, nothing recorded
    return;
  }
  dos_ = dos;
  dosEnhet_ = enhetText_;
  timer1Intervall_ = t * 1000 + 500;
  timer2Pa_ = true;
  timer1Pa_ = true;
  okPa_ = false;
}

void LMInput::Timer2Tick() {
  if (!timer2Pa_) return;
  const int steg = CInt(600000.0 / (timer1Intervall_ - 500));
  shape2Hojd_ += steg;
  line1Y1_ += steg;
  line2Y_ += steg;
  tidText_ = Str(Val(tidText_) - 1);
  LakemedelsDosering(s_.gLMNr);
}

void LMInput::LakemedelsDosering(int16_t lm) {
  if (lm < 1 || lm > 50 || timer1Intervall_ <= 500) return;
  double r = dos_ * 1000.0 / (timer1Intervall_ - 500);
  if (ug_) r /= 1000.0;
  if (r == 0.0) return;
  const auto i = static_cast<std::size_t>(lm);
  s_.gLMCentral[i] = static_cast<float>(s_.gLMCentral[i] + TillModell(s_, r));
  // A drug without a central volume has no plasma concentration to show.
  s_.gLMPlasmaKonc[i] = s_.gLMV1[i] > 0.0f ? s_.gLMCentral[i] / s_.gLMV1[i] : 0.0f;
}

void LMInput::Timer1Tick() {
  if (!timer1Pa_) return;
  SkrivJournalRad(s_, Rad(dos_, dosEnhet_));
  Aterstall();
}

void LMInput::Avbryt() {
  double x = 0.0;
  std::string enhet = enhetText_;
  if (timer1Pa_) {
    const double kvar = Val(tidText_);
    x = std::max(0.0, dos_ * (1.0 - kvar * 1000.0 / (timer1Intervall_ - 500)));
    enhet = dosEnhet_;
  }
  SkrivJournalRad(s_, Rad(x, enhet));
  Aterstall();
}

void LMInput::Aterstall() {
  synlig_ = false;
  timer1Pa_ = false;
  tidText_ = ForvaldTid();
  timer1Intervall_ = 5000;
  timer2Pa_ = false;
  shape2Hojd_ = 480;
  line1Y1_ = 370;
  line2Y_ = 360;
  okPa_ = true;
}

std::string LMInput::Rad(double dos, const std::string& enhet) const {
  return LMMenyText(s_, s_.gLMNr) + " " + Format(dos, "##0.0#") + " " + enhet;
}

void LMInput::Meddelanderuta(const std::string& text) {
  if (f_) f_->Notis(s_.Text(1), text);
}

}  // namespace qv
