/*
 * Hangs fluid bags on four drips and sets their rates for the dialog's drip gDroppNr. Drip d
 * (1..4) names its bag through gDroppVatska[d], where 0 or an out-of-range index means none. Bags
 * are numbered from 1 in the order they were hung. SattTakt keeps a drip's rate and its bag's rate
 * equal, and the dialog switches between its fluid list and the bag's read-outs.
 */
#include "drugs/drips.h"

#include <algorithm>

#include "common/dialogs.h"
#include "common/numbers.h"
#include "common/text.h"
#include "drugs/infusion_limit.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/journal.h"

namespace qv {

// A list row's index picks its entry. The fields are text number, bag ml, volume effect, red-cell
// volume, colour, help topic and dextran flag, and only packed cells carry red cells.
const std::array<VatskeSort, kAntalVatskeSorter> kVatskeSorter = {{
    {1049, 1000, 0.5f, 0, 0xFFFFFF, 89, false},   // saline
    {1050, 1000, 0.4f, 0, 0xFFFFFF, 26, false},   // Hartmann's
    {1051, 1000, 0.3f, 0, 0xC0FFC0, 27, false},   // glucose 2.5 %
    {1052, 1000, 0.2f, 0, 0x80FF80, 28, false},   // glucose 5 %
    {1053, 1000, 0.75f, 0, 0xE0E0E0, 29, true},   // dextran 70
    {1054, 500, 1.2f, 0, 0x808080, 30, true},     // dextran 70, 6 %
    {1055, 500, 1.0f, 0, 0x80C0FF, 73, false},    // hydroxyethyl starch
    {1056, 500, 1.0f, 0, 0xFFC0C0, 74, false},    // gelatin
    {1057, 500, 1.0f, 0, 0x80FFFF, 31, false},    // albumin
    {1058, 250, 1.0f, 0, 0x00C0C0, 32, false},    // plasma
    {1059, 250, 1.0f, 0.8f, 0x0000C0, 33, false}, // packed cells
}};

// Only a bag with exactly 0 ml left stops its drip; the bag's own rate gVatskaTakt is left as it
// was.
void StoppaTommaDropp(Simulation& s) {
  for (int d = 1; d <= 4; ++d) {
    int p = s.gDroppVatska[d];
    if (p > 0 && p <= kMaxVatskePasar && s.gVatskaKvar[static_cast<std::size_t>(p)] == 0.0f) s.gDroppTakt[d] = 0;
  }
}

void VisaDroppPaPatient(Simulation& s, int d) {
  DroppVy& v = s.PatientDropp[static_cast<std::size_t>(d)];
  int p = s.gDroppVatska[d];
  if (p <= 0 || p > kMaxVatskePasar) {
    v = DroppVy{};
    v.caption = "Infusion " + std::to_string(d);
    return;
  }
  auto u = static_cast<std::size_t>(p);
  uint32_t farg = 0xE0E0E0;
  for (const VatskeSort& k : kVatskeSorter)
    if (Trim(s.gVatskaNamn[u]) == Trim(s.Text(k.textNr))) farg = k.farg;
  v.caption = Trim(s.gVatskaNamn[u]);
  // The picture is 250 taller than its scale: a 500 ml bag gives height 750 and scale 500, and the
  // cover grows with the volume run in.
  v.hojd = CLng(s.gVatskaVolym[u]) + 250;
  v.skalHojd = CLng(s.gVatskaVolym[u]);
  v.farg = farg;
  v.tooltip = s.gVatskaNamn[u];
  float infunderat = s.gVatskaVolym[u] - s.gVatskaKvar[u];
  v.tackHojd = infunderat > 0 ? CLng(infunderat) : 0;
}

void AterstallDroppPaPatient(Simulation& s) {
  for (int d = 1; d <= 4; ++d) {
    s.PatientDropp[static_cast<std::size_t>(d)] = DroppVy{};
    s.PatientDropp[static_cast<std::size_t>(d)].caption = "Infusion " + std::to_string(d);
  }
}

int DroppDialog::Pase() const {
  int d = s_.gDroppNr;
  if (d < 1 || d > 4) return 0;
  int p = s_.gDroppVatska[d];
  return (p > 0 && p <= kMaxVatskePasar) ? p : 0;
}

void DroppDialog::SattTakt(int takt) {
  int d = s_.gDroppNr;
  if (d < 1 || d > 4) return;
  // Clamped to 0..32767 so it fits the 16-bit rate; the bag on the drip, if any, gets the same
  // rate.
  s_.gDroppTakt[d] = static_cast<int16_t>(takt < 0 ? 0 : (takt > 32767 ? 32767 : takt));
  if (int p = Pase()) s_.gVatskaTakt[static_cast<std::size_t>(p)] = s_.gDroppTakt[d];
}

void DroppDialog::VisaPase() {
  int p = Pase();
  auto u = static_cast<std::size_t>(p);
  listlage = false;
  panelNamn = Trim(s_.gVatskaNamn[u]);
  infunderatText = Str(CLng(s_.gVatskaVolym[u] - s_.gVatskaKvar[u])) + "ml";
  kvarText = Str(CLng(s_.gVatskaKvar[u])) + "ml";
  taktText = Str(s_.gDroppTakt[s_.gDroppNr]) + " ml/h";
  droppFarg = s_.PatientDropp[static_cast<std::size_t>(s_.gDroppNr)].farg;
}

// Marks the dialog open through gINFInputOppen. A drip without a bag opens on the fluid list. A
// drip whose bag is empty stops at 0 ml/h but still shows that bag.
void DroppDialog::Oppna() {
  s_.gINFInputOppen = -1;
  stangd = false;
  valdRad = -1;
  caption = s_.Text(65) + Str(s_.gDroppNr);
  if (Pase() == 0) {
    instruktion = s_.Text(58);
    PaborjaNyInfusion();
    return;
  }
  instruktion = s_.Text(60);
  if (s_.gVatskaKvar[static_cast<std::size_t>(Pase())] == 0.0f) {
    instruktion = s_.Text(57);
    SattTakt(0);
  }
  VisaPase();
}

void DroppDialog::Stang() {
  s_.gINFInputOppen = 0;
  s_.gNyVatskaVald = 0;
  stangd = true;
}

void DroppDialog::ValjVatska(int rad) {
  if (rad < 0 || rad >= kAntalVatskeSorter) return;
  valdRad = rad;
  caption = "Infusion Nr. " + Str(s_.gDroppNr);
  // The chosen fluid is not hung yet: the drip waits at 0 (the old bag has been stopped).
  int d = s_.gDroppNr;
  if (d >= 1 && d <= 4) s_.gDroppTakt[d] = 0;
  taktText = "0 ml/h";
  s_.gNyVatskaVald = -1;
  hjalpKontext = kVatskeSorter[static_cast<std::size_t>(rad)].hjalp;
  if (kVatskeSorter[static_cast<std::size_t>(rad)].dextran && s_.gPromit == 0) f_.Notis(s_.Text(1), s_.Text(33));
}

void DroppDialog::DubbelklickaVatska(int rad) {
  ValjVatska(rad);
  BekraftaInfusion();
}

// Checked in this order: a dextran fluid while gPromit is 0 closes the window, and so does no
// confirmed choice. A full bag table keeps the window open and changes nothing. Otherwise the
// fluid becomes a new bag, and the dialog stays open on it (false).
bool DroppDialog::BekraftaInfusion() {
  bool radVald = valdRad >= 0 && valdRad < kAntalVatskeSorter;
  if (radVald && kVatskeSorter[static_cast<std::size_t>(valdRad)].dextran && s_.gPromit == 0) {
    f_.Notis(s_.Text(1), s_.Text(33));
    Stang();
    return true;
  }
  if (s_.gNyVatskaVald == 0 || !radVald) {
    Stang();
    return true;
  }
  // The bag table holds 50 bags a session; a 51st is refused and nothing changes.
  if (s_.gAntalInfusioner >= kMaxVatskePasar) {
    f_.Notis(s_.Text(1007), s_.Text(1062));
    return false;
  }
  const VatskeSort& k = kVatskeSorter[static_cast<std::size_t>(valdRad)];
  std::string namn = s_.Text(k.textNr);
  SkrivJournalRad(s_, namn + s_.Text(1061));
  // The old bag stops but keeps the volume left in it.
  if (int gammal = Pase()) s_.gVatskaTakt[static_cast<std::size_t>(gammal)] = 0;
  // The count is raised before use, so the first bag of a session gets number 1.
  s_.gAntalInfusioner = static_cast<int16_t>(s_.gAntalInfusioner + 1);
  auto n = static_cast<std::size_t>(s_.gAntalInfusioner);
  s_.gVatskaNamn[n] = Fixed(namn, 20);
  s_.gVatskaVolym[n] = k.volym;
  s_.gVatskaKvar[n] = k.volym;
  s_.gVatskaVolymEffekt[n] = static_cast<float>(TillModell(s_, k.volymEffekt));
  s_.gVatskaErytro[n] = k.erytro > 0 ? static_cast<float>(TillModell(s_, 0.8f)) : 0.0f;
  s_.gVatskaTakt[n] = 0;
  s_.gDroppVatska[s_.gDroppNr] = static_cast<int16_t>(n);
  VisaDroppPaPatient(s_, s_.gDroppNr);
  DroppVy& vy = s_.PatientDropp[static_cast<std::size_t>(s_.gDroppNr)];
  vy.tackHojd = 0;  // the cover shows the infused volume from the next refresh
  droppFarg = vy.farg;
  instruktion = s_.Text(59);
  listlage = false;
  panelNamn = Trim(namn);
  infunderatText = Str(0) + "ml";
  kvarText = Str(CLng(k.volym)) + "ml";
  s_.gNyVatskaVald = 0;
  return false;
}

void DroppDialog::Avbryt() { Stang(); }

void DroppDialog::PaborjaNyInfusion() {
  int p = Pase();
  if (p != 0 && s_.gVatskaKvar[static_cast<std::size_t>(p)] > 0.0f) {
    // Asks only while the current bag still holds fluid; a no leaves the rate and the view as they
    // were.
    if (!f_.Fraga(s_.Text(35), s_.Text(34), 0)) return;
  }
  SattTakt(0);
  taktText = "0 ml/h";
  listlage = true;
  instruktion = s_.Text(58);
}

void DroppDialog::SpinNed(int steg) {
  int p = Pase();
  if (p == 0 || s_.gVatskaKvar[static_cast<std::size_t>(p)] == 0.0f) return;
  SattTakt(s_.gDroppTakt[s_.gDroppNr] - steg);
  taktText = Str(s_.gDroppTakt[s_.gDroppNr]) + " ml/h";
}

void DroppDialog::SpinUpp(int steg) {
  int p = Pase();
  if (p == 0 || s_.gVatskaKvar[static_cast<std::size_t>(p)] == 0.0f) return;
  int d = s_.gDroppNr;
  s_.gDroppTakt[d] = static_cast<int16_t>(std::min(32767, s_.gDroppTakt[d] + steg));
  // The total limit may scale every drip down before SattTakt copies this drip's final rate to its
  // bag.
  KontrolleraInfusionstakt(s_, f_);
  SattTakt(s_.gDroppTakt[d]);
  taktText = Str(s_.gDroppTakt[d]) + " ml/h";
}

void DroppDialog::NollTakt() {
  SattTakt(0);
  taktText = "0 ml/h";
}

void DroppDialog::MaxTakt() {
  int d = s_.gDroppNr;
  if (d < 1 || d > 4) return;
  // This drip alone takes the whole limit, so any other running drip makes the check scale them
  // all. With a limit of 1000 and another drip at 500, the total is 1500, the factor 2/3, and the
  // rates become 667 and 333.
  s_.gDroppTakt[d] = CInt(s_.gMaxInfusion);
  if (int p = Pase()) s_.gVatskaTakt[static_cast<std::size_t>(p)] = s_.gDroppTakt[d];
  KontrolleraInfusionstakt(s_, f_);
  SattTakt(s_.gDroppTakt[d]);
  taktText = Str(s_.gDroppTakt[d]) + " ml/h";
}

int DroppDialog::AnimationSteg() {
  int d = s_.gDroppNr;
  int takt = (d >= 1 && d <= 4) ? s_.gDroppTakt[d] : 0;
  droppSynlig = takt > 0;
  // Phases 0..3 each last 30 ms. Phase 4 waits for the next drop: 1800 ms at 100 ml/h, and 9000 ms
  // at 20 ml/h or less, a stopped drip included.
  static constexpr int kTopp[5] = {1680, 1840, 2160, 2800, 1600};
  int fas = s_.DroppFas < 0 || s_.DroppFas > 4 ? 0 : s_.DroppFas;
  droppTopp = kTopp[fas];
  s_.DroppFas = static_cast<int16_t>((fas + 1) % 5);
  if (fas < 4) return 30;
  // 20 drops a millilitre: the next drop starts 180000 / rate ms later.
  return takt <= 20 ? 9000 : CLng(180000.0 / takt);
}

void DroppDialog::Uppdatera() {
  int p = Pase();
  if (p == 0) return;
  auto u = static_cast<std::size_t>(p);
  // The once-a-second read-out writes plain digits (no sign blank), unlike the opening.
  if (s_.gVatskaKvar[u] != 0.0f) {
    infunderatText = std::to_string(CInt(s_.gVatskaVolym[u] - s_.gVatskaKvar[u])) + "ml";
    kvarText = std::to_string(CInt(s_.gVatskaKvar[u])) + "ml";
    return;
  }
  // An emptied bag stops its drip and shows its whole volume as run in; the instruction changes
  // only in bag state.
  if (!listlage) instruktion = s_.Text(57);
  infunderatText = std::to_string(CInt(s_.gVatskaVolym[u])) + "ml";
  kvarText = "0 ml";
  s_.gDroppTakt[s_.gDroppNr] = 0;
  taktText = "0 ml/h";
}

}  // namespace qv
