#pragma once
// Intro3: the choice of the simulated patient. A row runs its case's data at once and shows
// the case's picture, body data and description; Continue starts the session from the chosen
// case, or, from the first row, opens a saved simulation. The window reports back through its
// callbacks and never shows the next window itself.
#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace qv {

struct Simulation;
class Rutor;
class Installningar;

class Intro3 : public QDialog {
  Q_OBJECT
 public:
  Intro3(Simulation& s, QString dataDir, Rutor& rutor, const Installningar& inst, QWidget* parent = nullptr);

  std::function<void()> fallStartat;    // a case 1..20 is initialised: premedication next
  std::function<void()> oppnaSparad;    // the saved-simulation row: the open dialog next
  std::function<void()> avsluta;        // Cancel confirmed: the program ends at once

  // A click on a row (also moving through the list by the keys).
  void ValjRad(int rad);
  // Continue (button, double click, Enter anywhere in the window).
  void ValjPatient();
  // Cancel: asks whether the session really ends.
  void Avbryt();
  int ValdRad() const { return vald_; }

  QListWidget* Lista() const { return lista_; }
  QTextBrowser* Beskrivning() const { return text_; }
  QLabel* Bild() const { return bild_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override {}  // Escape does not leave the choice

 private:
  Simulation& s_;
  QString dir_;
  Rutor& rutor_;
  const Installningar& inst_;
  int vald_ = -1;
  QListWidget* lista_;
  QTextBrowser* text_;
  QLabel* bild_;
};

}  // namespace qv
