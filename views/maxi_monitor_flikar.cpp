// The circulation, ventilation, echo and alarm tabs of the patient monitor.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/simulation.h"
#include "views/echo_player.h"
#include "views/lampa.h"
#include "views/maxi_monitor.h"
#include "views/trace_view.h"

namespace qv {

namespace {

// Builds four pages of the large monitor: the circulation trace, the ventilation trace with its
// read-outs and gas table, the echo player, and the alarm list. It also holds the setters that
// later update those pages. Each Bygg method creates a parentless page, or, for ventilation, one
// parented to the monitor. It keeps pointers to the parts that change in members, and the setters
// reach named labels through Las and SattText. Scale marks and captions beside a trace use the
// trace's own Skala to turn a user y into a pixel row. That keeps them level with the lines drawn
// in the trace.
QString Q(const std::string& s) { return QString::fromStdString(s); }
QColor Farg(Rgb c) { return QColor(c.r, c.g, c.b); }
// Pixel sizes of the circulation (Picture4) and ventilation (Picture1) trace widgets. The scale
// columns beside them take the same heights, so their marks line up with the trace lines.
constexpr QSize kPicture4(560, 430);
constexpr QSize kPicture1(420, 250);
const QColor kOrange(255, 165, 0);

// A column of scale marks beside a picture: each text at the height of a user y.
QWidget* SkalKolumn(const Skala& sk, int hojd, const std::vector<std::pair<double, QString>>& marken, QColor farg) {
  // The column has the trace's height and a fixed 30 px width, so a mark computed from the scale
  // falls on the same row as the trace line it labels.
  auto* kol = new QWidget;
  kol->setFixedSize(30, hojd);
  for (const auto& [y, text] : marken) {
    auto* l = new QLabel(text, kol);
    l->setStyleSheet(QString("color: %1; font-size: 8pt;").arg(farg.name()));
    l->adjustSize();
    // The scale's top value maps to pixel row 0, and smaller values move down in proportion to the
    // column height.
    const int py = static_cast<int>((sk.topp - y) / sk.Hojd() * hojd);
    // Each mark is right-aligned 2 px from the column edge and centred vertically on its computed
    // row.
    l->move(kol->width() - l->width() - 2, py - l->height() / 2);
  }
  return kol;
}

}  // namespace

// The circulation page: one trace widget with pressure grid lines and lead and channel captions,
// and a scale column on its left.
QWidget* MaxiMonitor::ByggCirkulation() {
  auto* sida = new QWidget;
  sida->setObjectName("CirkulationsPanel");
  // Trace coordinates are in monitor units, spanning the monitor's full width and height, so the
  // captions below are placed in those units and not in pixels.
  const Skala sk{0, kMonitorBredd, 0, kMonitorHojd};
  picture4_ = new TraceView(sk, farg::Svart, kPicture4, sida);
  picture4_->setObjectName("Picture4");
  picture4_->SattLucka(12);
  // 200, 100 and 0 mmHg: a pressure p is drawn at y 50 + p.
  for (double y : {250.0, 150.0, 50.0}) picture4_->LaggTillLinje(y, QColor(110, 110, 110), Qt::DashDotLine);
  const QColor gron = Farg(farg::Gron);
  picture4_->LaggTillEtikett(4, 388, "II", gron);
  // Starts empty. It is named so it can be found and filled later; STLabel4 below works the same
  // way.
  picture4_->LaggTillEtikett(34, 388, "", kOrange, "STLabel3");
  picture4_->LaggTillEtikett(4, 332, "V5", gron);
  picture4_->LaggTillEtikett(34, 332, "", kOrange, "STLabel4");
  picture4_->LaggTillEtikett(560, 262, "AP", Farg(farg::Rod));
  picture4_->LaggTillEtikett(560, 244, "PA", Farg(farg::Gul));
  // The last wedge reading ends just short of the "PA" legend, however long it grows.
  picture4_->LaggTillEtikett(553, 244, "---", Farg(farg::Gul), "Label38", true);
  picture4_->LaggTillEtikett(560, 226, "CVP", Farg(farg::LjusBla));
  picture4_->LaggTillEtikett(560, 38, "SaO2", Farg(farg::Vit));
  auto* kurvPanel = new QWidget;
  kurvPanel->setObjectName("KurvPanel");
  auto* kl = new QHBoxLayout(kurvPanel);
  kl->setContentsMargins(0, 0, 0, 0);
  kl->setSpacing(2);
  // The pressure marks sit at the same y values as the dashed grid lines, so "200", "100" and "0"
  // label them.
  kl->addWidget(SkalKolumn(sk, kPicture4.height(),
                           {{250, "200"}, {150, "100"}, {50, "0"}, {355, "II"}, {305, "V5"}}, QColor(200, 200, 200)));
  kl->addWidget(picture4_);
  // The stretch under the trace panel keeps the panel at the top of the page when the tab is
  // taller than the trace.
  auto* lay = new QVBoxLayout(sida);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(kurvPanel);
  lay->addStretch(1);
  return sida;
}

QWidget* MaxiMonitor::ByggVentilation() {
  auto* sida = new QWidget(this);  // in the monitor from the start: its captions take its look
  sida->setObjectName("VentilationsPanel");
  // The x range of 0 to 20 matches the "0s" and "20s" time captions under the picture; y runs from
  // -1 to 300 in trace units.
  const Skala sk{0, 20, -1, 300};
  picture1_ = new TraceView(sk, farg::Gra, kPicture1, sida);
  picture1_->setObjectName("Picture1");
  picture1_->Canvas().SattLinjeBredd(1.6);
  const QColor rutnat(64, 64, 64);
  // Five grid rows, each with its range caption at x 16.2, 7 units above its line, near the right
  // end of the 20-unit time span.
  const std::pair<double, const char*> rutor[] = {
      {250, "25 mmHg"}, {200, "0 mmHg"}, {150, "1000 ml/s"}, {100, "0 ml/s"}, {50, "5 kPa"}};
  for (const auto& [y, text] : rutor) {
    picture1_->LaggTillLinje(y, rutnat, Qt::DotLine);
    picture1_->LaggTillEtikett(16.2, y + 7, text, QColor(40, 40, 40));
  }
  auto* axlar = new QWidget(sida);
  // The three axis captions sit between the grid bands they name: 225 between the 250 and 200
  // lines, 125 between 150 and 100, and 25 under 50. The numbers are text ids for s_.Text.
  const std::pair<double, int> axelTexter[] = {{225, 1742}, {125, 1743}, {25, 1744}};
  std::vector<std::pair<double, QLabel*>> axelEtiketter;
  for (const auto& [y, nr] : axelTexter) {
    auto* l = new QLabel(Q(s_.Text(nr)), axlar);
    l->setObjectName(nr == 1742 ? "Tryck" : nr == 1743 ? "Label6" : "Label10");
    l->setProperty("roll", "rubrik");
    axelEtiketter.emplace_back(y, l);
  }
  // The column takes the width of its longest caption, in the look the style sheet gives it.
  int axelBredd = 70;
  for (auto& [y, l] : axelEtiketter) {
    // Polishing first applies the style sheet's font for the "rubrik" role. Without it, adjustSize
    // would measure the caption in the default font and the column could clip it.
    l->ensurePolished();
    l->adjustSize();
    // 4 px beyond the widest caption leaves room for the 2 px right inset used when the captions
    // are placed. For example, a 90 px caption makes the column 94 px; narrow captions keep the 70
    // px minimum.
    axelBredd = std::max(axelBredd, l->width() + 4);
  }
  axlar->setFixedSize(axelBredd, kPicture1.height());
  for (auto& [y, l] : axelEtiketter)
    l->move(axlar->width() - l->width() - 2, static_cast<int>((sk.topp - y) / sk.Hojd() * kPicture1.height()) - l->height() / 2);
  auto* tidAxel = new QHBoxLayout;
  // The left margin equals the axis column plus the 2 px spacing of the picture row, so "0s"
  // starts at the picture's left edge. The legend below uses the same margin.
  tidAxel->setContentsMargins(axelBredd + 2, 0, 0, 0);
  tidAxel->addWidget(new QLabel("0s"));
  tidAxel->addStretch(1);
  tidAxel->addWidget(new QLabel("20s"));
  auto* bild = new QHBoxLayout;
  bild->setSpacing(2);
  bild->addWidget(axlar);
  bild->addWidget(picture1_);

  // Legend: the colour of each breathing phase.
  auto* legend = new QHBoxLayout;
  legend->setContentsMargins(axelBredd + 2, 0, 0, 0);
  const std::tuple<const char*, int, Rgb> faser[] = {
      {"Label25", 1753, farg::Rod}, {"Label26", 1754, farg::Gul}, {"Label27", 1755, farg::Bla}};
  for (const auto& [namn, nr, f] : faser) {
    auto* streck = new QLabel;
    // An 18×3 px strip filled with the phase colour serves as the legend swatch.
    streck->setFixedSize(18, 3);
    streck->setStyleSheet(QString("background: %1;").arg(Farg(f).name()));
    legend->addWidget(streck);
    legend->addWidget(Etikett(namn, Q(s_.Text(nr))));
    legend->addSpacing(8);
  }
  legend->addStretch(1);

  // Ventilation read-outs.
  auto* las = new QWidget;
  las->setObjectName("SSPanel58");
  auto* lg = new QVBoxLayout(las);
  lg->setContentsMargins(0, 0, 0, 0);
  lg->setSpacing(1);
  // Each row names a caption label and its text id, a value label, and a unit label and its text
  // id. They are stacked vertically as caption, value and unit.
  const std::tuple<const char*, int, const char*, const char*, int> rader[] = {
      {"SSPanel76", 1721, "SSPanel65", "SSPanel66", 1716},
      {"SSPanel64", 1723, "SSPanel62", "SSPanel63", 1725},
      {"SSPanel61", 1726, "SSPanel59", "SSPanel60", 1727},
      {"SSPanel73", 1728, "SSPanel10", "SSPanel72", 1729},
  };
  for (const auto& [rubrik, rt, varde, enhet, et] : rader) {
    auto* r = Etikett(rubrik, Q(s_.Text(rt)), "rubrik");
    // Value labels start empty and are found by their object names when read-outs are written.
    auto* v = Etikett(varde, "", "litet");
    v->setStyleSheet("color: #ffec8c;");
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* e = Etikett(enhet, Q(s_.Text(et)), "enhet");
    e->setAlignment(Qt::AlignRight);
    lg->addWidget(r);
    lg->addWidget(v);
    lg->addWidget(e);
  }
  lg->addStretch(1);
  // The copy of the arterial pressure on this tab lies outside the visible area.
  auto* artKopia = Etikett("SSPanel74", "");
  // Parented to the page though not in any layout, so it is destroyed with the page and stays
  // hidden.
  artKopia->setParent(sida);
  artKopia->hide();

  // Gas table: inspired and end-tidal per cent.
  auto* gas = new QGroupBox;
  gas->setObjectName("Gastabell");
  auto* gg = new QGridLayout(gas);
  gg->setContentsMargins(6, 6, 6, 4);
  gg->setHorizontalSpacing(14);
  gg->setVerticalSpacing(0);
  auto* inspRubrik = Etikett("Etikett7", Q(s_.Text(1751)), "rubrik");
  auto* expRubrik = Etikett("Etikett6", Q(s_.Text(1752)), "rubrik");
  gg->addWidget(inspRubrik, 0, 1, Qt::AlignRight);
  gg->addWidget(expRubrik, 0, 2, Qt::AlignRight);
  // Each gas row lists its name label and text id, then the inspired and end-tidal value labels. A
  // text id of 0 makes the row show the literal "CO2".
  const std::tuple<const char*, int, const char*, const char*> gaser[] = {
      {"Label13", 1745, "SSPanel38", "SSPanel44"}, {"Label11", 1746, "SSPanel39", "SSPanel45"},
      {"Label8", 1747, "SSPanel40", "SSPanel46"},  {"Label7", 1748, "SSPanel41", "SSPanel47"},
      {"Label9", 1749, "SSPanel42", "SSPanel48"},  {"Label12", 1750, "SSPanel43", "SSPanel49"},
      {"Label28", 0, "SSPanel71", "SSPanel13"},
  };
  // Row 0 holds the inspired and end-tidal headers, so gas rows start at 1.
  int rad = 1;
  for (const auto& [namn, nr, insp, exp] : gaser) {
    gg->addWidget(Etikett(namn, nr ? Q(s_.Text(nr)) : QString("CO2")), rad, 0);
    // Inspired values go in column 1 and end-tidal values in column 2, under their headers.
    for (auto [panel, kol] : {std::pair{insp, 1}, std::pair{exp, 2}}) {
      auto* v = Etikett(panel, "");
      v->setStyleSheet("color: #ffffff; font-weight: bold;");
      v->setAlignment(Qt::AlignRight);
      gg->addWidget(v, rad, kol);
    }
    ++rad;
  }
  // Nitrogen fractions are kept but not shown.
  for (const char* n : {"Label40", "Label42", "Label43"}) {
    auto* l = Etikett(n, "");
    l->setParent(gas);
    l->hide();
  }

  // The left column stacks picture, time axis and legend. The read-outs take the rest of the top
  // row's width with stretch 1, and the gas table spans the page below.
  auto* vanster = new QVBoxLayout;
  vanster->setSpacing(2);
  vanster->addLayout(bild);
  vanster->addLayout(tidAxel);
  vanster->addLayout(legend);
  auto* ovre = new QHBoxLayout;
  ovre->addLayout(vanster);
  ovre->addWidget(las, 1);
  auto* lay = new QVBoxLayout(sida);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addLayout(ovre);
  lay->addWidget(gas);
  lay->addStretch(1);
  return sida;
}

// The echo page: the player between two equal stretches, a hidden speed notice, and a "no probe"
// label that is visible at first. SattEkoNotis and SattIngenSond toggle those two labels.
QWidget* MaxiMonitor::ByggEko() {
  auto* sida = new QWidget;
  sida->setObjectName("TEEPanel");
  sida->setStyleSheet("background: #000000;");
  eko_ = new EchoPlayer(sida);
  eko_->setObjectName("FXVid1");
  auto* hastighet = Etikett("SSPanel69", Q(s_.Text(1768)));
  hastighet->setWordWrap(true);
  hastighet->setAlignment(Qt::AlignCenter);
  hastighet->setStyleSheet("color: #ffec8c; font-size: 10pt;");
  hastighet->hide();
  auto* ingen = Etikett("SSPanel70", Q(s_.Text(1769)));
  ingen->setAlignment(Qt::AlignCenter);
  ingen->setStyleSheet("color: #c0c0c0; font-size: 14pt; font-weight: bold;");
  auto* lay = new QVBoxLayout(sida);
  lay->addStretch(1);
  // Stretch 4 against the two stretches of 1 gives the player most of the page height.
  lay->addWidget(eko_, 4);
  lay->addWidget(hastighet);
  lay->addWidget(ingen);
  lay->addStretch(1);
  return sida;
}

// Keeps the file name in ekoKlipp_ as well as passing it to the player. This needs eko_, so
// ByggEko must have run first.
void MaxiMonitor::SattEkoKlipp(const QString& fil) {
  ekoKlipp_ = fil;
  eko_->SattKlipp(fil);
}

// Clears both the visible arterial value and its hidden copy on the ventilation page; a label that
// is not found is skipped.
void MaxiMonitor::TomArtarTryck() {
  for (const char* namn : {"SSPanel1", "SSPanel74"})
    if (QLabel* l = Las(namn)) l->clear();
}

void MaxiMonitor::SattDefRemsa(TraceView* remsa) { defRemsa_ = remsa; }

// Puts back the same "---" text the wedge label was created with.
void MaxiMonitor::VisaIngenKil() { SattText("Label38", "---"); }

// If the notice label is not found, nothing changes.
void MaxiMonitor::SattEkoNotis(bool synlig) {
  if (QLabel* l = Las("SSPanel69")) l->setVisible(synlig);
}

void MaxiMonitor::SattIngenSond(bool synlig) {
  if (QLabel* l = Las("SSPanel70")) l->setVisible(synlig);
}

// The alarm page: a grid of alarms, two per row, followed by two check boxes for alarm sound and
// for showing limits.
QWidget* MaxiMonitor::ByggLarm() {
  auto* sida = new QWidget;
  sida->setObjectName("LarmPanel");
  auto* gg = new QGridLayout;
  gg->setHorizontalSpacing(8);
  gg->setVerticalSpacing(6);
  // Name labels and limit captions of the twelve alarms (texts and control names).
  struct Larm {
    const char* namn;
    int namnText;
    const char* granstext;
    int gransText;
    const char* enhet;
  };
  // Entry 0 is empty, so index k runs from 1 and matches the 1-based larmLampor_, larmGranser_ and
  // kLarmStandardGranser.
  const Larm larm[kAntalLarm + 1] = {
      {},
      {"LarmEtikett1", 1770, "LarmEtikett13", 1790, "/min"},
      {"LarmEtikett2", 1771, "LarmEtikett15", 1791, "/min"},
      {"LarmEtikett3", 1772, "LarmEtikett14", 1792, "mmHg"},
      {"LarmEtikett4", 1773, "LarmEtikett24", 1793, "mmHg"},
      {"LarmEtikett5", 1774, "LarmEtikett16", 1794, "l/min"},
      {"LarmEtikett8", 1775, "LarmEtikett23", 1795, "%"},
      {"LarmEtikett6", 1776, "LarmEtikett17", 1796, "cmH2O"},
      {"LarmEtikett9", 1777, "LarmEtikett22", 1797, "cmH2O"},
      {"LarmEtikett7", 1778, "LarmEtikett18", 1798, "%"},
      {"LarmEtikett10", 1779, "LarmEtikett21", 1799, "ml/h"},
      {"LarmEtikett11", 1780, "LarmEtikett19", 1800, "%"},
      {"LarmEtikett12", 1781, "LarmEtikett20", 1801, "%"},
  };
  for (int k = 1; k <= kAntalLarm; ++k) {
    // Each alarm takes five grid columns, and odd and even k share a row. For example, k = 3 gives
    // row 1 at column 0, and k = 4 gives row 1 at column 6; column 5 is the gap between the two.
    const int rad = (k - 1) / 2, kol = (k - 1) % 2 * 6;
    // Each lamp starts light green.
    auto* lampa = new FargLampa(FargLampa::Form::Rektangel, QColor(128, 255, 128));
    lampa->setObjectName(QString("LarmBild%1").arg(k));
    lampa->setFixedSize(22, 22);
    larmLampor_[k] = lampa;
    auto* namn = Etikett(larm[k].namn, Q(s_.Text(larm[k].namnText)));
    namn->setMinimumWidth(120);
    auto* grans = Etikett(larm[k].granstext, Q(s_.Text(larm[k].gransText)), "enhet");
    // The limit field starts with the alarm's default limit text.
    auto* text = new QLineEdit(kLarmStandardGranser[k]);
    text->setObjectName(QString("LarmText%1").arg(k));
    text->setAlignment(Qt::AlignCenter);
    text->setFixedWidth(46);
    larmGranser_[k] = text;
    auto* enhet = Etikett(QString("LarmLabel%1").arg(k), QString::fromUtf8(larm[k].enhet), "enhet");
    // The limit caption, field and unit start hidden and are collected so the "show limits" box
    // can toggle them all at once.
    for (QWidget* w : {static_cast<QWidget*>(grans), static_cast<QWidget*>(text), static_cast<QWidget*>(enhet)}) {
      w->setVisible(false);
      granserVisas_.push_back(w);
    }
    gg->addWidget(lampa, rad, kol);
    gg->addWidget(namn, rad, kol + 1);
    gg->addWidget(grans, rad, kol + 2, Qt::AlignRight);
    gg->addWidget(text, rad, kol + 3);
    gg->addWidget(enhet, rad, kol + 4);
  }
  // Column 5 stays empty; its minimum width keeps the left and right alarm blocks apart.
  gg->setColumnMinimumWidth(5, 18);

  auto* ljudRam = new QGroupBox(Q(s_.Text(1782)));
  ljudRam->setObjectName("LarmPanel3D1");
  larmLjud_ = new QCheckBox(Q(s_.Text(1784)));
  larmLjud_->setObjectName("LarmCheck3D1");
  // Writes the sound setting into the simulation as -1 for on and 0 for off, the same values the
  // window-open flags use.
  connect(larmLjud_, &QCheckBox::toggled, this, [this](bool pa) { s_.gAlarmSound = pa ? -1 : 0; });
  (new QVBoxLayout(ljudRam))->addWidget(larmLjud_);
  ljudRam->setMinimumWidth(170);
  auto* visaRam = new QGroupBox(Q(s_.Text(1783)));
  visaRam->setObjectName("LarmPanel3D2");
  visaGranser_ = new QCheckBox(Q(s_.Text(1785)));
  visaGranser_->setObjectName("LarmCheck3D2");
  // Each toggle shows or hides every limit widget gathered in the loop above.
  connect(visaGranser_, &QCheckBox::toggled, this, [this](bool pa) {
    for (QWidget* w : granserVisas_) w->setVisible(pa);
  });
  (new QVBoxLayout(visaRam))->addWidget(visaGranser_);
  visaRam->setMinimumWidth(170);
  auto* knappar = new QHBoxLayout;
  knappar->addWidget(ljudRam);
  knappar->addWidget(visaRam);
  knappar->addStretch(1);

  auto* lay = new QVBoxLayout(sida);
  lay->setContentsMargins(8, 12, 8, 8);
  lay->addLayout(gg);
  lay->addSpacing(16);
  lay->addLayout(knappar);
  lay->addStretch(1);
  return sida;
}

}  // namespace qv
