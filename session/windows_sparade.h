#pragma once
// The windows' side of a saved simulation: what a save reads of each open window (its state,
// place and controls), and how opening one brings each saved window back. Installing gives the
// session flow its Save and Open dialogs.
#include <QPoint>

#include <memory>
#include <utility>
#include <vector>

#include "record/savedsim.h"

namespace qv {

class Program;

void InstalleraSparade(Program& p);

class ProgrammetsFonsterAvlasare : public FonsterAvlasare {
 public:
  explicit ProgrammetsFonsterAvlasare(Program& p) : p_(p) {}
  void Avlas(Fonster f, FonsterPost& post) const override;

 private:
  Program& p_;
};

class ProgrammetsFonsterAterstallare : public FonsterAterstallare {
 public:
  explicit ProgrammetsFonsterAterstallare(Program& p) : p_(p) {}
  void Oppna(Fonster f, int16_t tillstand, int16_t vanster, int16_t topp) override;
  void SattKontroller(Fonster f, const FonsterPost& post) override;
  void Visa(Fonster f) override;
  // Once every window is back: the saved places where they all fit this theatre, else the
  // session start's tiling (see session/window_layout.h).
  void LaggUt();

 private:
  Program& p_;
  std::vector<std::pair<Fonster, QPoint>> sparadePlatser_;  // the windows restored normal, in px
};

}  // namespace qv
