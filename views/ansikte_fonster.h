#pragma once
// The face view: the patient's eyes and pupils, skin colour, a depth-of-anaesthesia bar with
// its scale, a BIS-like index and the breathing status line. Clicking an eye opens it for a
// few seconds to look at the pupil.
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "views/logic/ansikte.h"

class QLabel;

namespace qv {

struct Simulation;

class Ansikte : public QWidget {
  Q_OBJECT
 public:
  // Creating the window is its load: captions, the open flag and the first face picture.
  Ansikte(Simulation& s, QWidget* parent = nullptr);
  // Unload: the open flag goes back to 0.
  ~Ansikte() override;

  // The once-a-second refresh.
  void Refresh();
  // An eye check, as a click on either eye does (also used by the restore of a saved run).
  void OgonKontroll();
  // Both eyes with their lower lids, in the window: where the trainee reads the pupils and the
  // colour of the skin, the part of the face that other windows leave in view where they can.
  QRect Ogonen() const;
  const AnsiktsVisning& Visning() const { return visning_; }
  const std::string& BildNamn() const { return bildNamn_; }
  // The status line (the manual bag writes its volume there while squeezing).
  void SattStatus(const QString& text);
  QString Status() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QRectF Twips(double x, double y, double b, double h) const;
  void LaddaBild(const std::string& namn);

  Simulation& s_;
  AnsiktsVisning visning_;
  std::string bildNamn_;
  QPixmap bild_;
  QTimer ogonTimer_;
  QLabel* bis_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace qv
