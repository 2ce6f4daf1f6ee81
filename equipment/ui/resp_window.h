#pragma once
// RESP: the anaesthetic machine's window over its controller. It shows the machine's state and
// hands every change of a control to the controller; closing it only hides it.
#include <QTimer>
#include <QRegion>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "equipment/anaesthetic_machine.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabBar;

namespace qv {

struct Simulation;
class EngineHost;
class Fragor;

// The airway-pressure dial, 0 to 80 cmH2O.
class TryckMatare : public QWidget {
 public:
  explicit TryckMatare(QWidget* parent = nullptr);
  void SattVarde(float cmH2O);
  // A lower dial for the machine's compact rows.
  void SattKompakt(bool kompakt);
  QSize sizeHint() const override { return {132, hojd_}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  float varde_ = 0.0f;
  int hojd_ = 116;
};

class RESPWindow : public QWidget, private ApparatKopplingar {
 public:
  // Loads the machine (its controller's Load). `host` is the engine whose breathing timer the
  // bag stops and restarts and whose breathing phases move the dial; may be null.
  RESPWindow(Simulation& s, EngineHost* host = nullptr, QWidget* parent = nullptr,
             std::function<void(int)> help = {});
  ~RESPWindow() override;

  Anestesiapparat& Kontroll() { return ctl_; }
  // Shows the machine's state (also after the refresher wrote the read-outs).
  void Visa();
  // The end of the session: the machine's unload runs once.
  void Avsluta();
  // Tighter rows for a screen too low for the monitor and the machine one over the other:
  // every control and read-out stays, the empty space between them goes. Off by default.
  void SattKompakt(bool kompakt);
  bool Kompakt() const { return kompakt_; }
  // The height the window takes on the ICU ventilator's tab, its tallest, whichever tab it
  // shows (in the compact rows that tab adds width, not height).
  int HogstaHojd() const;
  // The controls the trainee works the machine by and that a window opened beside it should
  // leave in view, in this window's coordinates: the breathing-system tabs, Spontaneous /
  // Controlled, the gas choice, the pressure gauge, the rate and volume sliders, the vaporiser
  // with its agent, and the flowmeters (or the mixture slider in their place).
  QRegion Reglagen() const;
  // The pharmacology view's sketch follows the tab; set by whoever owns that view.
  std::function<void()> farmakologiFlik;
  // While the bag is squeezed its volume goes to the face view's status line (Ansikte::SattStatus).
  std::function<void(const QString&)> ansiktsStatus;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void FarmakologiFlik() override;
  void Andningstimer(bool pa) override;
  void AndningsfasKord() override;
  // After each call into the controller: show the state, let the window timers follow it.
  void Efter();
  QSlider* Slider(RESPSlider r, Qt::Orientation o, int min, int max, int small, int large, const QString& tip);
  QWidget* ByggVentilator();
  QWidget* ByggFarskgas();
  QWidget* ByggNedre();
  void VisaBild(QLabel* l, const std::string& namn);
  // The window's fixed size from its layout, for the lower panels and the compact rows.
  void Passa();
  // The ICU ventilator's panels (PEEP, CMV / PCV and I:E, the read-outs), on its tab only.
  void VisaVentilatorn();

  Simulation& s_;
  EngineHost* host_;
  std::function<void(int)> help_;
  std::unique_ptr<Fragor> fragor_;
  Anestesiapparat ctl_;
  bool avslutad_ = false;
  int16_t visadHojd_ = 0;  // the window height (twips) the layout was last fitted to
  bool kompakt_ = false;
  // The vertical margins and spacing each layout had before it was made compact.
  struct Luft {
    QLayout* layout;
    QMargins marginaler;
    int mellanrum;
  };
  std::vector<Luft> mellanrum_;

  QTabBar* flikar_ = nullptr;
  QPushButton *spontan_ = nullptr, *kontrollerad_ = nullptr, *manuell_ = nullptr;
  QLabel *image1_ = nullptr, *image2_ = nullptr, *image3_ = nullptr, *ssPanel7_ = nullptr;
  QRadioButton *luft_ = nullptr, *o2Luft_ = nullptr, *o2N2O_ = nullptr, *cmv_ = nullptr, *pcv_ = nullptr;
  TryckMatare* matare_ = nullptr;
  std::array<QSlider*, 6> sliders_{};
  QLabel *etikett17_ = nullptr, *etikett23_ = nullptr, *etikett22_ = nullptr;
  QWidget *ssPanel2_ = nullptr, *mixPanel_ = nullptr, *ssPanel6_ = nullptr, *nedre_ = nullptr, *peep_ = nullptr;
  // The rows: the window's column, the top row, the fresh gas's row and the ICU ventilator's.
  QBoxLayout *top_ = nullptr, *ovre_ = nullptr, *mitten_ = nullptr, *nedreRad_ = nullptr;
  QStackedWidget* blandning_ = nullptr;
  QLabel *etikett29_ = nullptr, *etikett4_ = nullptr, *etikett34_ = nullptr, *label9_ = nullptr;
  QLineEdit* respText3_ = nullptr;
  QComboBox* anestesigas_ = nullptr;
  QProgressBar *progress1_ = nullptr, *progress2_ = nullptr;
  QLabel *text1_ = nullptr, *text2_ = nullptr;
  QLabel *etikett38_ = nullptr, *etikett39_ = nullptr, *etikett40_ = nullptr, *etikett13_ = nullptr;
  std::array<QLabel*, 4> avlasning_{};  // Etikett6..9
  QLabel *panel3D10_ = nullptr, *label10_ = nullptr, *label11_ = nullptr;
  QWidget* panel3D9_ = nullptr;
  QTimer timer1_, timer2_;
};

}  // namespace qv
