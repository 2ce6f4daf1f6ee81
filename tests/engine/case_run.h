#pragma once
// A patient ready for a session, and a plain clock loop that notes every scripted event.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "common/string_table.h"
#include "common/text.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"

namespace qv::testing {

inline const StringTable& Texter() {
  static const StringTable table = [] {
    StringTable t;
    std::string error;
    EXPECT_TRUE(t.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", &error)) << error;
    return t;
  }();
  return table;
}

// Case `nr` chosen and the session initialised, as the case choice leaves it (the drug and
// gas tables read as at start-up).
inline void ValjFall(Simulation& s, int nr) {
  s.texter = &Texter();
  std::string error;
  EXPECT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &error)) << error;
  s.gPatientNr = static_cast<int16_t>(nr);
  PatData(s, nr);
  InitSimulering(s, TomtInstallningslager{});
}

struct Handelse {
  int tid;  // second the event ran
  int kod;
  bool operator==(const Handelse&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Handelse& h) {
  return os << "{" << h.tid << ", " << h.kod << "}";
}

// Runs the clock timer's step second by second and notes
// each scripted event that comes due.
struct Korning {
  Simulation& s;
  std::vector<Handelse> handelser;

  void Sekund() {
    if (s.gHandelseTid == s.gSimTid + 1.0f) handelser.push_back({CLng(s.gHandelseTid), CInt(s.gHandelseKod)});
    KlockTimerSteg(s);
  }
  void Till(float t) {
    while (s.gSimTid < t) Sekund();
  }
  // Runs through the next scripted event, which draws `rnd` (queued just before its second).
  void NastaHandelse(const std::vector<double>& rnd = {}) {
    ASSERT_GT(s.gHandelseTid, s.gSimTid) << "no event pending";
    Till(s.gHandelseTid - 1.0f);
    s.slump.Script(rnd);
    Sekund();
  }
};

// The texts of the record lines 1..n (the clock part cut off).
inline std::vector<std::string> JournalTexter(const Simulation& s) {
  std::vector<std::string> out;
  for (int i = 1; i <= s.gJournalAntal; ++i) out.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)].substr(16)));
  return out;
}

}  // namespace qv::testing
