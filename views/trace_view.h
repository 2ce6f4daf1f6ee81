#pragma once
// A trace picture on screen: the drawing lives in an image of device pixels (crisp on any
// screen), and each batch drawn at once (a beat, a breathing phase) is swept in over the time
// it stands for, with a dark gap running ahead of the sweep, as a monitor's beam does.
#include <QElapsedTimer>
#include <QImage>
#include <QPolygonF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "common/trace_canvas.h"

class QLabel;

namespace qv {

// The canvas on an image. Lines that continue one another are gathered into one polyline
// per colour, so a trace is drawn with proper joins and in few painter calls.
class ImageCanvas : public TraceCanvas {
 public:
  ImageCanvas(Skala skala, Rgb bakgrund, QSize logisk, qreal dpr);
  ~ImageCanvas() override;

  const QImage& Bild() const { return bild_; }
  QSize LogiskStorlek() const { return logisk_; }
  qreal Dpr() const { return dpr_; }
  // New size or pixel density: the drawing so far is scaled into the new image.
  void SattStorlek(QSize logisk, qreal dpr);
  // Line width in logical pixels.
  void SattLinjeBredd(double px) { linjeBredd_ = px; }
  // Device-pixel position of a user point.
  QPointF Punkt(double x, double y) const;
  double PixelX(double x) const;

  // Told when a batch is finished (the view sweeps it in).
  std::function<void(int varaktighetMs)> batchKlar;

 protected:
  void RitaLinje(double x1, double y1, double x2, double y2, Rgb c) override;
  void RitaBage(double cx, double cy, double r, double a0, double a1, Rgb c) override;
  void RitaCirkel(double cx, double cy, double r, Rgb c, bool fylld) override;
  void RitaRektangel(double x1, double y1, double x2, double y2, Rgb c) override;
  void RitaText(double x, double y, const std::string& text, Rgb c) override;
  void RitaRensa() override;
  void BatchBorjar() override;
  void BatchKlar(int varaktighetMs) override;

 private:
  class QPainter& Malare();
  void Toma();  // draws the gathered polyline
  void Stang();

  QImage bild_;
  QSize logisk_;
  qreal dpr_;
  double linjeBredd_ = 1.3;
  QPainter* malare_ = nullptr;
  bool iBatch_ = false;
  QPolygonF linje_;
  Rgb linjeFarg_;
};

class TraceView : public QWidget {
  Q_OBJECT
 public:
  // A picture of `logisk` logical pixels showing the user scale `skala`.
  TraceView(Skala skala, Rgb bakgrund, QSize logisk, QWidget* parent = nullptr);

  ImageCanvas& Canvas() { return canvas_; }
  // Width of the dark gap ahead of the sweep, in user units (0: none).
  void SattLucka(double enheter) { lucka_ = enheter; }
  // Sweeping on (default) or off (every batch shows at once).
  void SattSvep(bool pa) { svep_ = pa; }
  // Shows at once everything that is drawn so far.
  void VisaAllt();
  // A dotted or dash-dot line across the picture at height y (a scale mark).
  void LaggTillLinje(double y, QColor farg, Qt::PenStyle stil);
  // A text inside the picture with its left edge at x (its right edge with `hoger`, for a text
  // that grows towards a legend to its right) and its centre at y, in user units.
  QLabel* LaggTillEtikett(double x, double y, const QString& text, QColor farg, const QString& namn = {},
                          bool hoger = false);
  // Sizes a label of this picture to its text and puts it back at its place.
  void PlaceraEtikett(QLabel* l);
  // What the screen shows now (the swept-in part of the drawing).
  const QImage& Visat() const { return visat_; }

  QSize sizeHint() const override { return canvas_.LogiskStorlek(); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void NyBatch(int varaktighetMs);
  void Steg();
  // Copies the drawing between two sweep positions (unwrapped user x) to the screen image.
  void Kopiera(double fran, double till);
  void Fyll(double fran, double till, QColor farg);
  template <class F>
  void ForVarvDel(double fran, double till, F f);
  QRect Kolumner(double x0, double x1) const;
  void KontrolleraDpr();

  ImageCanvas canvas_;
  QImage visat_;
  bool svep_ = true;
  double lucka_ = 0;
  // The batch being swept in: unwrapped span, how far it is shown, and its clock.
  double svepFran_ = 0, svepTill_ = 0, svepVisat_ = 0;
  int svepMs_ = 0;
  bool svepar_ = false;
  QElapsedTimer klocka_;
  QTimer ram_;
  struct Linje {
    double y;
    QColor farg;
    Qt::PenStyle stil;
  };
  std::vector<Linje> linjer_;
};

}  // namespace qv
