// The case texts give what the monitor shows as the patient arrives: each text's heart rate is
// the awake patient's in the first minutes, before any drug, and a temperature it names is the
// one the session starts at. (The model's rate rests lower and climbs with the stimulation an
// awake, anxious or hurting patient arrives with; a text that gave the ward's resting rate would
// differ from the monitor by 10 to 90 a minute.)
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "course.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

std::string CaseText(int fall) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/PATIENT" + std::to_string(fall) + ".rtf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first number the text gives right after `efter` (past "irregular, " and "about "), if
// it gives one there.
std::optional<double> Tal(const std::string& text, const std::string& efter) {
  for (std::size_t at = text.find(efter); at != std::string::npos; at = text.find(efter, at)) {
    at += efter.size();
    for (const std::string hoppa : {"irregular, ", "about "})
      if (text.compare(at, hoppa.size(), hoppa) == 0) at += hoppa.size();
    std::size_t slut = at;
    while (slut < text.size() && (std::isdigit(static_cast<unsigned char>(text[slut])) || text[slut] == '.')) ++slut;
    if (slut > at) return std::stod(text.substr(at, slut - at));
  }
  return {};
}

TEST(CaseDescriptions, TheHeartRateAndTemperatureAreWhatTheMonitorShowsOnArrival) {
  for (int fall = 1; fall <= kAntalFall; ++fall) {
    const std::string text = CaseText(fall);
    std::optional<double> puls = Tal(text, "eart rate ");
    if (!puls) {
      ADD_FAILURE() << "case " << fall << " gives no heart rate";
      continue;
    }
    const double givet = *puls;
    std::vector<double> visat, startTemp;
    for (uint32_t bas : kFemBaser) {
      Kurs k(fall, bas);
      k.Serie("T", [](const Simulation& x) { return x.gTemperatur; });
      k.Minuter(3);
      const std::vector<float>& hr = k.r.serier["HR"];
      visat.push_back(Median(std::vector<double>(hr.begin() + 10, hr.end())));
      startTemp.push_back(k.r.serier["T"][1]);
    }
    EXPECT_NEAR(Median(visat), givet, 0.1 * givet) << "case " << fall << ": the text says " << givet << "/min";
    if (const std::optional<double> temperatur = Tal(text, "emperature ")) {
      EXPECT_NEAR(Median(startTemp), *temperatur, 0.05) << "case " << fall;
    }
  }
}

}  // namespace
}  // namespace qv::testing
