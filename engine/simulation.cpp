#include "engine/simulation.h"

#include "common/string_table.h"

namespace qv {

const std::string& Simulation::Text(int n) const {
  static const std::string kEmpty;
  return texter ? texter->text(n) : kEmpty;
}

void VisaMeddelande(Simulation& s, const std::string& title, const std::string& text,
                    const std::string& picture) {
  s.ut.messages.push_back({title, text, picture});
}

void SpelaLjud(Simulation& s, const std::string& file) { s.ut.sounds.push_back(file); }

}  // namespace qv
