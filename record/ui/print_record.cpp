#include "record/ui/print_record.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/journal.h"
#include "record/readouts.h"

namespace qv {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Maps the record's user scales onto the printable rectangle.
struct Skala {
  QRectF yta;
  double x0, x1, y0, y1;  // values at the left, right, top and bottom edges
  QPointF P(double x, double y) const {
    return {yta.left() + (x - x0) / (x1 - x0) * yta.width(), yta.top() + (y - y0) / (y1 - y0) * yta.height()};
  }
};

void SattFont(QPainter& p, double pt, bool bold, const QPaintDevice& dev) {
  QFont f("Arial");
  f.setPointSizeF(pt);
  f.setBold(bold);
  p.setFont(QFont(f, const_cast<QPaintDevice*>(&dev)));
}

}  // namespace

// Page 1: five chart boxes with the ten series.
void SkrivUtTrendsida(const Simulation& s, QPainter& p, const QPaintDevice& dev, const QRectF& yta) {
  Skala sk{yta, -10, 200, 62, -5};
  double mm = dev.logicalDpiX() / 25.4;
  p.setPen(QPen(Qt::black, std::max(1.0, 0.25 * mm)));
  struct Box { double botten; const char* titel; int titelText; double tredje[2]; const char* etiketter[4]; };
  static const Box kBoxar[5] = {
      {49, "Puls och Blodtryck", 0, {52.33, 55.67}, {"0", "100", "200", "300"}},
      {37, "Hj\xC3\xA4rtminutvolym och CVP", 0, {40.33, 43.67}, {"0", "5", "10", "15"}},
      {25, "SaO2 och SvO2", 0, {28.33, 31.67}, {"40", "60", "80", "100"}},
      {13, "EtCO2 och Ventilation", 0, {16.33, 19.67}, {"0", "4", "8", "12"}},
      {1, nullptr, 1006, {4.33, 7.67}, {"0", "40", "80", "120"}},
  };
  for (const Box& b : kBoxar) {
    p.drawRect(QRectF(sk.P(0, b.botten + 10), sk.P(180, b.botten)));
    for (double y : b.tredje) p.drawLine(sk.P(0, y), sk.P(180, y));
  }
  double t = s.gSimMinuter;
  int f = UtskriftTidsomfang(t);
  SattFont(p, 8, false, dev);
  const double xs[4] = {0, 58, 118, 178};
  for (int k = 0; k < 4; ++k) {
    QPointF at = sk.P(xs[k], 0.8);
    p.drawText(QRectF(at.x(), at.y(), 30 * mm, 6 * mm), Qt::AlignLeft | Qt::AlignTop, QString::number(f * k / 3));
  }
  const double offs[4] = {0.3, 3.63, 6.96, 10.3};
  for (const Box& b : kBoxar)
    for (int k = 0; k < 4; ++k) {
      QPointF at = sk.P(-5, b.botten + offs[k]);
      p.drawText(QRectF(at.x() - 20 * mm, at.y() - 3 * mm, 20 * mm + 4 * mm, 6 * mm), Qt::AlignRight | Qt::AlignVCenter,
                 b.etiketter[k]);
    }
  SattFont(p, 12, true, dev);
  for (const Box& b : kBoxar) {
    // A title is centred on its line in the gap between its box and the box above: its line
    // height is more than half the gap, so text hung from the line runs into a frame.
    QPointF at = sk.P(0, b.botten + 11);
    QString title = b.titel ? QString::fromUtf8(b.titel) : Q(s.Text(b.titelText));
    p.drawText(QRectF(at.x(), at.y() - 3.5 * mm, 150 * mm, 7 * mm), Qt::AlignLeft | Qt::AlignVCenter, title);
  }

  // The curves: minute 0 on the boxes' left edge, minute f on their right edge.
  Skala kurva{yta, -f / 18.0, 10.0 * f / 9.0, 62, -5};
  int sista = std::min<int>(CLng(t - 1.0), kTrendMaxMinut);
  struct Serie {
    std::function<double(std::size_t)> v;
    std::function<bool(std::size_t)> med;
    double botten;  // the bottom of the series' own box
    double skala;   // value per unit of y
    double noll;    // the value at the bottom of the box
    int legend;
    bool rod;
    int fran;
  };
  auto mark = [](double v) { return v != -100.0; };
  const Serie serier[10] = {
      {[&](std::size_t m) { return s.gTrendHF[m]; }, [&](std::size_t m) { return mark(s.gTrendHF[m]); }, 49, 30, 0, 1860, true, 1},
      {[&](std::size_t m) { return s.gTrendSBT[m]; }, [&](std::size_t m) { return mark(s.gTrendSBT[m]); }, 49, 30, 0, 1861, false, 0},
      {[&](std::size_t m) { return s.gTrendCI[m]; }, [&](std::size_t m) { return mark(s.gTrendCI[m]); }, 37, 1.5, 0, 1862, true, 0},
      {[&](std::size_t m) { return s.gTrendCVT[m]; }, [&](std::size_t m) { return mark(s.gTrendCVT[m]); }, 37, 1.5, 0, 1863, false, 0},
      {[&](std::size_t m) { return s.gTrendSaO2[m]; }, [&](std::size_t m) { return mark(s.gTrendSaO2[m]); }, 25, 6, 40, 1864, true, 0},
      {[&](std::size_t m) { return s.gTrendSvO2[m]; }, [&](std::size_t m) { return mark(s.gTrendSvO2[m]); }, 25, 6, 40, 1865, false, 0},
      {[&](std::size_t m) { return s.gTrendEtCO2[m]; }, [&](std::size_t m) { return mark(s.gTrendEtCO2[m]); }, 13, 1.2, 0, 1866, true, 0},
      {[&](std::size_t m) { return s.gTrendMV[m]; }, [&](std::size_t m) { return mark(s.gTrendMV[m]); }, 13, 1.2, 0, 1867, false, 0},
      {[&](std::size_t m) { return s.gTrendDiures[m]; }, [&](std::size_t m) { return mark(s.gTrendDiures[m]); }, 1, 12, 0, 1868, false, 0},
      {[&](std::size_t m) { return s.gTrendBIS[m]; }, [&](std::size_t m) { return s.gTrendBIS[m] > 0; }, 1, 12, 0, 1869, true, 0},
  };
  SattFont(p, 6, false, dev);
  for (const Serie& sr : serier) {
    QColor c = sr.rod ? QColor(255, 0, 0) : QColor(0, 0, 255);
    SattFont(p, 6, sr.rod, dev);
    double radie = (sr.rod ? 0.55 : 0.3) * mm;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // A value off the box's scale (a CVP below 0, a saturation below 40) is drawn on the
    // box's edge, and nothing of a point reaches past the frame into the next box.
    p.setClipRect(QRectF(sk.P(0, sr.botten + 10), sk.P(180, sr.botten)));
    QPointF sistaPunkt;
    bool any = false;
    for (int m = sr.fran; m <= sista; ++m) {
      auto u = static_cast<std::size_t>(m);
      if (!sr.med(u)) continue;
      const double y = std::clamp(sr.botten + (sr.v(u) - sr.noll) / sr.skala, sr.botten, sr.botten + 10);
      sistaPunkt = kurva.P(m, y);
      p.drawEllipse(sistaPunkt, radie, radie);
      any = true;
    }
    p.setClipping(false);
    if (any) {
      p.setPen(c);
      // The legend stands above its last point, or under it where the box's top is too near.
      const bool under = sistaPunkt.y() - 3 * mm < sk.P(0, sr.botten + 10).y();
      p.drawText(QRectF(sistaPunkt.x(), under ? sistaPunkt.y() : sistaPunkt.y() - 3 * mm, 60 * mm, 3 * mm),
                 Qt::AlignLeft | (under ? Qt::AlignTop : Qt::AlignBottom), Q(s.Text(sr.legend)));
    }
  }
  p.setBrush(Qt::NoBrush);
}

std::vector<UtskriftBit> BrytJournalRad(const QString& rad, double bredd, const std::function<double(const QString&)>& matt) {
  // The event text starts after a blank, the clock and seven blanks (the premedication's
  // "-00:30:00" takes the first blank's place).
  constexpr int kTextStart = 16;
  std::vector<UtskriftBit> ut;
  QString rest = rad;
  while (rest.endsWith(' ')) rest.chop(1);
  double indrag = rest.size() > kTextStart ? matt(rest.left(kTextStart)) : 0.0;
  if (indrag > bredd / 2) indrag = 0.0;  // too narrow a page to keep the clock's column free
  double x = 0.0;
  int forstaBrott = kTextStart;  // no break inside the clock of the first piece
  while (true) {
    const double plats = bredd - x;
    if (matt(rest) <= plats) {
      ut.push_back({x, rest});
      break;
    }
    // The longest start of the rest that fits, at least one character so the line moves on.
    int lo = 1, hi = static_cast<int>(rest.size()) - 1;
    while (lo < hi) {
      const int mitt = (lo + hi + 1) / 2;
      if (matt(rest.left(mitt)) <= plats) lo = mitt;
      else hi = mitt - 1;
    }
    int n = lo;
    if (n < rest.size() && rest.at(n - 1).isHighSurrogate()) --n;
    if (n < 1) n = 1;
    const int blank = static_cast<int>(rest.lastIndexOf(' ', n));
    int brott = blank > forstaBrott ? blank : n;
    QString bit = rest.left(brott);
    while (bit.endsWith(' ')) bit.chop(1);
    if (bit.isEmpty()) {  // only blanks fitted: cut the word instead
      brott = n;
      bit = rest.left(brott);
    }
    ut.push_back({x, bit});
    rest = rest.mid(brott);
    int b = 0;
    while (b < rest.size() && rest.at(b) == ' ') ++b;
    rest = rest.mid(b);
    if (rest.isEmpty()) break;
    x = indrag;
    forstaBrott = 0;
  }
  return ut;
}

bool SkrivUtJournal(const Simulation& s, QPagedPaintDevice& device, std::string* error) {
  QPainter p;
  if (!p.begin(&device)) {
    if (error) *error = "the printer cannot be used";
    return false;
  }
  p.setRenderHint(QPainter::Antialiasing);
  QRectF yta(0, 0, device.width(), device.height());
  SkrivUtTrendsida(s, p, device, yta);

  // Page 2 on: the header, then every record line.
  device.newPage();
  p.setPen(Qt::black);
  double y = 0;
  auto line = [&](double pt, bool bold, const QString& text) {
    SattFont(p, pt, bold, device);
    QFontMetricsF fm(p.font());
    // A field separator moves to the next zone of 14 average character widths.
    double zon = 14 * fm.averageCharWidth();
    double x = 0;
    const QStringList parts = text.split('\t');
    for (int i = 0; i < parts.size(); ++i) {
      p.drawText(QPointF(x, y + fm.ascent()), parts[i]);
      x += fm.horizontalAdvance(parts[i]);
      if (i + 1 < parts.size()) x = (std::floor(x / zon) + 1) * zon;
    }
    y += fm.lineSpacing();
  };
  line(24, true, Q(s.Text(1)));
  line(12, true, "");
  QDateTime nu = QDateTime::currentDateTime();
  const QDate d = nu.date();
  const QTime t = nu.time();
  auto huvud = UtskriftHuvud(s, {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
  for (const std::string& h : huvud) line(12, true, Q(h));
  line(10, true, "");
  line(10, true, Q(s.Text(1858)) + "\t\t" + Q(s.Text(1859)));
  line(10, true, "");
  // Every line whole (the store keeps 90 characters of it), broken at the page's edge.
  SattFont(p, 10, true, device);
  const QFontMetricsF fm(p.font());
  const auto matt = [&fm](const QString& text) { return fm.horizontalAdvance(text); };
  for (const std::string& rad : UtskriftRader(s)) {
    for (const UtskriftBit& bit : BrytJournalRad(Q(rad), yta.width(), matt)) {
      if (y + fm.lineSpacing() > yta.height()) {
        device.newPage();
        y = 0;
      }
      p.drawText(QPointF(bit.x, y + fm.ascent()), bit.text);
      y += fm.lineSpacing();
    }
  }
  p.end();
  return true;
}

namespace {

// The folder a record printed without a printer goes to, made when missing: `given`, else the
// user's documents folder. Empty, with the reason in `error` (no home folder, or the folder and
// the system's reason it could not be made), when there is none.
QString PdfMapp(const QString& given, std::string* error) {
  QString folder = given;
  if (folder.isEmpty()) {
    // Qt would place the documents folder under "/", and the PDF writer would then say only that
    // it cannot paint: the cause is the missing home.
    if (qEnvironmentVariableIsEmpty("HOME")) {
      *error = "there is no home folder (HOME is not set)";
      return {};
    }
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
  }
  if (!MakeFolder(folder.toStdString(), error)) return {};
  return folder;
}

}  // namespace

UtskriftResultat SkrivUtJournalStandard(const Simulation& s, const QString& pdfFolder) {
  UtskriftResultat r;
  std::string err;
  if (!QPrinterInfo::defaultPrinter().isNull()) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (SkrivUtJournal(s, printer, &err)) {
      r.ok = true;
      r.meddelande = "The anaesthetic record was sent to the printer " + printer.printerName() + ".";
      return r;
    }
  }
  const QString folder = PdfMapp(pdfFolder, &err);
  if (folder.isEmpty()) {
    r.meddelande = "No printer was found, and the anaesthetic record could not be saved as a PDF file: " +
                   QString::fromStdString(err) + ".";
    return r;
  }
  QString file = QDir(folder).filePath("Anaesthetic record " + QDateTime::currentDateTime().toString("yyyy-MM-dd HH-mm-ss") + ".pdf");
  QPdfWriter pdf(file);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setResolution(300);
  pdf.setTitle("Anaesthetic record");
  if (!SkrivUtJournal(s, pdf, &err)) {
    r.meddelande = "The anaesthetic record could not be printed: " + QString::fromStdString(err) + ".";
    return r;
  }
  if (!QFile::exists(file)) {
    r.meddelande = "The anaesthetic record could not be written to " + file + ".";
    return r;
  }
  r.ok = true;
  r.pdfFil = file;
  r.meddelande = "No printer was found. The anaesthetic record was saved as " + file;
  return r;
}

}  // namespace qv
