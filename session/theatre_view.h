#pragma once
// The theatre view "Patient": the operating theatre as one picture. The patient on the table in
// one of three positions, the surgeon, four drips with their bags, the suction bottle, the urine
// flow and bag, the anaesthetic machine, a marker that moves with each breath, the elapsed time
// and the phase of the operation. Clicking explains or opens what was clicked. The view reads the
// state the engine and the dialogs keep, so closing and reopening it loses nothing.
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace qv {

struct Simulation;
class EngineHost;

// A picture box that shows a level: filled from the bottom (suction, urine) or covered from the
// top by what has run out (a drip's bag).
class Nivabild : public QWidget {
 public:
  Nivabild(QColor bakgrund, QColor fyllning, bool franToppen, QWidget* parent);
  void SattNiva(double andel);  // 0..1 of the picture
  void SattBakgrund(QColor c);
  double Niva() const { return andel_; }
  std::function<void()> klick;
  std::function<void()> foreTips;  // before a tooltip shows (the drip's flow is looked up then)

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  bool event(QEvent* e) override;

 private:
  QColor bakgrund_, fyllning_;
  bool franToppen_;
  double andel_ = 0;
};

// The seconds dial beside the clock.
class Sekundvisare : public QWidget {
 public:
  explicit Sekundvisare(QWidget* parent);
  void SattVarde(int v);  // 0..60: (seconds + 15) mod 60
  int Varde() const { return varde_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int varde_ = 15;
  // The dial under the hand and the hub over it, drawn again only for a new size or screen.
  QPixmap tavla_, nav_;
};

class PatientVy : public QWidget {
  Q_OBJECT
 public:
  // The load: the open flag first, then captions and pictures.
  PatientVy(Simulation& s, QString dataDir, QWidget* parent = nullptr);
  ~PatientVy() override;

  // The clock and the breathing marker follow the engine's tick and breaths.
  void AnslutMotor(EngineHost& host);

  // What the clicks open or say; set by whoever installs the view.
  std::function<void(const QString& titel, const QString& text, const QString& bild)> meddela;
  std::function<void()> oppnaApparat;  // the anaesthetic machine's window
  std::function<void()> oppnaDropp;    // the drip dialog for s.gDroppNr

  // The once-a-second refresh (PatientUtmatning) and the state the engine keeps for the view.
  void Refresh();
  void VisaKlocka();
  void VisaAndning();
  // The table buttons.
  void SattLage(int knapp);  // 1 normal, 2 head down, 3 head up
  // A click on one of the clickable pictures, by its control name.
  void Klicka(const QString& namn);
  // The end of the session: the preparation look again, then the real close.
  void Aterstall();
  void Avsluta();

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLabel* Bild(const char* namn, const QRect& r, const QString& tips = {});
  void LaddaPatientbilder();

  Simulation& s_;
  QString dir_;
  bool avslutas_ = false;
  QString patientBild_;
  QLabel* etikett53_;
  Sekundvisare* gauge1_;
  QLabel* label6_;
  std::array<QLabel*, 3> patient_{};  // PatientNeutral, PatientNed, PatientUpp
  std::array<QToolButton*, 3> lage_{};
  QLabel *image1_, *image2_, *image3_, *image4_;
  std::array<Nivabild*, 5> dropp_{};
  std::array<QLabel*, 5> droppEtikett_{};
  Nivabild *picture3_, *picture8_, *picture9_;
  QWidget* shape4_;
};

}  // namespace qv
