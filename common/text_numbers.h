#pragma once
// The numbers of every text of the program's own string table, as it was built: the texts the
// program asks for, by a number in its code or computed from one (case names, fluid names).
#include <vector>

namespace qv {

// In ascending order.
const std::vector<int>& ProgramTextNumbers();

}  // namespace qv
