#pragma once
// State private to one area that must live as long as the run (kept in the Simulation).
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct SessionLokal {
};

}  // namespace qv
