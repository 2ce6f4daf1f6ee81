#pragma once
// The engine's own random source. The model step reseeds it from the simulated clock every
// second, so two runs with the same actions draw the same numbers. Tests can script the
// next draws to force a branch.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace qv {

class Slump {
 public:
  // Uniform in [0, 1): a scripted value when one is queued, else the generator's next.
  double Rnd() {
    if (!skript_.empty()) {
      double v = skript_.front();
      skript_.pop_front();
      return v;
    }
    return std::generate_canonical<double, 32>(gen_);
  }
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Queues values that the next draws return in order, before the generator resumes.
  void Script(const std::vector<double>& values) { skript_.insert(skript_.end(), values.begin(), values.end()); }
  // How many scripted values are still waiting.
  std::size_t Queued() const { return skript_.size(); }

 private:
  std::mt19937 gen_{12345u};
  std::deque<double> skript_;
};

}  // namespace qv
