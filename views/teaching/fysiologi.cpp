/*
 * Builds the eight-tab physiology teaching window and keeps its value boxes in step with the
 * simulation. The constructor builds every tab's frame up front. Box registers each value label by
 * name in boxar_, and each per-tab read-out asks the teaching logic for a struct of finished
 * strings and writes them through SattText under those names, so a box must exist before it can be
 * written. The simulation's open flag and its six per-tab flags are shared state: ValjFlik lowers
 * all six and raises only the chosen live tab's, while tabs 7 and 8 are filled once, when chosen.
 * Closing or deleting the window lowers every flag.
 */
#include "views/teaching/fysiologi.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/simulation.h"
#include "views/lampa.h"
#include "views/logic/teaching_fysiologi.h"
#include "views/teaching/teaching_charts.h"
#include "views/teaching/teaching_widgets.h"

namespace qv {

namespace {

// A framed group; the "roll" property set to "panel" gives a style sheet a property to match, the
// same way Not marks its labels "not".
QFrame* Panel(const QString& namn = {}) {
  auto* f = new QFrame;
  if (!namn.isEmpty()) f->setObjectName(namn);
  f->setProperty("roll", "panel");
  return f;
}

// A caption over its box, as one cell of a diagram.
QWidget* Cell(QLabel* rubrik, QLabel* box) {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  l->addWidget(rubrik);
  l->addWidget(box);
  return w;
}

// A caption marked with the "not" role, the same role the legend texts of tab 5 carry.
QLabel* Not(const QString& text, const QString& namn = {}) {
  QLabel* l = Rubrik(text, namn);
  l->setProperty("roll", "not");
  return l;
}

// Maps tabs 1..6 to their refresh flag in the simulation. Tabs 7 and 8 get nullptr, and ValjFlik
// uses that null to pick their one-time fill instead of a live refresh.
int16_t* Flagga(Simulation& s, int flik) {
  switch (flik) {
    case 1: return &s.gFysCirkulationVisas;
    case 2: return &s.gFysHjartaVisas;
    case 3: return &s.gFysVentilationVisas;
    case 4: return &s.gFysMetabolismVisas;
    case 5: return &s.gFysNervsystemVisas;
    case 6: return &s.gFysNjurarVisas;
    default: return nullptr;
  }
}

// Walks only 1..6, where Flagga never returns null, so the dereference holds.
void RensaFlikflaggor(Simulation& s) {
  for (int k = 1; k <= 6; ++k) *Flagga(s, k) = 0;
}

}  // namespace

Fysiologi::Fysiologi(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  QStringList flikar;
  // Eight captions from strings 901..908, one per frame below and in the same order, so caption n
  // names the frame at index n-1.
  for (int n = 901; n <= 908; ++n) flikar << T(n);
  const FlikKropp k = ByggFlikKropp(this, "Fysiologi", T(900), flikar,
                                    {ByggCirkulation(), ByggHjarta(), ByggVentilation(), ByggMetabolism(),
                                     ByggNervsystem(), ByggNjurar(), ByggNormal(), ByggO2diss()});
  flikar_ = k.flikar;
  ramar_ = k.ramar;
  setFixedSize(860, 450);

  // Tab 1 is shown first, which is why the constructor raises the circulation flag together with
  // the open flag.
  ramar_->setCurrentIndex(0);
  // The tab bar counts from 0 and ValjFlik from 1.
  connect(flikar_, &QTabBar::currentChanged, this, [this](int i) { ValjFlik(i + 1); });
  // A click on the tab already on show is a choice too (tab 8 draws its grid again).
  connect(flikar_, &QTabBar::tabBarClicked, this, [this](int i) {
    // Qt passes -1 when the click hits no tab. A click on another tab is left to currentChanged,
    // so ValjFlik runs only once per change.
    if (i >= 0 && i == flikar_->currentIndex()) ValjFlik(i + 1);
  });
  // -1 marks a flag as raised and 0 as lowered, the same values that ValjFlik and the unload use.
  s_.gFysiologiOppen = -1;
  s_.gFysCirkulationVisas = -1;
}

// Covers deletion without a close as well: the open flag and all six tab flags go back to 0.
Fysiologi::~Fysiologi() {
  s_.gFysiologiOppen = 0;
  RensaFlikflaggor(s_);
}

// Closing is the unload: no read-out runs again, even before the window is deleted.
void Fysiologi::closeEvent(QCloseEvent* e) {
  s_.gFysiologiOppen = 0;
  RensaFlikflaggor(s_);
  QWidget::closeEvent(e);
}

// Fetches string number n from the simulation's text table and converts it to a QString.
QString Fysiologi::T(int n) const { return Q(s_.Text(n)); }

// Counts from 1, matching ValjFlik and the flag numbers.
int Fysiologi::Flik() const { return ramar_->currentIndex() + 1; }

// Registers the label under namn so SattText and Text can reach it. Building a second box under
// the same name replaces the entry, so only the later box would be written.
QLabel* Fysiologi::Box(const QString& namn, const QString& start, int bredd) {
  QLabel* l = VardeRuta(namn, start, bredd);
  boxar_[namn] = l;
  return l;
}

// An unregistered name is passed over silently. A row of tab 7 built with a fixed value has no
// box, so its Label number is simply skipped.
void Fysiologi::SattText(const char* namn, const std::string& text) {
  if (auto it = boxar_.find(namn); it != boxar_.end()) it->second->setText(Q(text));
}

// Returns an empty string for a name with no box.
QString Fysiologi::Text(const QString& namn) const {
  auto it = boxar_.find(namn);
  return it == boxar_.end() ? QString() : it->second->text();
}

// Choosing a tab moves the refresh to it: every tab flag goes down first, so at most one live
// tab is refreshed, and none while the normal values or the dissociation chart are on show.
void Fysiologi::ValjFlik(int flik) {
  // Anything outside 1..8 is ignored, and no flag changes.
  if (flik < 1 || flik > 8) return;
  RensaFlikflaggor(s_);
  // The blocker keeps currentChanged from calling ValjFlik again when the tab is chosen from code
  // rather than by a click.
  if (flikar_->currentIndex() != flik - 1) {
    const QSignalBlocker b(flikar_);
    flikar_->setCurrentIndex(flik - 1);
  }
  ramar_->setCurrentIndex(flik - 1);
  if (int16_t* f = Flagga(s_, flik)) {
    *f = -1;
  } else if (flik == 7) {
    // Fills Label70..Label78 in order: v[0] goes to Label70, which ByggNormal gave to row 1 (69 +
    // 1), and v[8] goes to Label78.
    const auto v = NormalvardenPatient(s_, DecimalTecken());
    for (int i = 0; i < 9; ++i) SattText(QString("Label%1").arg(70 + i).toUtf8().constData(), v[static_cast<std::size_t>(i)]);
  } else {
    RitaO2dissRutnat();
  }
}

// ---------------------------------------------------------------------------------------------
// Tab 1: three ways to the cardiac output.

QWidget* Fysiologi::ByggCirkulation() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameCirkulation");
  auto* g = new QGridLayout(ram);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(10);

  // Keeps each conversion-factor label in faktorEtiketter_ at index i: 0 and 1 on the pulmonary
  // row, 2 and 3 on the systemic row. This is how ValjEnhet can hide all four at once.
  auto faktor = [this](int i, const char* namn, const char* text) {
    QLabel* l = new QLabel(text);
    l->setObjectName(namn);
    l->setStyleSheet("font-weight: bold;");
    faktorEtiketter_[static_cast<std::size_t>(i)] = l;
    return l;
  };
  // (upper - lower) / resistance = output: the pulmonary and the systemic equation.
  auto tryckfall = [&](int rad, std::array<std::pair<int, const char*>, 2> tryck, std::array<const char*, 2> box,
                       std::pair<int, const char*> resistans, const char* resBox, int fakt, QLabel* normal) {
    g->addWidget(Tecken("("), rad, 0);
    g->addWidget(Cell(Rubrik(T(tryck[0].first), tryck[0].second), Box(box[0])), rad, 1);
    g->addWidget(Tecken("-"), rad, 2);
    g->addWidget(Cell(Rubrik(T(tryck[1].first), tryck[1].second), Box(box[1])), rad, 3);
    g->addWidget(Tecken(")  /"), rad, 4);
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(Rubrik(T(resistans.first), resistans.second));
    auto* h = new QHBoxLayout;
    h->addWidget(Box(resBox, {}, 150));
    h->addWidget(faktor(fakt, fakt == 0 ? "Label6" : "Label13", "*"));
    // 0.0125 is 1/80, since 1 mmHg*min/l equals 80 dyne*s/cm^5. For example, 1200 dyne*s/cm^5 x
    // 0.0125 = 15 mmHg*min/l.
    h->addWidget(faktor(fakt + 1, fakt == 0 ? "Label5" : "Label11", "0.0125"));
    l->addLayout(h);
    l->addWidget(normal);
    g->addWidget(w, rad, 5);
  };
  // Kept so ValjEnhet can switch the pulmonary note between strings 916 and 923 when the unit
  // changes.
  label9_ = Not(T(916), "Label9");
  // The pulmonary equation: Etikett3 and Etikett4 receive pamp and paop, and Etikett17 the PVR.
  tryckfall(0, {{{913, "Etikett11"}, {914, "Etikett12"}}}, {"Etikett3", "Etikett4"}, {915, "Etikett15"}, "Etikett17", 0,
            label9_);
  // Named so the read-out can find and hide it; the systemic row's "=" has no name and always
  // stays visible.
  g->addWidget(Tecken("=", "Etikett19"), 0, 6);

  // heart rate x stroke volume
  g->addWidget(Cell(Rubrik(T(917), "Etikett9"), Box("Etikett7")), 1, 1);
  g->addWidget(Tecken("x"), 1, 2);
  g->addWidget(Cell(Rubrik(T(918), "Etikett10"), Box("Etikett8")), 1, 3);
  g->addWidget(Tecken("=", "Etikett20"), 1, 6);

  label10_ = Not(T(926), "Label10");
  // The systemic equation: Etikett6 and Etikett5 receive MAP and CVP, and Etikett18 the SVR.
  tryckfall(2, {{{920, "Etikett13"}, {921, "Etikett14"}}}, {"Etikett6", "Etikett5"}, {922, "Etikett16"}, "Etikett18", 2,
            label10_);
  g->addWidget(Tecken("="), 2, 6);

  // The cardiac output the three equations share, and its index.
  auto* co = Panel();
  {
    auto* l = new QVBoxLayout(co);
    l->addWidget(Rubrik(T(919), "Etikett2"));
    l->addWidget(Box("Etikett1", {}, 100));
    l->addSpacing(8);
    l->addWidget(Rubrik("Cardiac Index"));
    l->addWidget(Box("SSPanel2", {}, 100));
  }
  // Spans rows 0..2 in column 7, so each of the three "=" signs points at the one shared cardiac
  // output.
  g->addWidget(co, 0, 7, 3, 1, Qt::AlignVCenter);

  // Blood volume and haematocrit.
  auto* blod = Panel();
  {
    auto* l = new QHBoxLayout(blod);
    QLabel* bv = Box("Label1", {}, 110);
    bv->setToolTip("Blood volume");
    QLabel* evf = Box("Label3", {}, 70);
    evf->setToolTip("Hematocrit");
    l->addWidget(Cell(Rubrik(T(928), "Label2"), bv));
    l->addWidget(Cell(Rubrik(T(927), "Label4"), evf));
  }
  g->addWidget(blod, 3, 5, 1, 3);

  // The resistance unit; a click on the panel itself opens the special values.
  panel3D1_ = Panel("Panel3D1");
  panel3D1_->setCursor(Qt::PointingHandCursor);
  // Routes the panel's own mouse events through eventFilter, which turns a release on the bare
  // panel into a request for the special values.
  panel3D1_->installEventFilter(this);
  {
    auto* l = new QVBoxLayout(panel3D1_);
    l->addWidget(Rubrik(T(924)));
    // Neither button starts out checked, so until one is clicked the read-out receives false, the
    // same as the dyne choice; the captions and visible factors built here match that state.
    option3D1_ = new QRadioButton("mmHg*min/l ");
    option3D1_->setObjectName("Option3D1");
    option3D2_ = new QRadioButton("dyne*s/cm^5 ");
    option3D2_->setObjectName("Option3D2");
    auto* grupp = new QButtonGroup(panel3D1_);
    grupp->addButton(option3D1_);
    grupp->addButton(option3D2_);
    l->addWidget(option3D1_);
    l->addWidget(option3D2_);
    connect(option3D1_, &QRadioButton::clicked, this, [this] { ValjEnhet(true); });
    connect(option3D2_, &QRadioButton::clicked, this, [this] { ValjEnhet(false); });
  }
  g->addWidget(panel3D1_, 3, 0, 1, 4);
  // Row 4 takes the spare height, which keeps rows 0..3 packed at the top.
  g->setRowStretch(4, 1);
  return ram;
}

// Acts on the release, not the press. It consumes the event only when it is handled here, and
// calls visaSpecial only if one has been set. Every other event goes to the base filter.
bool Fysiologi::eventFilter(QObject* o, QEvent* e) {
  if (o == panel3D1_ && e->type() == QEvent::MouseButtonRelease) {
    // A click beside an option's text still belongs to the option, not to the panel.
    const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
    if (qobject_cast<QRadioButton*>(panel3D1_->childAt(pos))) return false;
    if (visaSpecial) visaSpecial();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

// The factor labels turn dyne*s/cm^5 into mmHg*min/l; with that unit chosen they have nothing
// left to explain.
void Fysiologi::ValjEnhet(bool mmHgMinL) {
  const QSignalBlocker b1(option3D1_), b2(option3D2_);
  (mmHgMinL ? option3D1_ : option3D2_)->setChecked(true);
  for (QLabel* l : faktorEtiketter_) l->setVisible(!mmHgMinL);
  label9_->setText(T(mmHgMinL ? 923 : 916));
  label10_->setText(T(mmHgMinL ? 925 : 926));
}

void Fysiologi::FysCirkulationUtmatning() {
  // Whether mmHg*min/l is checked is passed to the logic, so the resistances come back already in
  // the unit on show.
  const auto t = qv::FysCirkulationUtmatning(s_, option3D1_->isChecked(), DecimalTecken());
  SattText("Etikett3", t.pamp);
  SattText("Etikett4", t.paop);
  SattText("Etikett17", t.pvr);
  // Looked up by object name, because these two are not registered as boxes.
  for (const char* n : {"Etikett19", "Etikett20"})
    if (auto* l = findChild<QLabel*>(n)) l->setVisible(t.likhetSynlig);
  SattText("Etikett1", t.co);
  SattText("SSPanel2", t.ci);
  SattText("Etikett7", t.puls);
  SattText("Etikett8", t.slagvolym);
  SattText("Etikett6", t.map);
  SattText("Etikett5", t.cvp);
  SattText("Etikett18", t.svr);
  SattText("Label1", t.blodvolymAndring);
  SattText("Label3", t.evf);
}

// ---------------------------------------------------------------------------------------------
// Tab 2: each ventricle's work and oxygen balance, and the pump factor they make together.

QWidget* Fysiologi::ByggHjarta() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameCor");
  auto* g = new QGridLayout(ram);
  g->setHorizontalSpacing(8);
  // Each caption is named CorPanel3D1_<item>, where item comes from the table below rather than
  // the row order.
  auto cap = [this](int item, const QString& text) {
    return Rubrik(text, QString("CorPanel3D1_%1").arg(item));
  };
  // When a fixed text (fastV or fastH) is set, it replaces the string number as the caption.
  struct Rad {
    int capV, textV;  // caption item, string number or 0 for a fixed caption
    const char* fastV;
    const char* boxV;
    int capH, textH;
    const char* fastH;
    const char* boxH;
  };
  // Each row is a ratio with its lamp: stroke work over its maximum (CorText8/18 and 9/19), then
  // oxygen use over delivery (CorText1/10 and 2/11) for each ventricle.
  const Rad rader[] = {
      {3, 952, nullptr, "CorText8", 11, 0, "LVSWmax", "CorText18"},
      {4, 953, nullptr, "CorText9", 12, 0, "RVSWmax", "CorText19"},
      {0, 956, nullptr, "CorText1", 5, 954, nullptr, "CorText10"},
      {10, 957, nullptr, "CorText2", 6, 955, nullptr, "CorText11"},
  };
  int r = 0;
  for (const Rad& rad : rader) {
    g->addWidget(cap(rad.capV, rad.fastV ? QString(rad.fastV) : T(rad.textV)), r, 0);
    g->addWidget(Box(rad.boxV, {}, 120), r, 1);
    g->addWidget(Tecken("/"), r, 2);
    g->addWidget(cap(rad.capH, rad.fastH ? QString(rad.fastH) : T(rad.textH)), r, 3);
    g->addWidget(Box(rad.boxH, {}, 120), r, 4);
    // Every lamp starts green and is recoloured by the read-out from t.lampor, where lamp r+1
    // belongs to row r.
    auto* lampa = new FargLampa(FargLampa::Form::Cirkel, QFarg(kLampaGron));
    lampa->setObjectName(QString("CorShape%1").arg(r + 1));
    lampa->setFixedSize(22, 22);
    lampor_[static_cast<std::size_t>(r)] = lampa;
    g->addWidget(lampa, r, 5);
    ++r;
  }
  // The product column.
  auto* produkt = Panel();
  auto* h = new QHBoxLayout(produkt);
  const std::tuple<int, int, const char*, const char*> faktorer[] = {
      {1, 950, "CorText13", "  1.00"}, {2, 951, "CorText14", "  1.00"}, {8, 958, "CorText15", "  1.00"},
      {7, 959, "CorText16", "  1.00"}, {9, 960, "CorText17", " 1.00"}};
  int i = 0;
  for (const auto& [item, text, box, start] : faktorer) {
    // The fourth joiner is "=", so the row reads as LV work ratio x RV work ratio x LV oxygen
    // ratio x RV oxygen ratio = pump factor (CorText17).
    if (i > 0) h->addWidget(Tecken(i == 4 ? "=" : "x"));
    h->addWidget(Cell(cap(item, T(text)), Box(box, start, 70)));
    ++i;
  }
  g->addWidget(produkt, 5, 0, 1, 6);
  // Row 4 stays empty as a 12-pixel gap between the ratios and the product row.
  g->setRowMinimumHeight(4, 12);
  g->setRowStretch(6, 1);
  g->setColumnStretch(6, 1);
  return ram;
}

void Fysiologi::FysHjartaUtmatning() {
  const auto t = qv::FysHjartaUtmatning(s_, DecimalTecken());
  SattText("CorText8", t.lvsw);
  SattText("CorText9", t.rvsw);
  SattText("CorText10", t.lvDO2);
  SattText("CorText11", t.rvDO2);
  SattText("CorText1", t.lvVO2);
  SattText("CorText2", t.rvVO2);
  SattText("CorText13", t.lvArbetsKvot);
  SattText("CorText14", t.rvArbetsKvot);
  SattText("CorText15", t.lvSyrgasKvot);
  SattText("CorText16", t.rvSyrgasKvot);
  SattText("CorText17", t.pumpFaktor);
  SattText("CorText18", t.lvswMax);
  SattText("CorText19", t.rvswMax);
  // Exactly four lamps, one per ratio row, filled in the same index order in which they were
  // built.
  for (std::size_t k = 0; k < 4; ++k) lampor_[k]->SattFarg(QFarg(t.lampor[k]));
}

// ---------------------------------------------------------------------------------------------
// Tab 3: the minute volume and where it goes, the PEEP, and the gas exchange.

QWidget* Fysiologi::ByggVentilation() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameVentilation");
  auto* g = new QGridLayout(ram);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(10);
  auto cell = [this](int text, const char* rubrik, const char* box, const char* tips = nullptr) {
    QLabel* b = Box(box, {}, 95);
    if (tips) b->setToolTip(tips);
    return Cell(Rubrik(T(text), rubrik), b);
  };
  // Rate x tidal volume = minute volume = dead-space ventilation (AndFysEtikett3) + alveolar
  // ventilation (AndFysEtikett4), as the read-out fills them.
  g->addWidget(cell(929, "AndFysEtikett10", "AndFysEtikett8"), 0, 0);
  g->addWidget(Tecken("x"), 0, 1);
  g->addWidget(cell(930, "AndFysEtikett7", "AndFysEtikett1"), 0, 2);
  g->addWidget(Tecken("="), 0, 3);
  g->addWidget(cell(931, "AndFysEtikett9", "AndFysEtikett2"), 0, 4);
  g->addWidget(Tecken("="), 0, 5);
  g->addWidget(cell(934, "AndFysEtikett11", "AndFysEtikett3"), 0, 6);
  g->addWidget(Tecken("+"), 0, 7);
  g->addWidget(cell(937, "AndFysEtikett12", "AndFysEtikett4"), 0, 8);

  // Set PEEP (AndFysLabel12) + auto-PEEP (AndFysLabel14) = total PEEP (AndFysLabel17).
  g->addWidget(cell(938, "AndFysLabel13", "AndFysLabel12"), 1, 0);
  g->addWidget(Tecken("+"), 1, 1);
  g->addWidget(cell(939, "AndFysLabel15", "AndFysLabel14"), 1, 2);
  g->addWidget(Tecken("="), 1, 3);
  g->addWidget(cell(940, "AndFysLabel16", "AndFysLabel17"), 1, 4);

  auto* gas = Panel();
  auto* gg = new QGridLayout(gas);
  gg->addWidget(cell(932, "AndFysEtikett13", "AndFysEtikett5"), 0, 0);
  gg->addWidget(cell(933, "AndFysLabel2", "AndFysLabel1"), 0, 1);
  gg->addWidget(cell(935, "AndFysLabel11", "AndFysEtikett16"), 0, 2);
  gg->addWidget(cell(936, "AndFysEtikett14", "AndFysEtikett6"), 0, 3);
  gg->addWidget(cell(941, "AndfysLabel22", "AndFysLabel18", "Rebreathing"), 1, 0);
  gg->addWidget(cell(942, "AndFysLabel19", "AndFysLabel20", "maximum inspiratory flow"), 1, 1);
  gg->addWidget(cell(943, "AndFysLabel23", "AndFysLabel21", "Dynamic compliance"), 1, 2);
  // The gas-exchange panel spans all nine columns of the equation rows above it.
  g->addWidget(gas, 2, 0, 1, 9);
  g->setRowStretch(3, 1);
  return ram;
}

void Fysiologi::FysVentilationUtmatning() {
  const auto t = qv::FysVentilationUtmatning(s_, DecimalTecken());
  SattText("AndFysEtikett8", t.frekvens);
  SattText("AndFysEtikett1", t.tidalvolym);
  SattText("AndFysEtikett2", t.minutvolym);
  SattText("AndFysEtikett4", t.alveolarVentilation);
  SattText("AndFysEtikett3", t.dodrumsVentilation);
  SattText("AndFysEtikett5", t.saO2);
  SattText("AndFysLabel1", t.shunt);
  SattText("AndFysEtikett6", t.etCO2);
  SattText("AndFysEtikett16", t.paCO2);
  SattText("AndFysLabel12", t.peep);
  SattText("AndFysLabel14", t.autoPeep);
  SattText("AndFysLabel17", t.totalPeep);
  SattText("AndFysLabel18", t.aterandning);
  SattText("AndFysLabel20", t.maxInspFlode);
  SattText("AndFysLabel21", t.dynCompliance);
}

// ---------------------------------------------------------------------------------------------
// Tab 4: oxygen in, oxygen used, carbon dioxide out.

QWidget* Fysiologi::ByggMetabolism() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameMetabolism");
  auto* g = new QGridLayout(ram);
  g->setVerticalSpacing(8);
  const std::tuple<int, const char*, const char*> rader[] = {
      {975, "MetabolSSPanel2", "MetabolSSPanel1"}, {976, "MetabolSSPanel4", "MetabolSSPanel3"},
      {977, "MetabolSSPanel6", "MetabolSSPanel5"}, {978, "MetabolSSPanel8", "MetabolSSPanel7"},
      {979, "MetabolSSPanel10", "MetabolSSPanel9"}};
  int r = 0;
  // Boxes MetabolSSPanel1, 3, 5, 7 and 9 receive DO2, VCO2, VO2, RQ and lactate; the even names go
  // to the captions.
  for (const auto& [text, rubrik, box] : rader) {
    QLabel* c = Rubrik(T(text), rubrik);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(c, r, 0);
    g->addWidget(Box(box, {}, 130), r, 1);
    ++r;
  }
  auto* molekyl = new QVBoxLayout;
  molekyl->addWidget(new GlukosBild, 1);
  molekyl->addWidget(Not(T(992), "MetabolLabel1"));
  // The glucose picture and its note span all five value rows in column 2, which takes the spare
  // width.
  g->addLayout(molekyl, 0, 2, 5, 1);
  g->setColumnStretch(2, 1);
  g->setRowStretch(5, 1);
  return ram;
}

void Fysiologi::FysMetabolismUtmatning() {
  const auto t = qv::FysMetabolismUtmatning(s_, DecimalTecken());
  SattText("MetabolSSPanel1", t.do2);
  SattText("MetabolSSPanel3", t.vco2);
  SattText("MetabolSSPanel5", t.vo2);
  SattText("MetabolSSPanel7", t.rq);
  SattText("MetabolSSPanel9", t.laktat);
}

// ---------------------------------------------------------------------------------------------
// Tab 5: autonomic tone, depth, stimulation and the resistance chart.

QWidget* Fysiologi::ByggNervsystem() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameNervsystem");
  auto* h = new QHBoxLayout(ram);
  auto* g = new QGridLayout;
  const std::tuple<int, int, const char*, const char*> rader[] = {
      {0, 965, "NervText1", "Sympathetic tone"},     {1, 966, "NervText2", "Parasympathetic tone"},
      {5, 967, "NervText6", "Depth of anesthesia"},  {6, 968, "NervText7", "Surgical trauma"},
      {2, 969, "NervText3", nullptr},                {4, 970, "NervText4", nullptr},
      {3, 971, "NervText5", "Systemic vascular resistance"},
      {7, 972, "NervText12", "Pulmonary vascular resistance"}};
  int r = 0;
  // Rows follow the table, not the item numbers, so caption NervPanel3D1_5 sits on the third row.
  // The SVR minimum and maximum rows have no tooltip.
  for (const auto& [item, text, box, tips] : rader) {
    QLabel* c = Rubrik(T(text), QString("NervPanel3D1_%1").arg(item));
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* b = Box(box, {}, 120);
    if (tips) b->setToolTip(tips);
    g->addWidget(c, r, 0);
    g->addWidget(b, r, 1);
    ++r;
  }
  g->addWidget(Not(T(973), "NervLabel101"), r, 0, 1, 2);
  g->setRowStretch(r + 1, 1);
  // The values take three parts of the width and the chart column two.
  h->addLayout(g, 3);

  // The chart with its scale 50 .. 0, and the legend.
  auto* diagram = new QVBoxLayout;
  diagram->addWidget(Rubrik(T(986), "NervLabel102"));
  nervDiagram_ = new NervDiagramVy;
  nervDiagram_->setFixedSize(110, 290);
  diagram->addWidget(nervDiagram_, 0, Qt::AlignHCenter);
  // A colour sample beside its text: the 3-pixel lines mark the SVR and PVR traces, and the
  // 12-pixel sample goes with string 974.
  auto legend = [](QColor c, int hojd, const QString& text, const QString& namn = {}) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* prov = new FargLampa(FargLampa::Form::Rektangel, c);
    prov->setFixedSize(24, hojd);
    l->addWidget(prov);
    auto* t = new QLabel(text);
    if (!namn.isEmpty()) t->setObjectName(namn);
    t->setProperty("roll", "not");
    l->addWidget(t, 1);
    return w;
  };
  diagram->addWidget(legend(QColor(0, 0, 255), 3, "= SVR"));
  diagram->addWidget(legend(QColor(144, 238, 144), 12, T(974), "NervLabel103"));
  diagram->addWidget(legend(QColor(255, 0, 0), 3, "= PVR"));
  diagram->addStretch(1);
  h->addLayout(diagram, 2);
  return ram;
}

void Fysiologi::FysNervsystemUtmatning() {
  const auto t = qv::FysNervsystemUtmatning(s_, DecimalTecken());
  SattText("NervText1", t.sympaticus);
  SattText("NervText2", t.parasympaticus);
  SattText("NervText6", t.anestesiDjup);
  SattText("NervText7", t.kirTrauma);
  SattText("NervText3", t.svrMin);
  SattText("NervText4", t.svrMax);
  SattText("NervText5", t.svr);
  SattText("NervText12", t.pvr);
  // The chart gets its data from the same read-out as the boxes, so both show one moment.
  nervDiagram_->Satt(t.diagram);
}

// ---------------------------------------------------------------------------------------------
// Tab 6: the kidney's output and what drives it.

QWidget* Fysiologi::ByggNjurar() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameNjurar");
  auto* g = new QGridLayout(ram);
  g->setVerticalSpacing(8);
  const std::tuple<int, const char*, const char*> rader[] = {
      {980, "Njur1", "Hourly diuresis"}, {981, "Njur2", "Total urine output"},
      {982, "Njur3", "Mean arterial pressure"}, {983, "Njur4", "Central venous pressure"},
      {984, "Njur5", "Blood volume"}, {985, "Njur6", "Creatinine"}};
  int r = 0;
  for (const auto& [text, box, tips] : rader) {
    // Captions are named NjurSSPanel1..6 by row, and boxes Njur1..6, in the order the read-out
    // fills them.
    QLabel* c = Rubrik(T(text), QString("NjurSSPanel%1").arg(r + 1));
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* b = Box(box, {}, 130);
    b->setToolTip(tips);
    g->addWidget(c, r, 0);
    g->addWidget(b, r, 1);
    ++r;
  }
  g->setColumnStretch(2, 1);
  g->setRowStretch(r, 1);
  return ram;
}

void Fysiologi::FysNjurarUtmatning() {
  const auto t = qv::FysNjurarUtmatning(s_, DecimalTecken());
  SattText("Njur1", t.timdiures);
  SattText("Njur2", t.diuresTotal);
  SattText("Njur3", t.map);
  SattText("Njur4", t.cvp);
  SattText("Njur5", t.blodvolymAndring);
  SattText("Njur6", t.kreatinin);
}

// ---------------------------------------------------------------------------------------------
// Tab 7: this case's normal values beside the adult's ranges.

QWidget* Fysiologi::ByggNormal() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameNormal");
  auto* g = new QGridLayout(ram);
  g->setHorizontalSpacing(16);
  g->setVerticalSpacing(3);
  g->addWidget(Rubrik("Patient 70 kg"), 0, 1);
  g->addWidget(Rubrik(T(990), "NormalLabel42"), 0, 2);
  g->addWidget(Rubrik(T(991), "NormalLabel44"), 0, 3);
  int r = 1;
  // Columns are the caption, the adult text, this case's value and the unit.
  for (const NormalRad& rad : kNormalRader) {
    auto* c = new QLabel(rad.rubrik);
    c->setStyleSheet("font-weight: bold;");
    g->addWidget(c, r, 0);
    auto* vuxen = new QLabel(rad.vuxen);
    vuxen->setAlignment(Qt::AlignCenter);
    g->addWidget(vuxen, r, 1);
    // A row with a fixed value gets an unregistered box that is never updated. Any other row gets
    // Label(69+r), which shows "--" until choosing tab 7 fills it; for example, row 3 becomes
    // Label72 and takes v[2].
    QLabel* patient = rad.fast ? VardeRuta({}, rad.fast, 80) : Box(QString("Label%1").arg(69 + r), "--", 80);
    g->addWidget(patient, r, 2);
    g->addWidget(new QLabel(rad.enhet), r, 3);
    ++r;
  }
  g->setColumnStretch(4, 1);
  g->setRowStretch(r, 1);
  return ram;
}

// ---------------------------------------------------------------------------------------------
// Tab 8: the dissociation curves, drawn on request over one another.

QWidget* Fysiologi::ByggO2diss() {
  auto* ram = new QWidget;
  ram->setObjectName("FrameO2diss");
  auto* h = new QHBoxLayout(ram);
  o2diss_ = new O2DissVy;
  o2diss_->setFixedSize(520, 370);
  h->addWidget(o2diss_);

  auto* knappar = new QVBoxLayout;
  const std::tuple<int, const char*> kurvor[] = {
      {909, "Normal oxygen affinity"}, {910, "Right shift"}, {911, "Left shift"}, {912, "Myoglobin"}};
  int k = 1;
  for (const auto& [text, tips] : kurvor) {
    auto* b = new QPushButton(T(text));
    b->setObjectName(QString("O2dissCommand%1").arg(k));
    b->setToolTip(tips);
    b->setMinimumHeight(44);
    // Long captions wrap inside the button.
    auto* text_ = new QLabel(T(text), b);
    text_->setWordWrap(true);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The caption in the curve's colour, the bright green darkened to stay readable.
    const QColor farg = k == 2 ? QColor(0, 150, 0) : QFarg(O2DissFarg(k));
    text_->setStyleSheet(QString("color: %1; font-weight: bold;").arg(farg.name()));
    b->setText({});
    auto* bl = new QHBoxLayout(b);
    bl->setContentsMargins(6, 2, 6, 2);
    bl->addWidget(text_);
    // k is captured by value, so each button keeps its own curve number while the loop counter
    // moves on.
    connect(b, &QPushButton::clicked, this, [this, k] { RitaKurva(k); });
    knappar->addWidget(b);
    ++k;
  }
  knappar->addSpacing(12);
  auto* radera = new QPushButton("Erase");
  radera->setObjectName("O2dissRadera");
  radera->setToolTip("Erase");
  connect(radera, &QPushButton::clicked, this, &Fysiologi::Radera);
  knappar->addWidget(radera);
  knappar->addStretch(1);
  h->addLayout(knappar, 1);
  return ram;
}

// Each of these three changes the picture held by the view and then schedules a repaint with
// update().
void Fysiologi::RitaKurva(int kurva) {
  o2diss_->Bild().Kurva(kurva);
  o2diss_->update();
}

void Fysiologi::Radera() {
  o2diss_->Bild().Radera();
  o2diss_->update();
}

// Called by ValjFlik when tab 8 is chosen, including a click on tab 8 while it is already on show.
void Fysiologi::RitaO2dissRutnat() {
  o2diss_->Bild().Rutnat();
  o2diss_->update();
}

}  // namespace qv
