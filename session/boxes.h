#pragma once
// Modal message boxes go through this interface, so the session logic can be driven by tests
// that answer the boxes from a script instead of waiting for a click.
#include <QString>

#include "common/dialogs.h"

class QWidget;

namespace qv {

enum class Knappar { Ok, OkAvbryt, JaNej };
enum class Ikon { Ingen, Fraga, Information, Fel };
enum class Svar { Ok, Avbryt, Ja, Nej };

class Rutor {
 public:
  virtual ~Rutor() = default;
  // Shows a modal box and returns the button chosen; `standard` is the button that Enter
  // chooses.
  virtual Svar Visa(const QString& titel, const QString& text, Knappar knappar, Ikon ikon,
                    Svar standard) = 0;

  void Meddela(const QString& titel, const QString& text) {
    Visa(titel, text, Knappar::Ok, Ikon::Ingen, Svar::Ok);
  }
};

// The platform's message box, owned by `parent` (the main window once it exists).
class QtRutor : public Rutor {
 public:
  explicit QtRutor(QWidget* parent = nullptr) : parent_(parent) {}
  void SattForalder(QWidget* parent) { parent_ = parent; }
  Svar Visa(const QString& titel, const QString& text, Knappar knappar, Ikon ikon,
            Svar standard) override;

 private:
  QWidget* parent_;
};

// The questions of the Qt-free controllers asked through the same boxes (tests script both).
class RutorFragor : public Fragor {
 public:
  explicit RutorFragor(Rutor& r) : r_(r) {}
  void Notis(const std::string& title, const std::string& text) override {
    r_.Meddela(QString::fromStdString(title), QString::fromStdString(text));
  }
  bool Fraga(const std::string& title, const std::string& text, int) override {
    return r_.Visa(QString::fromStdString(title), QString::fromStdString(text), Knappar::JaNej, Ikon::Ingen,
                   Svar::Ja) == Svar::Ja;
  }

 private:
  Rutor& r_;
};

}  // namespace qv
