#pragma once
// The physiology teaching window: six live diagrams (circulation, heart, ventilation,
// metabolism, nervous system, renal function), the normal values of this case and the oxygen
// dissociation curves, on eight tabs. The window tells the refresh which live tab is on show
// through the six tab flags of the session state.
#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QFrame;

namespace qv {

struct Simulation;
class FargLampa;
class NervDiagramVy;
class O2DissVy;

class Fysiologi : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load: captions, tab 1 on show, the open and tab 1 flags set.
  explicit Fysiologi(Simulation& s, QWidget* parent = nullptr);
  ~Fysiologi() override;  // unload: the open flag and the six tab flags back to 0

  // Tab 1..8 chosen (by the trainee or from code, as a saved simulation's restore does).
  void ValjFlik(int flik);
  int Flik() const;  // 1..8

  // The six once-a-second read-outs.
  void FysCirkulationUtmatning();
  void FysHjartaUtmatning();
  void FysVentilationUtmatning();
  void FysMetabolismUtmatning();
  void FysNervsystemUtmatning();
  void FysNjurarUtmatning();

  // The resistance unit options (Option3D1 mmHg*min/l, Option3D2 dyne*s/cm^5).
  void ValjEnhet(bool mmHgMinL);
  // The O2 chart's buttons: curve 1..4, and Erase.
  void RitaKurva(int kurva);
  void Radera();
  void RitaO2dissRutnat();

  // The text a box shows (by its control name), for the read-outs' tests.
  QString Text(const QString& namn) const;
  O2DissVy& O2Diss() const { return *o2diss_; }
  NervDiagramVy& NervDiagram() const { return *nervDiagram_; }
  std::array<FargLampa*, 4> Lampor() const { return lampor_; }

  // A click on the resistance-unit panel: show the special values window.
  std::function<void()> visaSpecial;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* ByggCirkulation();
  QWidget* ByggHjarta();
  QWidget* ByggVentilation();
  QWidget* ByggMetabolism();
  QWidget* ByggNervsystem();
  QWidget* ByggNjurar();
  QWidget* ByggNormal();
  QWidget* ByggO2diss();
  void SattText(const char* namn, const std::string& text);
  QLabel* Box(const QString& namn, const QString& start = {}, int bredd = 90);
  QString T(int n) const;

  Simulation& s_;
  QTabBar* flikar_ = nullptr;
  QStackedWidget* ramar_ = nullptr;
  std::map<QString, QLabel*> boxar_;
  QRadioButton *option3D1_ = nullptr, *option3D2_ = nullptr;
  QFrame* panel3D1_ = nullptr;
  std::array<QLabel*, 4> faktorEtiketter_{};  // Label6, Label5, Label13, Label11
  QLabel *label9_ = nullptr, *label10_ = nullptr;
  std::array<FargLampa*, 4> lampor_{};
  NervDiagramVy* nervDiagram_ = nullptr;
  O2DissVy* o2diss_ = nullptr;
};

}  // namespace qv
