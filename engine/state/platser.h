#pragma once
// The sizes of the state's per-drug, per-agent and per-bag arrays. Each is indexed by its
// number from 1 (drugs 1..50, agents 1..10, fluid bags 1..50 in the order hung); element 0 is
// unused.
#include <cstddef>

namespace qv {

inline constexpr std::size_t kLMPlatser = 51;
inline constexpr std::size_t kGasPlatser = 11;
// The bags a session can hang; the drip window refuses one more, and the saved simulation
// holds as many.
inline constexpr int kMaxVatskePasar = 50;
inline constexpr std::size_t kVatskePlatser = kMaxVatskePasar + 1;

}  // namespace qv
