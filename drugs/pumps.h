#pragma once
// The four syringe pumps: the pump drug table and the logic of one pump window (drug
// choice, rate buttons, start, stop, record lines), without the window itself.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct Simulation;

struct PumpLakemedel {
  int16_t lm;             // drug number
  const char* koncText;   // concentration as shown
  float konc;             // mg/ml
  const char* enhet;      // dose unit
  int hjalp;              // help context
};

constexpr int kAntalPumpLM = 16;
extern const std::array<PumpLakemedel, kAntalPumpLM> kPumpLakemedel;

// Title of pump n ("Infusor No.1" ...) and the text between title and drug in its lines.
std::string PumpTitel(const Simulation& s, int n);
// Dose shown for a rate, concentration, unit and weight; `ok` false for an unknown unit.
float PumpDos(float takt, float konc, const std::string& enhet, float vikt, bool* ok);

class PumpFonster {
 public:
  PumpFonster(Simulation& s, int n) : s_(s), n_(n) {}

  void Oppna();                  // load
  bool KanStangas() const;       // a running pump refuses to close
  void Stang();                  // unload
  void ValjLakemedel(int rad);   // Combo1 click (-1: no row)
  void Spin(double steg);        // + up, - down; clamps 0..999.9
  void Start();                  // Start goes down
  void Stopp();                  // Stop goes down
  void Blinka();                 // lamp blink while running
  // After a saved simulation has put back the rate and the infused volume: the labels show
  // them, not the 0.0 of the drug choice that came before.
  void VisaAterstallt();

  int Nummer() const { return n_; }
  std::string RadText(int rad) const;

  // What the window shows.
  std::string caption, menyText;
  std::string taktText, dosText, volymText;  // rate ml/h, the dose it gives, volume infused ml
  bool startAktiv = false, comboAktiv = true, spinAktiv = true, timerPa = false, startNere = false;
  uint32_t lampa = 0x0000FF;     // &HBBGGRR: red stopped, green / dark green running
  int valdRad = -1;
  int hjalpKontext = 5;

 private:
  void SattLabel1();
  void SkrivPumpJournal();
  Simulation& s_;
  int n_;
};

}  // namespace qv
