#pragma once
// The printed anaesthetic record: a page of trend charts, then the header and every
// record line. Printed on the default printer, or into a PDF where there is none.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QRectF;
class QWidget;

namespace qv {

struct Simulation;

// Paints the first page, the five trend charts, into `yta` of `dev` (fonts and pens are sized
// by the device's resolution).
void SkrivUtTrendsida(const Simulation& s, QPainter& p, const QPaintDevice& dev, const QRectF& yta);

// One printed piece of a record line: its left edge on the page and its text.
struct UtskriftBit {
  double x = 0;
  QString text;
};
// A record line laid out on a page `bredd` wide, as `matt` measures a text: the line as it is
// when it fits, else broken at blanks, every further piece starting where the event text
// starts (after the clock); a word wider than the page breaks where it meets the edge.
std::vector<UtskriftBit> BrytJournalRad(const QString& rad, double bredd, const std::function<double(const QString&)>& matt);

// Paints the whole record on `device` (a printer or a PDF writer). False with `error` when
// the device cannot be painted on.
bool SkrivUtJournal(const Simulation& s, QPagedPaintDevice& device, std::string* error);

// Prints on the default printer; with no printer, writes a PDF into the documents folder.
// Returns a sentence for the trainee: where the record went, or why it failed.
struct UtskriftResultat {
  bool ok = false;
  QString meddelande;
  QString pdfFil;  // set when the record went to a PDF file
};
UtskriftResultat SkrivUtJournalStandard(const Simulation& s, const QString& pdfFolder = {});

}  // namespace qv
