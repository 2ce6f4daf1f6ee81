/*
 * Each drawing call that the TraceCanvas base passes down to its protected hooks is appended to
 * poster as one Post, in call order, so a test can draw a beat and then look at what reached the
 * canvas. Av and Linjer return filtered copies of that list. Glom empties the list but leaves
 * batcher and sistaVaraktighet, which only BatchKlar changes.
 */
#pragma once
// A trace canvas that keeps a list of what was drawn, for tests and benchmarks.
#include <string>
#include <vector>

#include "common/trace_canvas.h"

namespace qv {

class RecordingCanvas : public TraceCanvas {
 public:
  enum class Slag { Linje, Bage, Cirkel, Rektangel, Text, Rensa };
  struct Post {
    Slag slag;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; rectangle corners; centre in x1, y1
    double r = 0, a0 = 0, a1 = 0;            // arcs and circles
    Rgb farg;
    bool fylld = false;
    std::string text;
  };

  explicit RecordingCanvas(Skala skala = {}, Rgb bakgrund = farg::Svart) : TraceCanvas(skala, bakgrund) {}

  std::vector<Post> poster;
  // batcher counts the BatchKlar calls; sistaVaraktighet holds the duration passed to the latest
  // one, 0 before the first.
  int batcher = 0;
  int sistaVaraktighet = 0;

  // Only the posts of one kind (and, when given, one colour).
  std::vector<Post> Av(Slag slag) const {
    std::vector<Post> ut;
    for (const Post& p : poster) if (p.slag == slag) ut.push_back(p);
    return ut;
  }
  std::vector<Post> Linjer(Rgb c) const {
    std::vector<Post> ut;
    for (const Post& p : poster) if (p.slag == Slag::Linje && p.farg == c) ut.push_back(p);
    return ut;
  }
  void Glom() { poster.clear(); }

 protected:
  void RitaLinje(double x1, double y1, double x2, double y2, Rgb c) override {
    poster.push_back({Slag::Linje, x1, y1, x2, y2, 0, 0, 0, c, false, {}});
  }
  void RitaBage(double cx, double cy, double r, double a0, double a1, Rgb c) override {
    // Arcs and circles store the centre in both point pairs, and the angles are kept exactly as
    // given.
    poster.push_back({Slag::Bage, cx, cy, cx, cy, r, a0, a1, c, false, {}});
  }
  void RitaCirkel(double cx, double cy, double r, Rgb c, bool fylld) override {
    poster.push_back({Slag::Cirkel, cx, cy, cx, cy, r, 0, 0, c, fylld, {}});
  }
  void RitaRektangel(double x1, double y1, double x2, double y2, Rgb c) override {
    // A rectangle is always recorded as filled.
    poster.push_back({Slag::Rektangel, x1, y1, x2, y2, 0, 0, 0, c, true, {}});
  }
  void RitaText(double x, double y, const std::string& text, Rgb c) override {
    poster.push_back({Slag::Text, x, y, x, y, 0, 0, 0, c, false, text});
  }
  // A clear records the canvas's background colour, so a test can tell which colour the picture
  // was erased with.
  void RitaRensa() override { poster.push_back({Slag::Rensa, 0, 0, 0, 0, 0, 0, 0, Bakgrund(), false, {}}); }
  void BatchKlar(int varaktighetMs) override {
    ++batcher;
    sistaVaraktighet = varaktighetMs;
  }
};

}  // namespace qv
