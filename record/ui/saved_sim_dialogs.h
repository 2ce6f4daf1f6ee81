#pragma once
// SparaForm (save the running simulation with a comment) and OpenForm (list, open or delete
// the saved simulations). Both work on the saved-simulation file in the per-user folder.
#include <QDialog>

#include <string>
#include <vector>

#include "record/savedsim.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class Fragor;
struct InstallningsLasare;

class SparaForm : public QDialog {
  Q_OBJECT
 public:
  // `sparfil`: the saved-simulation file; `dataDir`: where the case pictures are looked for;
  // `fonster` (may be null) tells the state and controls of the open windows.
  SparaForm(Simulation& s, std::string sparfil, std::string dataDir, const FonsterAvlasare* fonster,
            Fragor& fragor, QWidget* parent = nullptr);

  QLineEdit* Text1() const { return text1_; }
  QLabel* Image1() const { return image1_; }
  // OK: the record is appended; a failure is reported and nothing saved before is lost.
  void OK();
  void Avbryt();
  bool Sparad() const { return sparad_; }

 private:
  void Text1Andrad();
  std::string Datum() const;
  std::string Tid() const;

  Simulation& s_;
  std::string sparfil_;
  const FonsterAvlasare* fonster_;
  Fragor& fragor_;
  QLabel* label1_;
  QLineEdit* text1_;
  QLabel* image1_;
  QPushButton* command1_;
  QPushButton* command2_;
  bool sparad_ = false;
  int kommentarPlats_ = 25;  // characters of the comment the description keeps
};

class OpenForm : public QDialog {
  Q_OBJECT
 public:
  // `installningar` is read again when a record is opened (a new session's sound and unit
  // settings); `fonster` (may be null) brings the saved windows back.
  OpenForm(Simulation& s, std::string sparfil, const InstallningsLasare& installningar,
           FonsterAterstallare* fonster, Fragor& fragor, QWidget* parent = nullptr);

  QListWidget* List1() const { return list1_; }
  const std::vector<SparadPostInfo>& Poster() const { return poster_; }
  // OK: opens the selected record; with none selected, or a damaged one, says so and stays.
  void OK();
  // Delete: after a confirmation removes the selected record; the list is read again.
  void TaBort();
  void Avbryt();
  bool Oppnad() const { return oppnad_; }

 private:
  void LasLista();

  Simulation& s_;
  std::string sparfil_;
  const InstallningsLasare& installningar_;
  FonsterAterstallare* fonster_;
  Fragor& fragor_;
  QListWidget* list1_;
  QPushButton* command0_;
  QPushButton* command1_;
  QPushButton* command2_;
  std::vector<SparadPostInfo> poster_;
  bool oppnad_ = false;
};

// A description as the list shows it: characters that cannot be shown become '?'.
QString VisbarBeskrivning(const SparadPostInfo& info);

}  // namespace qv
