#pragma once
// A trainee who answers questions from a script and remembers every box shown.
#include <deque>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/string_table.h"

namespace qv::test {

class SkriptadeFragor : public Fragor {
 public:
  struct Ruta {
    std::string title, text;
    bool fraga;
    int hjalp;
  };
  std::deque<bool> svar;  // answers to the next questions; Yes when empty
  std::vector<Ruta> visade;

  void Notis(const std::string& title, const std::string& text) override { visade.push_back({title, text, false, 0}); }
  bool Fraga(const std::string& title, const std::string& text, int helpContext) override {
    visade.push_back({title, text, true, helpContext});
    if (svar.empty()) return true;
    bool a = svar.front();
    svar.pop_front();
    return a;
  }
  std::string Senaste() const { return visade.empty() ? std::string() : visade.back().text; }
};

// The shipped string table, loaded once for all tests.
inline const StringTable& Texter() {
  static const StringTable t = [] {
    StringTable x;
    std::string err;
    x.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", &err);
    return x;
  }();
  return t;
}

}  // namespace qv::test
