/*
 * Builds the anaesthetic record window as a tab bar over a stacked widget with four pages: tabs
 * 1..5 share one trend page, and tabs 6, 7 and 8 show the infusion totals, the record's text and
 * the patient page. A tab click reaches ValjFlik, which refills the trend page from
 * VisaJournalTrend or switches to one of the other pages. Refresh reads the simulation again and
 * updates the clock, the trend, the totals and the text. While the window exists,
 * s_.gJournalBladOppen is -1, and the destructor sets it back to 0. A user's close only hides the
 * window; only Avsluta lets it really close.
 */
#include "record/ui/journal_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "common/files.h"
#include "common/rtf.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/journal.h"
#include "record/readouts.h"
#include "record/ui/trend_chart.h"

namespace qv {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Heads are raised, bold, left-aligned and at least 150 pixels wide; values are sunken,
// right-aligned and at least 80 pixels wide.
QLabel* Panel3D(const QString& text, QWidget* parent, bool head = false) {
  auto* l = new QLabel(text, parent);
  l->setFrameStyle(QFrame::Panel | (head ? QFrame::Raised : QFrame::Sunken));
  l->setAlignment(head ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
  l->setMargin(2);
  l->setMinimumWidth(head ? 150 : 80);
  if (head) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

QLabel* AxisLabel(QWidget* parent, Qt::Alignment a) {
  auto* l = new QLabel(parent);
  QFont f("Arial");
  f.setPointSizeF(9.75);
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(a);
  return l;
}
}  // namespace

JournalWindow::JournalWindow(Simulation& s, const std::string& dataDir, QWidget* parent, std::function<void()> print)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      s_(s),
      dataDir_(dataDir),
      print_(std::move(print)) {
  s_.gJournalBladOppen = -1;
  setWindowTitle(Q(s_.Text(1000)));
  auto* top = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  // Tab k sits at index k-1, so text 1001 becomes tab 7, the record's text page.
  for (int t : {1002, 1003, 1004, 1005, 1006, 1007, 1001, 1008}) tabs_->addTab(Q(s_.Text(t)));
  tabs_->setExpanding(false);
  top->addWidget(tabs_);
  pages_ = new QStackedWidget(this);
  top->addWidget(pages_, 1);

  // Trend page (tabs 1..5).
  auto* trend = new QWidget(pages_);
  auto* tg = new QGridLayout(trend);
  auto* keys = new QHBoxLayout;
  auto swatch = [&](QColor c) {
    auto* w = new QLabel(trend);
    w->setFixedSize(14, 14);
    w->setStyleSheet(QString("background:%1;").arg(c.name()));
    return w;
  };
  rodKey_ = AxisLabel(trend, Qt::AlignLeft);
  blaKey_ = AxisLabel(trend, Qt::AlignLeft);
  keys->addWidget(swatch(QColor(255, 0, 0)));
  keys->addWidget(rodKey_);
  keys->addSpacing(20);
  keys->addWidget(swatch(QColor(0, 0, 255)));
  keys->addWidget(blaKey_);
  keys->addStretch();
  tg->addLayout(keys, 0, 1);
  auto* yaxis = new QVBoxLayout;
  for (int k = 0; k < 4; ++k) {
    vardeAxel_[static_cast<std::size_t>(k)] = AxisLabel(trend, Qt::AlignRight);
    yaxis->addWidget(vardeAxel_[static_cast<std::size_t>(k)]);
    if (k < 3) yaxis->addStretch();
  }
  tg->addLayout(yaxis, 1, 0);
  chart_ = new TrendChart(trend);
  tg->addWidget(chart_, 1, 1);
  auto* xaxis = new QHBoxLayout;
  for (int k = 0; k < 4; ++k) {
    // The first time label is left-aligned, the last is right-aligned, and the two middle ones are
    // centred, so together they span the chart's width.
    tidAxel_[static_cast<std::size_t>(k)] = AxisLabel(trend, k == 0 ? Qt::AlignLeft : k == 3 ? Qt::AlignRight : Qt::AlignCenter);
    xaxis->addWidget(tidAxel_[static_cast<std::size_t>(k)]);
    if (k < 3) xaxis->addStretch();
  }
  tg->addLayout(xaxis, 2, 1);
  auto* spanRow = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  const int minutes[4] = {30, 60, 120, 180};
  for (int k = 0; k < 4; ++k) {
    auto* b = new QRadioButton(QString("0 - %1 min").arg(minutes[k]), trend);
    spans_[static_cast<std::size_t>(k)] = b;
    group->addButton(b);
    spanRow->addWidget(b);
    int m = minutes[k];
    // The button's caption, "0 - m min", is also how SattTidsskala finds the button to check, so
    // both format strings must stay the same.
    connect(b, &QRadioButton::clicked, this, [this, m] { SattTidsskala(m); });
  }
  // The 180-minute button starts checked, which matches SattTidsskala(180) below.
  spans_[3]->setChecked(true);
  spanRow->addStretch();
  tg->addLayout(spanRow, 3, 1);
  pages_->addWidget(trend);

  // Infusion totals (tab 6).
  auto* inf = new QWidget(pages_);
  auto* ig = new QGridLayout(inf);
  ig->setSpacing(2);
  const int heads[4] = {1020, 1021, 1022, 1023};
  for (int c = 0; c < 4; ++c) ig->addWidget(Panel3D(Q(s_.Text(heads[c])), inf, true), 0, c);
  for (int r = 0; r < 14; ++r) {
    // Rows 0..10 take texts 1049..1059 and rows 11..13 take 1024..1026; for example, r = 12 gives
    // 1025.
    int text = r < 11 ? 1049 + r : 1024 + (r - 11);
    auto* head = Panel3D(Q(s_.Text(text)), inf, true);
    if (r == 11) head->setToolTip("Crystalloids");
    if (r == 12) head->setToolTip("Colloids");
    // Rows 11..13 move down one grid row, so r = 11 lands in grid row 13 and grid row 12 stays
    // empty as the 8-pixel gap set below.
    ig->addWidget(head, r + 1 + (r >= 11 ? 1 : 0), 0);
    for (int c = 0; c < 3; ++c) {
      auto* v = Panel3D("0ml", inf);
      if (r == 13 && c == 2) v->setToolTip("Total volume infused");
      grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
      ig->addWidget(v, r + 1 + (r >= 11 ? 1 : 0), c + 1);
    }
  }
  ig->setRowMinimumHeight(12, 8);
  ig->addWidget(Panel3D(Q(s_.Text(1305)), inf, true), 17, 0, 1, 2);
  maxFlode_ = Panel3D("", inf);
  ig->addWidget(maxFlode_, 17, 2, 1, 2);
  ig->setRowStretch(18, 1);
  pages_->addWidget(inf);

  // The record's text (tab 7).
  auto* txt = new QWidget(pages_);
  auto* tl = new QGridLayout(txt);
  text_ = new QPlainTextEdit(txt);
  text_->setReadOnly(true);
  QFont tf("Arial");
  tf.setPointSizeF(7.5);
  tf.setBold(true);
  text_->setFont(tf);
  text_->setStyleSheet("QPlainTextEdit { background: #E0E0E0; }");
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  tl->addWidget(text_, 0, 0, 6, 1);
  tl->addWidget(new QLabel(Q(s_.Text(1009)), txt), 0, 1);
  klocka_ = new QLabel("00:00:00", txt);
  klocka_->setFrameStyle(QFrame::Box | QFrame::Plain);
  klocka_->setAlignment(Qt::AlignCenter);
  klocka_->setToolTip("Time");
  tl->addWidget(klocka_, 1, 1);
  tl->addWidget(new QLabel(Q(s_.Text(1010)), txt), 2, 1);
  kommentar_ = new QPlainTextEdit(Q(s_.Text(1011)), txt);
  kommentar_->setToolTip("Write here");
  kommentar_->setStyleSheet("QPlainTextEdit { background: #E0E0E0; }");
  kommentar_->setMaximumWidth(220);
  tl->addWidget(kommentar_, 3, 1);
  auto* spara = new QPushButton(Q(s_.Text(1012)), txt);
  spara->setToolTip("Save text");
  auto* skriv = new QPushButton(Q(s_.Text(1013)), txt);
  skriv->setToolTip("Print record");
  tl->addWidget(spara, 4, 1);
  tl->addWidget(skriv, 5, 1);
  tl->setColumnStretch(0, 1);
  connect(spara, &QPushButton::clicked, this, [this] { SparaKommentarKlick(); });
  connect(skriv, &QPushButton::clicked, this, [this] { if (print_) print_(); });
  pages_->addWidget(txt);

  // Patient page (tab 8).
  auto* pat = new QWidget(pages_);
  auto* pl = new QHBoxLayout(pat);
  bild_ = new QLabel(pat);
  bild_->setFixedSize(200, 244);
  bild_->setFrameStyle(QFrame::Box | QFrame::Plain);
  bild_->setScaledContents(true);
  pl->addWidget(bild_);
  auto* pr = new QVBoxLayout;
  fall_ = new QTextBrowser(pat);
  matt_ = new QLabel(pat);
  matt_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  matt_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  matt_->setMargin(4);
  pr->addWidget(fall_, 1);
  pr->addWidget(matt_);
  pl->addLayout(pr, 1);
  pages_->addWidget(pat);

  // This is connected only after all four pages exist, so no tab signal can reach ValjFlik before
  // pages_ can show them.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) { ValjFlik(i + 1); });
  SattTidsskala(180);
  ValjFlik(1);
  resize(720, 470);
}

JournalWindow::~JournalWindow() { s_.gJournalBladOppen = 0; }

int JournalWindow::Flik() const { return tabs_->currentIndex() + 1; }
int JournalWindow::Tidsskala() const { return chart_->Tidsskala(); }

void JournalWindow::ValjFlik(int flik) {
  // Any number outside 1..8 is ignored.
  if (flik < 1 || flik > 8) return;
  if (tabs_->currentIndex() != flik - 1) {
    // The signal calls ValjFlik with the same flik; the index then matches, and the page is filled
    // exactly once.
    tabs_->setCurrentIndex(flik - 1);  // runs this again through the signal
    return;
  }
  if (flik <= 5) {
    pages_->setCurrentIndex(0);
    TrendSida sida = VisaJournalTrend(s_, flik);
    rodKey_->setText(Q(sida.rodEtikett));
    blaKey_->setText(Q(sida.blaEtikett));
    for (std::size_t k = 0; k < 4; ++k) vardeAxel_[k]->setText(Q(sida.vardeEtiketter[k]));
    chart_->SattSida(sida);
  } else {
    // The trend page is index 0, so flik 6, 7 and 8 map to pages 1, 2 and 3.
    pages_->setCurrentIndex(flik - 5);
    // The picture and case text are read from disk again each time tab 8 is chosen.
    if (flik == 8) VisaPatientsida();
  }
}

void JournalWindow::SattTidsskala(int minuter) {
  chart_->SattTidsskala(minuter);
  auto t = TidsEtiketter(minuter);
  for (std::size_t k = 0; k < 4; ++k) tidAxel_[k]->setText(Q(t[k]));
  // A minute value other than 30, 60, 120 or 180 matches no caption, so the previously checked
  // button stays checked.
  for (QRadioButton* b : spans_)
    if (b->text() == QString("0 - %1 min").arg(minuter)) b->setChecked(true);
  // The open trend page is redrawn so it uses the new scale.
  if (Flik() <= 5) ValjFlik(Flik());
}

void JournalWindow::Refresh() {
  // This runs before the clock text and the trend page are read from s_.
  JournalTidUtmatning(s_);
  klocka_->setText(Q(s_.JournalKlocka));
  if (Flik() <= 5) ValjFlik(Flik());
  InfusionSummor sum = JournalInfusionUtmatning(s_);
  for (std::size_t r = 0; r < 14; ++r) {
    grid_[r][0]->setText(Q(sum.rader[r].ordinerat));
    grid_[r][1]->setText(Q(sum.rader[r].kvar));
    grid_[r][2]->setText(Q(sum.rader[r].infunderat));
  }
  maxFlode_->setText(Q(sum.maxFlode));
  // The event text only grows within a session; append what is new, else rebuild.
  if (s_.JournalText.size() != visadTextLangd_) {
    QScrollBar* sb = text_->verticalScrollBar();
    // The view keeps following new lines only if the user was already scrolled to the bottom; a
    // user reading higher up stays where they are.
    bool atEnd = sb->value() == sb->maximum();
    QString all = Q(s_.JournalText);
    // Windows line ends become single newlines so that each record line shows as one line.
    all.replace("\r\n", "\n");
    text_->setPlainText(all);
    if (atEnd) sb->setValue(sb->maximum());
    visadTextLangd_ = s_.JournalText.size();
  }
}

void JournalWindow::SparaKommentarKlick() {
  // Newlines become blanks, so a comment spanning several lines is saved as one.
  SparaKommentar(s_, kommentar_->toPlainText().replace('\n', ' ').toStdString());
  kommentar_->clear();
  // Refreshing here shows the saved comment right away instead of at the next tick.
  Refresh();
}

void JournalWindow::VisaPatientsida() {
  QPixmap pm;
  for (const char* ext : {".png", ".gif", ".bmp", ".svg"}) {
    // Pictures are numbered 100 + gPatientNr, while case texts use the plain number; patient 3,
    // for example, gives Patient103.png and PATIENT3.rtf. The first extension that loads wins.
    std::string f = FindFileNoCase(dataDir_, "Patient" + std::to_string(100 + s_.gPatientNr) + ext);
    if (!f.empty() && pm.load(Q(f))) break;
  }
  // If no picture loads, pm is null and the frame shows empty.
  bild_->setPixmap(pm);
  std::string rtf;
  std::string path = FindFileNoCase(dataDir_, "PATIENT" + std::to_string(s_.gPatientNr) + ".rtf");
  // A missing case text leaves the page empty rather than failing.
  if (!path.empty() && ReadWholeFile(path, rtf)) fall_->setHtml(Q(RtfTillHtml(rtf)));
  else fall_->clear();
  // Windows line ends become newlines here too, as in the record's text.
  QString m = Q(PatientMatt(s_));
  m.replace("\r\n", "\n");
  matt_->setText(m);
}

void JournalWindow::Avsluta() {
  // This flag must be set before close(), because closeEvent accepts the close only when it is
  // true.
  avslutas_ = true;
  close();
}

void JournalWindow::closeEvent(QCloseEvent* e) {
  if (avslutas_) {
    e->accept();
    return;
  }
  // The trainee's close only hides the record; it keeps running.
  e->ignore();
  // Inside an MDI area, the subwindow frame is hidden too; hiding only this widget would leave its
  // empty frame on screen.
  if (parentWidget() && parentWidget()->inherits("QMdiSubWindow")) parentWidget()->hide();
  else hide();
}

}  // namespace qv
