// The case texts give what the monitor shows as the patient arrives: each text's heart rate is
// the awake patient's in the first minutes, before any drug, and a temperature it names is the
// one the session starts at. (The model's rate rests lower and climbs with the stimulation an
// awake, anxious or hurting patient arrives with; a text that gave the ward's resting rate would
// differ from the monitor by 10 to 90 a minute.)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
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

TEST(CaseDescriptions, TheHeartRateAndTemperatureAreWhatTheMonitorShowsOnArrival) {
  const std::regex puls(R"([Hh]eart rate (?:irregular, )?(?:about )?(\d+)/min)");
  const std::regex temperatur(R"([Tt]emperature (\d+\.\d) )");
  for (int fall = 1; fall <= kAntalFall; ++fall) {
    const std::string text = CaseText(fall);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, puls)) << "case " << fall << " gives no heart rate";
    const double givet = std::stod(m[1]);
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
    if (std::regex_search(text, m, temperatur)) {
      EXPECT_NEAR(Median(startTemp), std::stod(m[1]), 0.05) << "case " << fall;
    }
  }
}

}  // namespace
}  // namespace qv::testing
