#pragma once
// A trace picture on screen: the drawing lives in an image of device pixels (crisp on any
// screen), and each batch drawn at once (a beat, a breathing phase) is swept in over the time
// it stands for, with a dark gap running ahead of the sweep, as a monitor's beam does.
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QPolygonF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/trace_canvas.h"

class QLabel;

namespace qv {

// The canvas on an image. Lines that continue one another are gathered into one polyline
// per colour, so a trace is drawn with proper joins, and stroked straight into the pixels.
//
// A canvas nobody looks at (its picture is hidden) may hold back its drawing: what is drawn is
// kept as a list and painted when the image is next needed. Whatever a later full-height erase
// covers is dropped from the list, so a hidden picture costs about one sweep's drawing when it
// is shown again, however long it was hidden, and the image is the same as if drawn at once.
class ImageCanvas : public TraceCanvas {
 public:
  ImageCanvas(Skala skala, Rgb bakgrund, QSize logisk, qreal dpr);
  ~ImageCanvas() override;

  // The drawing so far (anything held back is painted first).
  const QImage& Bild() const;
  // Holding back on or off; off paints what was held back.
  void SattUppskjuten(bool pa);
  bool Uppskjuten() const { return uppskjuten_; }
  std::size_t Vantande() const { return vantande_.size(); }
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
  // Strokes a polyline (device pixels) straight into the image's pixels.
  void Stryk(const QPolygonF& linje, Rgb c);
  void Stang();

  // One drawing call held back: its kind, its numbers and colour as the call had them, and
  // whether a batch was open (lines join into polylines only inside one).
  enum class Slag : uint8_t { Linje, Bage, Cirkel, Rektangel, Text, Rensa, BatchSlut };
  struct Kommando {
    Slag slag;
    bool iBatch;
    bool fylld;
    Rgb c;
    double a[5];
    std::string text;
  };
  void Spara(Kommando k);
  // A held-back erase of the full height: the columns it covers, and drops what it hides.
  void Tacker(double x1, double x2);
  void Spela() const;  // paints what was held back
  void SpelaEtt(const Kommando& k);

  QImage bild_;
  QSize logisk_;
  qreal dpr_;
  double linjeBredd_ = 1.3;
  QPainter* malare_ = nullptr;
  bool iBatch_ = false;
  QPolygonF linje_;
  Rgb linjeFarg_;
  bool uppskjuten_ = false;
  mutable std::vector<Kommando> vantande_;
  // The stroke's coverage of each device pixel (0 to 255) while one polyline is stroked, and
  // the pixels it touched; all zero between strokes.
  std::vector<uint8_t> tackning_;
  std::vector<uint32_t> rorda_;
  // Per device-pixel column: the list index of the last held-back erase over it (-1: none).
  std::vector<long> senastTackt_;
};

// A set of whole columns of a picture (device pixels): a few disjoint spans [fran, till) in
// order, as a sweep's columns and its gap make (a wrap at the right edge splits one in two).
class Kolumner {
 public:
  struct Spann {
    int fran, till;
  };
  bool Tom() const { return n_ == 0; }
  const Spann* begin() const { return s_.data(); }
  const Spann* end() const { return s_.data() + n_; }
  // Adds a span; one that touches or overlaps another joins it.
  void Lagg(int fran, int till);
  Kolumner Utom(const Kolumner& o) const;
  Kolumner Xor(const Kolumner& o) const;
  Kolumner Och(const Kolumner& o) const;

 private:
  template <class Op>
  Kolumner Kombinera(const Kolumner& o, Op op) const;
  bool Har(int x) const;
  static constexpr int kMest = 8;
  std::array<Spann, kMest> s_{};
  int n_ = 0;
};

class TraceView;

// The frame clock of one top-level window: it steps the sweeps of the window's trace pictures
// once a frame, and while any of them sweeps it is the only thing that paints the window. A
// repaint asked for in the window between two frames (a read-out, the beat lamp, a clock, a new
// beat's first columns) is held back to the next frame and painted and sent to the screen
// together with the swept columns, so the window is painted once a frame however many of its
// parts change. When the last sweep ends, a repaint held back goes out with the next turn of
// the event loop.
//
// The window holds its clock as a child object: the main window makes one for the windows it
// owns, and a window shown on its own gets one the first time one of its pictures sweeps.
class SvepKlocka : public QObject {
  Q_OBJECT
 public:
  explicit SvepKlocka(QWidget* fonster);
  ~SvepKlocka() override;
  // The clock of the top-level window `fonster`, made the first time it is asked for.
  static SvepKlocka& For(QWidget* fonster);

  void Lagg(TraceView* v);
  void Ta(TraceView* v);
  bool Gar() const;
  QWidget* Fonster() const { return fonster_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Ram();
  void Stoppa();

  QWidget* fonster_;
  QTimer timer_;
  std::vector<TraceView*> vyer_;
  bool hallen_ = false;  // a repaint of the window is held to the next frame
  bool sander_ = false;  // the clock paints the window itself
  bool iRam_ = false;
};

class TraceView : public QWidget {
  Q_OBJECT
  friend class SvepKlocka;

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
  const QImage& Visat() const;
  // Whether a sweep is under way (the frame clock steps it).
  bool Svepar() const { return svepar_; }

  QSize sizeHint() const override { return canvas_.LogiskStorlek(); }
  ~TraceView() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void NyBatch(int varaktighetMs);
  void Steg();
  // Copies the drawing between two sweep positions (unwrapped user x) to the screen image.
  void Kopiera(double fran, double till);
  void KopieraKolumner(const QRect& enhetsPixlar);
  void SattSvepLage();
  // Darkens columns of the screen image (device pixels).
  void Morkna(const QRect& enhetsPixlar);
  void Overta();
  void StoppaSvep();
  // Parts of the picture that look different now (device pixels), repainted together.
  void Andrat(const QRect& enhetsPixlar);
  void VisaAndrat();
  template <class F>
  void ForVarvDel(double fran, double till, F f);
  QRect KolumnRuta(double x0, double x1) const;
  QRect Ruta(Kolumner::Spann k) const;
  void KontrolleraDpr();

  ImageCanvas canvas_;
  // What the screen shows, the gap ahead of a sweep too, but over the sweep's own columns
  // (device pixels), where it shows the drawing itself.
  QImage visat_;
  Kolumner visasBild_, visasLucka_;
  mutable QImage skarm_;
  bool svep_ = true;
  double lucka_ = 0;
  // The batch being swept in: unwrapped span, how far it is shown, and its clock.
  double svepFran_ = 0, svepTill_ = 0, svepVisat_ = 0;
  int svepMs_ = 0;
  bool svepar_ = false;
  QElapsedTimer klocka_;
  QPointer<SvepKlocka> ramKlocka_;  // the clock of the window it sweeps in
  QRegion andrat_;
  struct Linje {
    double y;
    QColor farg;
    Qt::PenStyle stil;
  };
  std::vector<Linje> linjer_;
};

}  // namespace qv
