#include <QLineF>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/string_table.h"
#include "common/text.h"
#include "drugs/drips.h"
#include "engine/cases.h"
#include "engine/driver.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "engine/journal.h"
#include "equipment/anaesthetic_machine.h"
#include "record/readouts.h"
#include "record/ui/journal_window.h"
#include "record/ui/print_record.h"
#include "record/ui/trend_chart.h"
#include "views/echo_player.h"
#include "widget_helpers.h"

namespace qv {
namespace {

using test::Shot;
using test::Texts;

// Thirty simulated minutes of case 1 with a record line every five minutes and a bag.
void ScriptedCase(Simulation& s) {
  std::string err;
  ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &err)) << err;
  s.texter = &Texts();
  PatData(s, 1);
  InitSimulering(s, TomtInstallningslager{});
  s.gArtKatInlagd = -1;
  s.gGasanalysAnslutet = -1;
  SattForstaJournalRad(s, "-00:30:00       " + s.Text(209));
  Driver d(s, {.apparat = ApparatVal::LaddasVidStart(LaddaAnestesiapparat)});
  d.afterRefresh = [](Simulation& x) { JournalTidUtmatning(x); };
  for (int i = 0; i < 6; ++i) {
    d.RunSeconds(300);
    SkrivJournalRad(s, "Scripted event number " + std::to_string(i + 1));
  }
  s.gAntalInfusioner = 1;
  s.gVatskaNamn[1] = Fixed("Saline", 20);
  s.gVatskaVolym[1] = 1000;
  s.gVatskaKvar[1] = 600;
}

// The printed chart page at 150 dpi, on the page the PDF writer gives.
QImage TrendPage(const Simulation& s) {
  QTemporaryDir tmp;
  QPdfWriter pdf(tmp.filePath("page.pdf"));  // only for the size of the page it prints on
  pdf.setResolution(150);
  QImage page(pdf.width(), pdf.height(), QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(150 / 0.0254));
  page.setDotsPerMeterY(qRound(150 / 0.0254));
  page.fill(Qt::white);
  {
    QPainter p(&page);
    SkrivUtTrendsida(s, p, page, QRectF(0, 0, page.width(), page.height()));
  }
  return page;
}

TEST(RecordWindow, PagesClockAndHide) {
  Simulation s;
  ScriptedCase(s);
  JournalWindow w(s, QV_TEST_DATA_DIR);
  EXPECT_EQ(s.gJournalBladOppen, -1);
  EXPECT_EQ(w.windowTitle(), "Record");
  w.show();
  w.Refresh();
  EXPECT_EQ(s.JournalKlocka, JournalKlockText(s));
  // A heart rate of 60 at minute 10 lies where the scale puts it.
  w.SattTidsskala(30);
  QPointF p = w.Diagram()->Punkt(10, 100);
  EXPECT_NEAR(p.x(), w.Diagram()->width() / 3.0, 0.5);
  EXPECT_NEAR(p.y(), w.Diagram()->height() * 2.0 / 3.0, 0.5);
  Shot(w, "record_trend.png");
  w.ValjFlik(6);
  w.Refresh();
  auto labels = w.findChildren<QLabel*>();
  bool found = false;
  for (QLabel* l : labels) found = found || l->text() == "400ml";
  EXPECT_TRUE(found);
  Shot(w, "record_infusions.png");
  w.ValjFlik(7);
  Shot(w, "record_text.png");
  w.ValjFlik(8);
  Shot(w, "record_patient.png");
  EXPECT_EQ(w.Flik(), 8);
  w.close();  // the trainee's close only hides
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(s.gJournalBladOppen, -1);
}

TEST(PrintedRecord, ThirtyMinuteCaseAsPdf) {
  Simulation s;
  ScriptedCase(s);
  QTemporaryDir tmp;
  QString dir = std::getenv("QV_SCREENSHOTS") ? QString(std::getenv("QV_SCREENSHOTS")) : tmp.path();
  UtskriftResultat r = SkrivUtJournalStandard(s, dir);
  ASSERT_TRUE(r.ok) << r.meddelande.toStdString();
  if (!r.pdfFil.isEmpty()) {
    QFile f(r.pdfFil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray head = f.read(5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(f.size(), 2000);
    EXPECT_TRUE(r.meddelande.contains(r.pdfFil));
  }
}

// Without a printer, where no folder for the PDF can be had, the trainee is told that cause (no
// home folder, or the folder and the system's reason), not that the printer cannot be used, and
// nothing is made elsewhere (without a home Qt's documents folder would lie under "/").
TEST(PrintedRecord, WithoutAFolderForThePdfItSaysWhy) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer takes the record";
  Simulation s;
  ScriptedCase(s);
  QTemporaryDir tmp;
  const QString fil = tmp.filePath("a_file");
  QFile f(fil);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const bool rotDokument = QDir("/Documents").exists();
  const QByteArray hem = qgetenv("HOME");
  struct Fall {
    const char* vad;
    QString home;  // empty: HOME unset
    QString mapp;  // the folder given, empty for the documents folder
    QString sager;
  };
  const Fall fall[] = {
      {"no home", "", "", "there is no home folder (HOME is not set)"},
      {"a home that refuses", "/sys", "", "the folder /sys/Documents could not be made ("},
      {"a file where the home is", fil, "", "the folder " + fil + "/Documents could not be made (Not a directory)"},
      {"a given folder under a file", tmp.path(), fil + "/sub", "the folder " + fil + "/sub could not be made ("},
  };
  for (const Fall& c : fall) {
    if (c.home.isEmpty()) qunsetenv("HOME");
    else qputenv("HOME", c.home.toLocal8Bit());
    const UtskriftResultat u = SkrivUtJournalStandard(s, c.mapp);
    qputenv("HOME", hem);
    EXPECT_FALSE(u.ok) << c.vad;
    EXPECT_TRUE(u.pdfFil.isEmpty()) << c.vad;
    const std::string m = u.meddelande.toStdString();
    EXPECT_NE(m.find("No printer was found, and the anaesthetic record could not be saved as a PDF file: " +
                     c.sager.toStdString()),
              std::string::npos)
        << c.vad << ": " << m;
    EXPECT_EQ(m.find("printer cannot be used"), std::string::npos) << c.vad << ": " << m;
  }
  EXPECT_EQ(QDir("/Documents").exists(), rotDokument) << "a documents folder was made under /";
}

// A record line too long for the page breaks at blanks and goes on under the event text (one
// unit of width a character here): no piece is wider than the page, no word is lost.
TEST(PrintedRecord, LongLinesBreakAtBlanksAndLoseNothing) {
  const auto tecken = [](const QString& text) { return static_cast<double>(text.size()); };
  const QString klocka = " 01:02:03       ";
  const QString x40(40, 'x');
  struct Fall {
    const char* namn;
    QString rad;
    double bredd;
    std::vector<std::pair<double, QString>> bitar;
  };
  const Fall fall[] = {
      {"a line that fits", klocka + "Heparin is injected.", 60, {{0, klocka + "Heparin is injected."}}},
      {"the blanks that fill a stored line", (klocka + "Heparin is injected.").leftJustified(90), 40,
       {{0, klocka + "Heparin is injected."}}},
      {"at the last blank that fits",
       klocka + "The valve is in place! Time to close the aortotomy. Start rewarming, please.",
       50,
       {{0, klocka + "The valve is in place! Time to"}, {16, "close the aortotomy. Start"}, {16, "rewarming, please."}}},
      {"a run of blanks at the break", klocka + "Cardioversion:    200J.", 32, {{0, klocka + "Cardioversion:"}, {16, "200J."}}},
      {"a word wider than the page", klocka + x40, 34, {{0, klocka + x40.left(18)}, {16, x40.mid(18, 18)}, {16, x40.mid(36)}}},
      {"a page too narrow for the clock's column", klocka + "one two", 20, {{0, klocka + "one"}, {0, "two"}}},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    std::vector<std::pair<double, QString>> bitar;
    for (const UtskriftBit& b : BrytJournalRad(f.rad, f.bredd, tecken)) {
      EXPECT_LE(b.x + tecken(b.text), f.bredd) << b.text.toStdString();
      bitar.emplace_back(b.x, b.text);
    }
    EXPECT_EQ(bitar, f.bitar);
  }
}

// The printed record with the lines that ran off it: a surgeon's message and a shock's line
// longer than the store's 90 characters, and a 90-character line, each printed whole and
// within the page, read back from the PDF where poppler's pdftotext is there to read it.
TEST(PrintedRecord, EveryWordOfALongLineIsPrinted) {
  Simulation s;
  s.texter = &Texts();
  const std::vector<std::string> texter = {
      s.Text(2113),
      s.Text(754) + s.Text(760) + s.Text(761) + " 200J. " + s.Text(755) + s.Text(757),
      std::string(74 - 40, 'a') + " " + std::string(39, 'z'),
  };
  SattForstaJournalRad(s, "-00:30:00       " + s.Text(209));
  s.JournalKlocka = "01:02:03";
  for (const std::string& t : texter) SkrivJournalRad(s, t);
  ASSERT_EQ(s.gJournalRader[4].size(), 90u);

  // On the page the PDF writer gives, in the print's font, every piece keeps inside the page.
  QTemporaryDir tmp;
  const QString fil = tmp.filePath("record.pdf");
  {
    QPdfWriter pdf(fil);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    QFont f("Arial");
    f.setPointSizeF(10);
    f.setBold(true);
    const QFontMetricsF fm(QFont(f, &pdf));
    const auto matt = [&fm](const QString& text) { return fm.horizontalAdvance(text); };
    for (const std::string& rad : UtskriftRader(s)) {
      QStringList ord;
      for (const UtskriftBit& b : BrytJournalRad(QString::fromStdString(rad), pdf.width(), matt)) {
        EXPECT_LE(b.x + matt(b.text), pdf.width() + 0.5) << b.text.toStdString();
        ord << b.text.split(' ', Qt::SkipEmptyParts);
      }
      EXPECT_EQ(ord, QString::fromStdString(rad).split(' ', Qt::SkipEmptyParts));
    }
    std::string fel;
    ASSERT_TRUE(SkrivUtJournal(s, pdf, &fel)) << fel;
  }
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) QFile::copy(fil, QString(dir) + "/record_long_lines.pdf");

  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed to read the PDF back";
  QProcess p;
  p.start(pdftotext, {fil, "-"});
  ASSERT_TRUE(p.waitForFinished(30000)) << "pdftotext did not finish: " << p.errorString().toStdString();
  // The font sets "fi" as one ligature, which pdftotext reads back as U+FB01: compatibility
  // normalisation gives the two letters again.
  const QStringList tryckt = QString::fromUtf8(p.readAllStandardOutput())
                                 .normalized(QString::NormalizationForm_KC)
                                 .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  for (const std::string& t : texter)
    for (const QString& ord : QString::fromStdString(t).split(' ', Qt::SkipEmptyParts))
      EXPECT_TRUE(tryckt.contains(ord)) << ord.toStdString() << " of: " << t;
}

// The chart titles of the printed page sit in the gaps between the boxes with a clear row
// above and below them, on the page the PDF writer gives.
TEST(PrintedRecord, ChartTitlesKeepClearOfTheFrames) {
  Simulation s;
  s.texter = &Texts();
  const QImage page = TrendPage(s);
  // The page's scale: x -10..200 left to right, y 62..-5 top to bottom. A row within the
  // boxes' width is a frame line, ink, or clear.
  const int c0 = static_cast<int>(11.0 / 210 * page.width()), c1 = static_cast<int>(130.0 / 210 * page.width());
  auto row = [&](double y) { return static_cast<int>((62 - y) / 67 * page.height()); };
  enum { kClear, kInk, kLine };
  auto kind = [&](int r) {
    int n = 0;
    for (int c = c0; c <= c1; ++c) n += qGray(page.pixel(c, r)) < 128;
    return n > 0.9 * (c1 - c0) ? kLine : n > 0 ? kInk : kClear;
  };
  for (double botten : {49.0, 37.0, 25.0, 13.0, 1.0}) {
    SCOPED_TRACE(botten);
    std::vector<int> k;
    for (int r = row(botten + 12.5); r <= row(botten + 9.5); ++r) k.push_back(kind(r));
    std::size_t i = 0, j = k.size() - 1;
    if (botten < 49) {  // past the bottom frame of the box above
      while (i < j && k[i] == kClear) ++i;
      ASSERT_EQ(k[i], kLine);
      while (i < j && k[i] == kLine) ++i;
    }
    while (j > i && k[j] == kClear) --j;  // up to the top frame of the title's own box
    ASSERT_EQ(k[j], kLine);
    while (j > i && k[j] == kLine) --j;
    EXPECT_EQ(k[i], kClear) << "a clear row above the title";
    EXPECT_EQ(k[j], kClear) << "a clear row under the title";
    EXPECT_NE(std::find(k.begin() + i, k.begin() + j, kInk), k.begin() + j) << "the title is drawn";
  }
}

// A value off its box's scale is drawn on that box's edge: a CVP below 0 stays in the CVP box
// (it once showed in the SaO2 box below), a cardiac output above 15 stays under the top of its
// box, and nothing of either reaches a neighbouring box.
TEST(PrintedRecord, PointsOffTheScaleStayInTheirOwnBox) {
  Simulation s;
  s.texter = &Texts();
  s.gSimTid = 30 * 60;
  s.gSimMinuter = 30;
  for (std::size_t m = 0; m <= 30; ++m) {
    s.gTrendHF[m] = s.gTrendSBT[m] = s.gTrendSaO2[m] = s.gTrendSvO2[m] = s.gTrendDiures[m] = -100;
    s.gTrendEtCO2[m] = s.gTrendMV[m] = -100.0f;
    s.gTrendCVT[m] = m < 15 ? -5.0f : -40.0f;  // 3.3 and 27 units below the box's bottom
    s.gTrendCI[m] = 20.0f;                      // above its box's top
  }
  const QImage page = TrendPage(s);
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) page.save(QString(dir) + "/record_print_off_scale.png");
  // The page's scale: x -10..200, y 62..-5. Inks of the two series in a band of y.
  const int c0 = static_cast<int>(10.0 / 210 * page.width()), c1 = static_cast<int>(190.0 / 210 * page.width());
  // The page's bottom edge, y -5, is the last row, not the one past it.
  auto row = [&](double y) { return std::min(static_cast<int>((62 - y) / 67 * page.height()), page.height() - 1); };
  auto count = [&](double yFran, double yTill, bool rod) {
    int n = 0;
    for (int r = row(yTill); r <= row(yFran); ++r)
      for (int c = c0; c <= c1; ++c) {
        const QColor k = page.pixelColor(c, r);
        const bool blue = k.blue() > 150 && k.red() < 120 && k.green() < 120;
        const bool red = k.red() > 150 && k.blue() < 120 && k.green() < 120;
        n += rod ? red : blue;
      }
    return n;
  };
  EXPECT_EQ(count(-5, 36.9, false), 0) << "no CVP below its box";
  EXPECT_GT(count(36.9, 37.6, false), 0) << "the CVP lies on its box's bottom edge";
  EXPECT_EQ(count(47.1, 62, true), 0) << "no cardiac output above its box";
  EXPECT_GT(count(46.4, 47.1, true), 0) << "the cardiac output lies on its box's top edge";

  // To look at: the thirty-minute case as a PDF, its CVP below 0 from minute 10 to 20.
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) {
    Simulation r;
    ScriptedCase(r);
    for (std::size_t m = 0; m <= 30; ++m) r.gTrendCVT[m] = m >= 10 && m <= 20 ? -4.0f : 6.0f;
    const UtskriftResultat u = SkrivUtJournalStandard(r, dir);
    EXPECT_TRUE(u.ok) << u.meddelande.toStdString();
  }
}

TEST(EchoPlayer, KeepsAnUnchangedClipAndKnowsEveryClip) {
  EchoPlayer e;
  e.SattKlipp("TEE_VK2.avi");
  EXPECT_EQ(e.Klipp(), "TEE_VK2.avi");
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(EkoForm(QString("TEE_VK%1.avi").arg(k)).finns) << k;
  EXPECT_GT(EkoForm("TEE_VK3.avi").vkStorlek, EkoForm("TEE_VK1.avi").vkStorlek);
  EXPECT_LT(EkoForm("TEE_VK5.avi").ejektion, EkoForm("TEE_VK2.avi").ejektion);
  EXPECT_FALSE(EkoForm("").finns);
  e.resize(240, 180);
  Shot(e, "echo.png");
}

// The mid-oesophageal four-chamber view: the probe behind the left atrium at the sector's apex,
// so both atria lie nearer to it than the ventricles, the left heart on the picture's right, and
// the left ventricle's apex in the far field. Every clip keeps that anatomy through the beat,
// and the valves are shut while the ventricles empty and open while they fill.
TEST(EchoPlayer, DrawsAMidOesophagealFourChamberView) {
  const QSizeF yta(300, 240);
  for (int k = 1; k <= 8; ++k) {
    const EkoKlippForm form = EkoForm(QString("TEE_VK%1.avi").arg(k));
    for (double fas : {0.0, 0.16, 0.5, 0.9}) {
      SCOPED_TRACE(testing::Message() << "clip " << k << " phase " << fas);
      const EkoBild b = EkoLage(yta, form, fas);
      auto djup = [&](const QRectF& e) { return QLineF(b.spets, e.center()).length(); };
      EXPECT_LT(djup(b.la), djup(b.lv));
      EXPECT_LT(djup(b.ra), djup(b.rv));
      EXPECT_LT(djup(b.la), djup(b.ra)) << "the left atrium lies against the oesophagus";
      EXPECT_GT(b.la.center().x(), b.ra.center().x());
      EXPECT_GT(b.lv.center().x(), b.rv.center().x());
      EXPECT_LT(b.la.bottom(), b.lv.center().y());
      EXPECT_GT(b.lv.bottom() - b.spets.y(), 0.75 * b.radie) << "the apex in the far field";
      EXPECT_LT(b.lv.bottom() - b.spets.y(), b.radie);
      EXPECT_GE(b.rv.bottom(), b.rv.top());
    }
  }
  const EkoKlippForm normal = EkoForm("TEE_VK2.avi");
  EXPECT_EQ(EkoLage(yta, normal, 0.16).klaffOppning, 0.0);
  EXPECT_EQ(EkoLage(yta, normal, 0.6).klaffOppning, 1.0);
  EXPECT_LT(EkoLage(yta, normal, 0.16).lv.height(), EkoLage(yta, normal, 0.6).lv.height()) << "systole empties it";
}

}  // namespace
}  // namespace qv
