#pragma once
// The pharmacology of one model second on the 70 kg adult of the tables, with no circulation
// or breathing around it: enough to follow a drug's kinetics and effect channels on their own.
#include <gtest/gtest.h>

#include <string>

#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/tables.h"

namespace qv::testing {

struct FarmakologiSteg {
  Simulation s;
  FarmakologiSteg() { Nollstall(); }
  // A fresh adult with the shipped tables, at rest (stimulation 1).
  void Nollstall() {
    s = Simulation();
    std::string err;
    EXPECT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &err)) << err;
    s.gStorleksFaktor = 1.0f;
    s.gVikt = 70.0f;
    s.KirTrauma = 1.0f;
  }
  // A bolus given within one second, as the drug dialog's first portion.
  void Bolus(std::size_t n, float mg) {
    s.gLMCentral[n] += mg;
    s.gLMPlasmaKonc[n] = s.gLMCentral[n] / s.gLMV1[n];
  }
  void Sekund() {
    BeraknaIVKinetik(s);
    BeraknaGasKinetik(s);
    BeraknaLakemedelseffekter(s);
  }
};

}  // namespace qv::testing
