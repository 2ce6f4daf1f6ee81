#pragma once
// Intravenous boluses: the drug items of the bolus menu, and the bolus dialog without its
// window. The dialog spreads a dose evenly over an injection time of up to 30 s, one portion
// a real second into the drug's central compartment, and writes one record line at the end.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct Simulation;
class Fragor;

// One drug item of the bolus menu.
struct LMMenyPost {
  const char* meny;    // the item's name
  int grupp;           // index into kLMMenyGrupper
  int16_t lm;          // drug number
  int16_t hjalp;       // help topic of the dialog
  bool mlEnhet;        // the dialog's unit label reads "ml i.v." (volume-dosed drug)
  const char* titelTillagg;  // appended to the dialog's title ("" for none)
};

// The groups of the bolus menu with their caption texts, in menu order.
struct LMMenyGrupp {
  const char* meny;
  int text;
};
inline constexpr std::array<LMMenyGrupp, 7> kLMMenyGrupper = {{
    {"Anestesi", 520}, {"Analgesi", 525}, {"Muskelrelaxation", 530}, {"Antidoter", 538},
    {"Cirkulation", 542}, {"Diuretika", 548}, {"Övrigt", 551}}};
inline constexpr int kLMBolusMenyText = 519;  // the top menu "Drugs-&Bolus"

// The 29 drug items, in menu order. The special items of the last group (the dextran
// hapten and the buffer between Dridol and Zofran, then heparin, cardioplegia, protamine
// after a separator) are not bolus items.
inline constexpr std::array<LMMenyPost, 29> kLMMeny = {{
    {"Pentothal", 0, 1, 34, false, ""},
    {"Diprivan", 0, 2, 35, false, ""},
    {"Ketalar", 0, 3, 36, false, ""},
    {"Dormicum", 0, 21, 37, false, ""},
    {"Morfin", 1, 4, 38, false, ""},
    {"Leptanal", 1, 5, 39, false, ""},
    {"Rapifen", 1, 6, 40, false, ""},
    {"Sufenta", 1, 41, 88, false, ""},
    {"Ultiva", 1, 39, 41, false, ""},
    {"Pavulon", 2, 7, 42, false, ""},
    {"Tracrium", 2, 8, 43, false, ""},
    {"Nimbex", 2, 36, 44, false, ""},
    {"Norcuron", 2, 9, 45, false, ""},
    {"Mivacron", 2, 35, 46, false, ""},
    {"Esmeron", 2, 38, 47, false, ""},
    {"Celocurin", 2, 10, 48, false, ""},
    {"Narcanti", 3, 11, 49, false, ""},
    {"RobinulNeostigmin", 3, 12, 50, true, ""},
    {"Neostigmin", 3, 13, 51, false, ""},
    {"Atropin", 4, 14, 52, false, ""},
    {"Adrenalin", 4, 15, 53, false, ""},
    {"Brevibloc", 4, 42, 90, false, ""},
    {"Efedrin", 4, 16, 54, false, ""},
    {"Fenylefrin", 4, 17, 55, false, ""},
    {"Seloken", 4, 18, 56, false, ""},
    {"Mannitol", 5, 19, 57, true, " 150 mg/ml"},
    {"Furix", 5, 20, 58, false, ""},
    {"Dridol", 6, 22, 59, false, ""},
    {"Zofran", 6, 37, 60, false, ""},
}};

// Whether the dialog of a drug opens on micrograms, the unit the drug is given in: fentanyl
// (a dose of 100 µg, not 0.1 mg). Every other drug opens on milligrams (or millilitres).
constexpr bool OppnasIMikrogram(int16_t lm) { return lm == 5; }

// The caption of a drug item: the drug's current name without its trailing blanks.
std::string LMMenyText(const Simulation& s, int16_t lm);
// The item of a drug number, or null when the drug has no bolus item.
const LMMenyPost* LMMenyPostFor(int16_t lm);

// The largest single bolus the dialog accepts, in the drug table's amount unit (mg, or ml
// for the volume-dosed drugs): far above any clinical dose, well below what would break
// the model's arithmetic.
constexpr double kLMStorstaDos = 10000.0;

// The bolus dialog. Its state lives here, its window only shows it; the window's two
// timers follow Timer1Pa / Timer2Pa and call Timer1Tick / Timer2Tick.
class LMInput {
 public:
  // `f` shows the dialog's message boxes (OK, the program's title).
  explicit LMInput(Simulation& s, Fragor* f = nullptr);

  // Load: captions, empty dose box. Done by the constructor; again after a rename of drugs.
  void Load();
  // A drug item was clicked: the title, unit label and help topic for that drug, gLMNr, and
  // the showing of the dialog. The caller then shows the dialog modally until Synlig() is
  // false, and calls Stangd() after it closed.
  void Oppna(const LMMenyPost& post);
  void Stangd();

  // The trainee's edits. A comma typed becomes a point. The time box is checked on every
  // change of its text.
  void SattDosText(const std::string& text);
  void SattTidText(const std::string& text);
  void ValjMg();   // Option1
  void ValjUg();   // Option2

  // OK, or Enter while no injection runs.
  void StartaInjektion();
  void Enter();
  // Cancel: records what has been given so far.
  void Avbryt();
  // The per-second timer (portion) and the end timer (record line, reset).
  void Timer2Tick();
  void Timer1Tick();
  // One second's portion of the running injection into the central compartment of lm.
  void LakemedelsDosering(int16_t lm);

  // ---- what the window shows ----
  bool Synlig() const { return synlig_; }
  bool Injicerar() const { return timer1Pa_; }
  const std::string& Titel() const { return titel_; }
  const std::string& DosText() const { return dosText_; }
  const std::string& TidText() const { return tidText_; }
  const std::string& EnhetText() const { return enhetText_; }
  bool Ug() const { return ug_; }
  bool OptionerPa() const { return optionerPa_; }
  // A drug dosed by volume (its unit label reads "ml i.v."): its first option is the
  // millilitre, and it has no microgram.
  bool VolymDos() const { return post_ && post_->mlEnhet; }
  const char* ForstaEnhet() const { return VolymDos() ? "ml" : "mg"; }
  bool OKPa() const { return okPa_; }
  // While an injection runs its dose and time are fixed: both boxes are read-only.
  bool RutorLasta() const { return timer1Pa_; }
  bool Timer1Pa() const { return timer1Pa_; }
  bool Timer2Pa() const { return timer2Pa_; }
  int Timer1Intervall() const { return timer1Intervall_; }
  int16_t HjalpKontext() const { return hjalp_; }
  // The syringe drawing, twips: height of the emptied part, upper end of the plunger rod,
  // height of the thumb rest.
  int Shape2Hojd() const { return shape2Hojd_; }
  int Line1Y1() const { return line1Y1_; }
  int Line2Y() const { return line2Y_; }

 private:
  void Aterstall();
  std::string Rad(double dos, const std::string& enhet) const;
  void Meddelanderuta(const std::string& text);

  Simulation& s_;
  Fragor* f_;
  bool synlig_ = false;
  std::string titel_;
  std::string dosText_;
  std::string tidText_ = "5";
  std::string enhetText_;
  bool ug_ = false;
  bool optionerPa_ = true;
  bool okPa_ = true;
  bool timer1Pa_ = false;
  bool timer2Pa_ = false;
  int timer1Intervall_ = 5000;
  int16_t hjalp_ = 0;
  const LMMenyPost* post_ = nullptr;
  // The dose (in the box's unit) and the unit label as the injection started.
  double dos_ = 0.0;
  std::string dosEnhet_;
  int shape2Hojd_ = 525;
  int line1Y1_ = 375;
  int line2Y_ = 360;
};

}  // namespace qv
