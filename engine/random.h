#pragma once
// The engine's own random source. The model step reseeds it every second from a base and the
// simulated clock, so two runs with the same base and the same actions draw the same numbers.
// Tests can script the next draws to force a branch.
#include <chrono>
#include <cstdint>
#include <deque>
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
    return static_cast<double>(Nasta() >> 11) * 0x1.0p-53;  // the top 53 bits fill a double
  }
  // Seeding happens every model second, so it has to cost no more than a draw: the state is
  // one 64-bit word, spread by the output mix so that neighbouring seeds give unrelated runs.
  void Seed(uint64_t seed) { tillstand_ = Blanda(seed); }
  // The seed of one model second: the base is mixed before the clock is folded in, so that
  // two bases that differ only in their low bits do not replay each other's seconds a few
  // seconds apart. A given base still gives the same seed for the same second.
  static uint64_t SekundFro(uint32_t bas, long sekund) { return Blanda(bas) ^ static_cast<uint64_t>(sekund); }
  // Queues values that the next draws return in order, before the generator resumes.
  void Script(const std::vector<double>& values) { skript_.insert(skript_.end(), values.begin(), values.end()); }
  // How many scripted values are still waiting.
  std::size_t Queued() const { return skript_.size(); }

 private:
  // splitmix64: a Weyl sequence through a strong 64-bit mix; it passes the usual statistical
  // batteries and needs no warm-up after a seed.
  static uint64_t Blanda(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t Nasta() { return Blanda(tillstand_ += 0x9E3779B97F4A7C15ull); }

  uint64_t tillstand_ = Blanda(12345u);
  std::deque<double> skript_;
};

// A base for the per-second reseed taken from the wall clock, so that every session the
// trainee starts (or every saved simulation opened) gets its own random events.
inline uint32_t SlumpBasFranKlockan() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  const auto u = static_cast<uint64_t>(ns);
  return static_cast<uint32_t>(u ^ (u >> 32));
}

}  // namespace qv
