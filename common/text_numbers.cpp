#include "common/text_numbers.h"

#include <algorithm>

namespace qv {

const std::vector<int>& ProgramTextNumbers() {
  static const std::vector<int> numbers = [] {
    std::vector<int> n = {
    // Written by the build from data/strings.tsv.
#include "text_numbers.inc"
    };
    std::sort(n.begin(), n.end());
    return n;
  }();
  return numbers;
}

}  // namespace qv
