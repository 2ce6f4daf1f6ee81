// The floor under the running program's drawing: a bare Qt window that does nothing but what
// the patient monitor's sweep cannot do without. A picture of the monitor's trace size is
// swept 25 times a second at the monitor's pace (100 user units a second at real time across
// 600, times the speed), and each frame repaints the columns a sweep changes: those the sweep
// passed since the last frame (they show the drawing now) and the dark gap's leading columns
// (they turn dark), as the monitor sends them. Its picture is copied from a drawn image as
// the monitor's is. No model, no read-outs, no other windows.
//
//   sweep_floor [--speed S] [--seconds N] [--window WxH] [--tag T]
//
// tools/cpu_share.sh runs it beside the program on a server of its own and prints the
// program's share of a core against it. --window makes the window that size (the picture
// stays at its place): a frame's columns cost more in a wider window, whose rows lie further
// apart in memory, and the program's main window fills the screen. --tag is not read: it
// marks the command line.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The monitor's ECG and pulse-oximeter picture, its user width and the sweep's pace and gap.
constexpr int kBredd = 600, kHojd = 290;
constexpr double kEnheterPerSekund = 100, kLucka = 12;
constexpr int kRamMs = 40;

class Svep : public QWidget {
 public:
  explicit Svep(double hastighet, QWidget* parent) : QWidget(parent), hastighet_(hastighet) {
    setFixedSize(kBredd, kHojd);
    setAttribute(Qt::WA_OpaquePaintEvent);
    bild_ = QImage(kBredd, kHojd, QImage::Format_RGB32);
    bild_.fill(Qt::black);
    QPainter p(&bild_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 0), 1.3));
    QPolygonF ekg, spo2;
    for (int x = 0; x < kBredd; ++x) {
      const double fas = std::fmod(x, 75.0);
      ekg << QPointF(x, 80 - (fas > 20 && fas < 26 ? 40 * std::sin((fas - 20) / 6 * 3.14159) : 0));
      spo2 << QPointF(x, 230 - 25 * std::max(0.0, std::sin(x / 75.0 * 2 * 3.14159)));
    }
    p.drawPolyline(ekg);
    p.setPen(QPen(Qt::white, 1.3));
    p.drawPolyline(spo2);
    klocka_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kRamMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Ram(); });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    // Each rectangle clipped to itself: under a clip of several rectangles the raster engine
    // spreads the copy over worker threads at many times the cost.
    QPainter p(this);
    for (const QRect& r : e->region()) {
      p.setClipRect(r);
      p.drawImage(r, bild_, r);
    }
  }

 private:
  // The whole columns from a to b of the picture, wrapped at its right edge.
  void Kolumner(double a, double b) {
    const int fran = static_cast<int>(std::floor(a)), till = static_cast<int>(std::floor(b));
    for (int x = fran; x < till;) {
      const int k = ((x % kBredd) + kBredd) % kBredd;
      const int n = std::min(till - x, kBredd - k);
      update(QRect(k, 0, n, kHojd));
      x += n;
    }
  }
  void Ram() {
    const double nu = static_cast<double>(klocka_.elapsed()) / 1000 * kEnheterPerSekund * hastighet_;
    Kolumner(forra_, nu);                      // the drawing the sweep passed
    Kolumner(forra_ + kLucka, nu + kLucka);    // the gap's leading columns
    forra_ = nu;
  }

  double hastighet_;
  double forra_ = 0;
  QImage bild_;
  QElapsedTimer klocka_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  double hastighet = 1;
  int sekunder = 0;
  QSize storlek(kBredd + 40, kHojd + 40);
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--speed") hastighet = std::atof(argv[i + 1]);
    else if (a == "--seconds") sekunder = std::atoi(argv[i + 1]);
    else if (a == "--window") {
      const QStringList wh = QString(argv[i + 1]).split('x');
      if (wh.size() == 2) storlek = QSize(wh[0].toInt(), wh[1].toInt()).expandedTo(storlek);
    }
  }
  QWidget fonster;
  fonster.setWindowTitle("Sweep floor");
  fonster.resize(storlek);
  new Svep(hastighet, &fonster);
  fonster.findChild<QWidget*>()->move(20, 20);
  fonster.show();
  if (sekunder > 0) QTimer::singleShot(sekunder * 1000, &app, &QApplication::quit);
  return app.exec();
}
