#pragma once
// The pharmacology teaching window: what every drug and agent does now (tab 1), the
// three-compartment kinetics of one chosen drug as grey boxes and bars (tab 2), and one agent's
// way through lung, blood and tissues beside a sketch of the breathing system (tab 3).
#include <QWidget>

#include <array>
#include <map>

#include "views/logic/teaching_farmakologi.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace qv {

struct Simulation;

// The kinetics diagram of tab 2: injection, the central box, the two peripheral boxes, the
// effect site and elimination, each box with its bar.
class KinetikVy : public QWidget {
 public:
  explicit KinetikVy(const Simulation& s, QWidget* parent = nullptr);
  void Satt(const FarmKinetik& k);
  const FarmKinetik& Kinetik() const { return k_; }
  // The effect's value box, which sits beside the effect site's bar.
  void SattEffektEtikett(QLabel* l);
  QSize sizeHint() const override { return {620, 330}; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  const Simulation& s_;
  QLabel* effektEtikett_ = nullptr;
  FarmKinetik k_;
  bool satt_ = false;
};

// The sketch of tab 3: the breathing system, the lung, the heart, the three tissue groups and
// the brain, each filled with the grey of the chosen agent's level.
class SkissVy : public QWidget {
 public:
  explicit SkissVy(const Simulation& s, QWidget* parent = nullptr);
  void SattDelar(const SkissDelar& d);
  void SattNivaer(const FarmGasKinetik& g);
  const SkissDelar& Delar() const { return delar_; }
  QSize sizeHint() const override { return {520, 300}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const Simulation& s_;
  SkissDelar delar_;
  FarmGasKinetik g_;
  bool nivaer_ = false;
};

class Farmakologi : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load: the open flag, captions, the agent list and the drug names.
  explicit Farmakologi(Simulation& s, QWidget* parent = nullptr);
  ~Farmakologi() override;  // unload: the flag back to 0

  // The tab strip's handling, also called by the anaesthetic machine when its breathing system
  // changes: brings the chosen tab forward and, on tab 3, sets the sketch by the machine's tab.
  void TabStrip1_Click();
  void ValjFlik(int flik);  // 1..3, as a click on the tab strip
  int Flik() const;

  // The drug lists of tab 2 (entry index from 0, -1 none) and the agent list of tab 3.
  void Combo1_Click(int index);
  void Combo2_Click(int index);
  void ValjGas(int index);
  int ValtLM() const { return valtLM_; }

  // The once-a-second refresh of the tab on show.
  void FarmakologiUtmatning();

  QString Text(const QString& namn) const;
  QLabel* Etikett(const QString& namn) const;
  QComboBox& Combo1() const { return *combo1_; }
  QComboBox& Combo2() const { return *combo2_; }
  QComboBox& Anestesigas() const { return *anestesigas_; }
  KinetikVy& Kinetik() const { return *kinetik_; }
  SkissVy& Skiss() const { return *skiss_; }
  // The machine tab the sketch was last set by (0 before tab 3 was first chosen).
  int SkissFlik() const { return skissFlik_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* ByggEffekter();
  QWidget* ByggKinetik();
  QWidget* ByggGas();
  QLabel* Box(const QString& namn, const QString& start = {}, int bredd = 70);
  void SattText(const QString& namn, const std::string& text);
  QString T(int n) const;

  Simulation& s_;
  QTabBar* flikar_ = nullptr;
  QStackedWidget* ramar_ = nullptr;
  std::map<QString, QLabel*> etiketter_;
  QComboBox *combo1_ = nullptr, *combo2_ = nullptr, *anestesigas_ = nullptr;
  std::vector<int> combo2LM_;  // the drug of each entry of the visible list
  KinetikVy* kinetik_ = nullptr;
  SkissVy* skiss_ = nullptr;
  int valtLM_ = 0;
  int skissFlik_ = 0;
};

}  // namespace qv
