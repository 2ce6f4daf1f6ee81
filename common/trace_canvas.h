#pragma once
// A drawing surface with its own user scale and a pen, the way the monitor's trace pictures
// work: what is drawn stays until it is erased or cleared, the y axis points up, and every
// line, arc and filled rectangle moves the pen (the picture's current point). The curve
// procedures draw only through this interface; the screen implements it on an image and
// tests implement it with a recorder.
#include <cstdint>
#include <string>

namespace qv {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// The colours of the monitor (the classic 16-colour palette where a number is named).
namespace farg {
inline constexpr Rgb Svart{0, 0, 0};
inline constexpr Rgb Gron{0, 255, 0};        // ECG (palette 10)
inline constexpr Rgb Vit{255, 255, 255};     // pulse oximeter (palette 15)
inline constexpr Rgb Rod{255, 0, 0};         // arterial pressure, inspiration (palette 12)
inline constexpr Rgb Gul{255, 255, 0};       // pulmonary artery, sync marker, pause (palette 14)
inline constexpr Rgb LjusBla{128, 128, 255}; // central venous pressure
inline constexpr Rgb Bla{0, 0, 255};         // expiration
inline constexpr Rgb Gra{128, 128, 128};     // breathing picture background
}  // namespace farg

// The user scale: x runs from `vanster` at the left edge to `hoger` at the right edge, y
// from `botten` at the bottom edge up to `topp` at the top edge.
struct Skala {
  double vanster = 0, hoger = 600, botten = 0, topp = 400;
  double Bredd() const { return hoger - vanster; }
  double Hojd() const { return topp - botten; }
};

class TraceCanvas {
 public:
  TraceCanvas(Skala skala, Rgb bakgrund) : skala_(skala), bakgrund_(bakgrund) {}
  virtual ~TraceCanvas() = default;
  TraceCanvas(const TraceCanvas&) = delete;
  TraceCanvas& operator=(const TraceCanvas&) = delete;

  const Skala& skala() const { return skala_; }
  Rgb Bakgrund() const { return bakgrund_; }

  // The pen (current point).
  double X() const { return x_; }
  double Y() const { return y_; }
  void Flytta(double x, double y);  // puts the pen down here; starts a new run of the sweep
  // Moves the pen without starting a new run (the sweep continues from here).
  void Placera(double x, double y) { x_ = x; y_ = y; }
  void SattY(double y) { y_ = y; }
  // The sweep passed the right edge: the pen's x goes back to the left edge.
  void Omslag();

  // A line from the pen to (x, y); the pen ends there.
  void LinjeTill(double x, double y, Rgb c);
  // A line between two named points; the pen ends at the second.
  void Linje(double x1, double y1, double x2, double y2, Rgb c);
  // A line from the pen by (dx, dy).
  void Streck(double dx, double dy, Rgb c) { LinjeTill(x_ + dx, y_ + dy, c); }
  // The arc of a circle round (cx, cy), radius r in horizontal units, from angle a0 to a1
  // (radians, counter-clockwise from the positive x direction); the pen ends at the centre.
  void Bage(double cx, double cy, double r, double a0, double a1, Rgb c);
  // A whole circle, drawn filled when `fylld`; the pen ends at the centre.
  void Cirkel(double cx, double cy, double r, Rgb c, bool fylld = false);
  // A filled rectangle between two corners; the pen ends at the second corner.
  void FylldRektangel(double x1, double y1, double x2, double y2, Rgb c);
  // Text with its top-left corner at (x, y); the pen does not move.
  void Text(double x, double y, const std::string& text, Rgb c);
  // Clears the picture to its background; the pen goes to (0, 0).
  void Rensa();

  // A batch is one beat or one breathing phase drawn at once. The screen shows a batch by
  // sweeping it in over `varaktighetMs`; the span starts at the pen of Borja and reaches as
  // far as the furthest pen of any run begun in the batch.
  void Borja();
  void Avsluta(int varaktighetMs);
  double SvepStart() const { return svepStart_; }
  double SvepLangd() const { return svepLangd_; }
  bool RensadIBatch() const { return rensad_; }

 protected:
  virtual void RitaLinje(double x1, double y1, double x2, double y2, Rgb c) = 0;
  virtual void RitaBage(double cx, double cy, double r, double a0, double a1, Rgb c) = 0;
  virtual void RitaCirkel(double cx, double cy, double r, Rgb c, bool fylld) = 0;
  virtual void RitaRektangel(double x1, double y1, double x2, double y2, Rgb c) = 0;
  virtual void RitaText(double x, double y, const std::string& text, Rgb c) = 0;
  virtual void RitaRensa() = 0;
  virtual void BatchBorjar() {}
  virtual void BatchKlar(int /*varaktighetMs*/) {}

 private:
  void Nadd();

  Skala skala_;
  Rgb bakgrund_;
  double x_ = 0, y_ = 0;
  // Sweep tracking: laps of the current run and the furthest reach of any run.
  int varv_ = 0;
  double svepStart_ = 0, svepLangd_ = 0;
  bool iBatch_ = false, rensad_ = false;
};

}  // namespace qv
