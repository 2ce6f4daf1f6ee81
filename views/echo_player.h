#pragma once
// The echo view's player: loops a clip of the heart and plays it at a rate. The clips are
// drawn here as a moving four-chamber view, one look per clip name.
#include <QElapsedTimer>
#include <QRectF>
#include <QTimer>
#include <QWidget>

namespace qv {

// How a clip looks: chamber size, how much the left ventricle squeezes, right ventricle size.
struct EkoKlippForm {
  double vkStorlek = 1.0;   // left ventricle at end-diastole, relative
  double ejektion = 0.35;   // fraction by which it shrinks in systole
  double hkStorlek = 0.6;   // right ventricle, relative to the left
  bool finns = false;       // a known clip
};
EkoKlippForm EkoForm(const QString& klipp);

// Where the four chambers lie in a mid-oesophageal four-chamber view: the probe sits behind the
// left atrium at the apex of the sector (top middle), so the atria are nearest to it, the
// ventricles beyond them with their apex in the far field, and the left heart on the right of
// the picture. Ellipses in widget pixels, at phase `fas` (0..1) of the beat.
struct EkoBild {
  QPointF spets;  // the probe: apex of the sector
  double radie = 0;
  QRectF la, ra, lv, rv;
  double klaffOppning = 0;  // 0 closed (systole) .. 1 open (diastole), mitral and tricuspid
};
EkoBild EkoLage(QSizeF yta, const EkoKlippForm& form, double fas);

class EchoPlayer : public QWidget {
 public:
  explicit EchoPlayer(QWidget* parent = nullptr);
  QString Klipp() const { return klipp_; }
  void SattKlipp(const QString& klipp);
  void SattHastighet(double rate) { rate_ = rate; }  // 1000 plays 50 beats a minute
  double Fas() const { return fas_; }                // 0..1 within the beat

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Tick();
  QString klipp_;
  EkoKlippForm form_;
  double rate_ = 1000;
  double fas_ = 0;
  QTimer timer_;
  QElapsedTimer klocka_;
};

}  // namespace qv
