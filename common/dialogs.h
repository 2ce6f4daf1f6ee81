#pragma once
// What Qt-free controllers ask of the trainee: a notice with OK, or a Yes/No question that
// may offer help at a context number. The window layer implements it with message boxes;
// tests answer with a script.
#include <string>

namespace qv {

class Fragor {
 public:
  virtual ~Fragor() = default;
  virtual void Notis(const std::string& title, const std::string& text) = 0;
  // True for Yes. helpContext 0: no Help button.
  virtual bool Fraga(const std::string& title, const std::string& text, int helpContext) = 0;
};

}  // namespace qv
