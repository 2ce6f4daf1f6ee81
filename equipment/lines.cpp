/*
 * Ties the dialogs of the venous accesses, the catheters, the arterial line and the echo probe to
 * the shared state. The shared device flags hold -1 for present and 0 for absent, while the
 * dialogs' boxes are bools, and Flagga converts both ways. The access dialogs recompute their
 * shown maximum from the boxes, and their OK or Close parses that text into gMaxInfusion and then
 * runs the drip limit.
 */
#include "equipment/lines.h"

#include <array>

#include "common/numbers.h"
#include "drugs/infusion_limit.h"
#include "engine/simulation.h"
#include "engine/journal.h"

namespace qv {
namespace {

constexpr int kTextArtKat = 1558, kTextCVK = 1559, kTextPAKat = 1560, kTextTEE = 1561;
constexpr int kTextInlagd = 1567, kTextStartad = 1568, kTextBorttagen = 1569, kTextAvslutad = 1570;

// Any nonzero flag reads as present; written back, true is -1, so flags set here are only ever -1
// or 0.
bool Flagga(int16_t f) { return f != 0; }
int16_t Flagga(bool b) { return b ? int16_t{-1} : int16_t{0}; }

// A box that places or removes a device writes one line when the device changes.
void SkrivAndring(Simulation& s, bool forut, bool nu, int enhet, int in, int ut) {
  // Callers pass the flag from before their commit; compared after the flag is written, no change
  // would ever be seen.
  if (nu && !forut) SkrivJournalRad(s, s.Text(enhet) + s.Text(in));
  if (!nu && forut) SkrivJournalRad(s, s.Text(enhet) + s.Text(ut));
}

// The committed maximum is the one shown; the drips are held within it at once.
void Bekrafta(Simulation& s, const std::string& visat, Fragor& f) {
  // Parsed back from the shown text, so the committed maximum is exactly what the box displays.
  s.gMaxInfusion = static_cast<float>(Val(visat));
  KontrolleraInfusionstakt(s, f);
}

}  // namespace

int16_t AtkomstSumma(bool venflon10, bool venflon14, bool venflon20, bool cvk, bool paKat) {
  int summa = 0;
  if (venflon10) summa += kTermVenflon10;
  if (venflon14) summa += kTermVenflon14;
  if (venflon20) summa += kTermVenflon20;
  if (cvk) summa += kTermCVK;
  if (paKat) summa += kTermPAKat;
  return static_cast<int16_t>(summa);
}

std::string MaxInfusionText(double mlPerH) { return Str(mlPerH) + " ml/h"; }

void LossaVenInfart(Simulation& s) { s.VenInfartLaddad = 0; }

// ---- VenInfart ----

VenInfartKontroll::VenInfartKontroll(Simulation& s) : s_(s) {
  // A dialog loaded earlier in the session is only hidden: its boxes show the cannulas.
  venflon14 = Flagga(s.gVenflon14);
  venflon20 = Flagga(s.gVenflon20);
}

void VenInfartKontroll::Visa() {
  // Only the first display in a session resets the cannulas, to the 1.0 mm one alone, in both the
  // shared state and the boxes; later displays keep what OK committed.
  if (s_.VenInfartLaddad == 0) {
    s_.VenInfartLaddad = -1;
    s_.gVenflon10 = -1;
    venflon10 = true;
    s_.gVenflon14 = 0;
    venflon14 = false;
    s_.gVenflon20 = 0;
    venflon20 = false;
  }
  bild = "Venarm.gif";
  maxFlode = MaxInfusionText(s_.gMaxInfusion);
  synlig = true;
}

void VenInfartKontroll::VisaSumma() {
  // The peripheral cannulas come from the boxes; the central and PA catheters, which this dialog
  // cannot change, come from the shared state.
  maxFlode = MaxInfusionText(
      AtkomstSumma(venflon10, venflon14, venflon20, Flagga(s_.gCVKInlagd), Flagga(s_.gPAKatInlagd)));
}

void VenInfartKontroll::KlickaCheck2(bool ibockad) {
  if (ibockad == venflon14) return;
  venflon14 = ibockad;
  bild = "Venflon13.gif";
  VisaSumma();
}

void VenInfartKontroll::KlickaCheck3(bool ibockad) {
  if (ibockad == venflon20) return;
  venflon20 = ibockad;
  bild = "Venflon20.gif";
  VisaSumma();
}

void VenInfartKontroll::OK(Fragor& f) {
  Bekrafta(s_, maxFlode, f);
  s_.gVenflon14 = Flagga(venflon14);
  s_.gVenflon20 = Flagga(venflon20);
  synlig = false;
}

void VenInfartKontroll::Avbryt() {
  synlig = false;
  // Reverting through the box handlers also resets the picture and the shown sum; a box that
  // already matches the state is left alone.
  KlickaCheck2(Flagga(s_.gVenflon14));
  KlickaCheck3(Flagga(s_.gVenflon20));
}

// ---- CVK ----

CVKKontroll::CVKKontroll(Simulation& s) : s_(s) {
  // inlagd starts false, so only a catheter that is already in goes through the handler; the next
  // line then replaces the sum it shows with the committed maximum.
  KlickaCheck4(Flagga(s.gCVKInlagd));
  maxFlode = MaxInfusionText(s.gMaxInfusion);
}

void CVKKontroll::Visa() {
  bild = Flagga(s_.gCVKInlagd) ? "CVKHals.gif" : "CVK.gif";
  maxFlode = MaxInfusionText(s_.gMaxInfusion);
  synlig = true;
}

void CVKKontroll::KlickaCheck4(bool ibockad) {
  if (ibockad == inlagd) return;
  inlagd = ibockad;
  bild = ibockad ? "CVK.gif" : "CVKhals.gif";
  maxFlode = MaxInfusionText(AtkomstSumma(Flagga(s_.gVenflon10), Flagga(s_.gVenflon14), Flagga(s_.gVenflon20),
                                       inlagd, Flagga(s_.gPAKatInlagd)));
}

void CVKKontroll::OK(Fragor& f) {
  Bekrafta(s_, maxFlode, f);
  // Must run before the flag is written, as it compares the old flag with the box.
  SkrivAndring(s_, Flagga(s_.gCVKInlagd), inlagd, kTextCVK, kTextInlagd, kTextBorttagen);
  s_.gCVKInlagd = Flagga(inlagd);
  synlig = false;
}

void CVKKontroll::Avbryt() {
  synlig = false;
  KlickaCheck4(Flagga(s_.gCVKInlagd));
}

// ---- ArtKat ----

ArtKatKontroll::ArtKatKontroll(Simulation& s) : inlagd(Flagga(s.gArtKatInlagd)), s_(s) {}

bool ArtKatKontroll::OK() {
  SkrivAndring(s_, Flagga(s_.gArtKatInlagd), inlagd, kTextArtKat, kTextInlagd, kTextBorttagen);
  s_.gArtKatInlagd = Flagga(inlagd);
  return !inlagd;
}

// ---- TEE ----

TEEKontroll::TEEKontroll(Simulation& s) : inlagd(Flagga(s.gTEEInlagd)), s_(s) {}

void TEEKontroll::OK() {
  SkrivAndring(s_, Flagga(s_.gTEEInlagd), inlagd, kTextTEE, kTextStartad, kTextAvslutad);
  s_.gTEEInlagd = Flagga(inlagd);
  s_.TEEKlipp = inlagd ? "TEE_VK.avi" : "";
  s_.TEEIngenSond = Flagga(!inlagd);
}

// ---- PAKat ----

std::string PAHjartbild(float djup) {
  static constexpr std::array<const char*, 10> kBilder = {
      "PAHeart5.gif",  "PAHeart10.gif", "PAHeart15.gif", "PAHeart20.gif", "PAHeart25.gif",
      "PAHeart30.gif", "PAHeart35.gif", "PAHeart40.gif", "PAHeart45.gif", "PAHeart50.gif"};
  if (!(djup >= 0.0f)) return {};  // also a NaN
  // Band i ends at 5(i+1) cm: 5.0 gives PAHeart5.gif, 5.1 gives PAHeart10.gif and 12.5 gives
  // PAHeart15.gif; above 50 no band matches.
  for (std::size_t i = 0; i < kBilder.size(); ++i)
    if (djup <= 5.0f * static_cast<float>(i + 1)) return kBilder[i];
  return {};
}

PAKatKontroll::PAKatKontroll(Simulation& s) : s_(s) {
  maxFlode = MaxInfusionText(s.gMaxInfusion);
  // With inlagd still false the handler runs; KateterInne is already true, so it writes no record
  // line.
  if (Flagga(s.gPAKatInlagd)) {
    KlickaCheck1(true);
    PAPositionsbild();
  } else {
    kontrollerSynliga = false;
    VisaBild("PAHeart0.gif");
  }
}

bool PAKatKontroll::KateterInne() const { return Flagga(s_.gPAKatInlagd) || Flagga(s_.gPABallong); }

void PAKatKontroll::Aktivera() { PAPositionsbild(); }

void PAKatKontroll::KlickaCheck1(bool ibockad) {
  if (ibockad == inlagd) return;
  inlagd = ibockad;
  // A wedged catheter is in place too: taking it out lets its balloon down and is recorded.
  SkrivAndring(s_, KateterInne(), ibockad, kTextPAKat, kTextInlagd, kTextBorttagen);
  s_.gPABallong = 0;
  ballongNere = false;
  s_.gPAKatInlagd = Flagga(ibockad);
  if (!ibockad) SattDjup(0);
  if (Flagga(s_.gPAKatInlagd)) {
    inlagd = true;
    kontrollerSynliga = true;
    SattDjup(CInt(s_.gPAKatPosition));
    PAPositionsbild();
  } else {
    inlagd = false;
    kontrollerSynliga = false;
    VisaBild("PAHeart0.gif");
  }
  maxFlode = MaxInfusionText(AtkomstSumma(Flagga(s_.gVenflon10), Flagga(s_.gVenflon14), Flagga(s_.gVenflon20),
                                       Flagga(s_.gCVKInlagd), Flagga(s_.gPAKatInlagd)));
}

void PAKatKontroll::SattDjup(int cm) {
  // -3 gives 0 and 60 gives 50; an unchanged depth writes no position and loads no picture.
  cm = cm < 0 ? 0 : cm > 50 ? 50 : cm;
  if (cm == djup) return;
  djup = cm;
  s_.gPAKatPosition = static_cast<float>(cm);
  PAPositionsbild();
}

void PAKatKontroll::Ballong(bool nere) {
  // Inflating swaps the flags to gPAKatInlagd 0 and gPABallong -1, and deflating swaps them back,
  // so KateterInne stays true either way.
  if (nere == ballongNere) return;
  ballongNere = nere;
  s_.gPAKatInlagd = Flagga(!nere);
  s_.gPABallong = Flagga(nere);
}

void PAKatKontroll::Stang(Fragor& f) {
  // Closing never leaves the balloon inflated: it goes down and the catheter flag returns before
  // the maximum is committed.
  if (Flagga(s_.gPABallong)) {
    s_.gPABallong = 0;
    s_.gPAKatInlagd = -1;
    ballongNere = false;
  }
  Bekrafta(s_, maxFlode, f);
}

void PAKatKontroll::PAPositionsbild() {
  // With no catheter in, the heart is shown without one, whatever the scroll bar says.
  VisaBild(KateterInne() ? PAHjartbild(s_.gPAKatPosition) : std::string("PAHeart0.gif"));
}

void PAKatKontroll::VisaBild(const std::string& namn) {
  if (namn == bild) return;
  bild = namn;
  ++bildLaddningar;
}

}  // namespace qv
