/*
 * A small fixed-size window showing six vital values in a 3×2 grid of panels, each with a caption,
 * a tooltip and a coloured value label. The constructor sets the simulation's mini-monitor open
 * flag to -1, and the destructor sets it back to 0. WA_DeleteOnClose makes closing the window
 * delete it, which resets the flag. Refresh asks MiniMonitorUtmatning for six formatted strings
 * and writes them into the labels, and Varde reads one back.
 */
#include "views/mini_monitor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "engine/simulation.h"
#include "views/bilder.h"
#include "views/logic/siffror.h"

namespace qv {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

MiniMonitor::MiniMonitor(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("MiniMonitor");
  // Closing the mini monitor unloads it (deleted once its handler has returned).
  setAttribute(Qt::WA_DeleteOnClose);
  // A plain QWidget paints a style-sheet background only with WA_StyledBackground set. The panels
  // below set it for the same reason.
  setAttribute(Qt::WA_StyledBackground);
  // In a Qt style sheet the C++ "::" of qv::MiniMonitor is written as "--". The "roll" property
  // selects the panel, caption and value looks.
  setStyleSheet(
      "qv--MiniMonitor { background: #1c2126; }"
      "QWidget[roll=\"panel\"] { background: #000; border: 1px solid #3a424a; border-radius: 3px; }"
      "QLabel[roll=\"rubrik\"] { color: #9aa3ab; font-size: 8pt; font-weight: bold; background: transparent; border: none; }"
      "QLabel[roll=\"varde\"] { font-size: 17pt; font-weight: bold; background: transparent; border: none; }");
  auto* g = new QGridLayout(this);
  g->setContentsMargins(4, 4, 4, 4);
  g->setSpacing(4);
  // Panel, caption text, tooltip text, value colour (the colour of the value's trace).
  const std::tuple<const char*, int, int, const char*> paneler[] = {
      {"SSPanel1", 1250, 1257, "#00ff00"}, {"SSPanel2", 1251, 1258, "#ff4040"},
      {"SSPanel3", 1252, 1259, "#ffffff"}, {"SSPanel4", 1253, 1260, "#ffec8c"},
      {"SSPanel5", 1254, 1261, "#8080ff"}, {"SSPanel6", 1255, 1262, "#e0e0e0"},
  };
  // Panel i goes to row i / 2 and column i % 2; for example, panel 3 lands in row 1, column 1.
  for (int i = 0; i < 6; ++i) {
    const auto& [namn, rubrik, tips, farg] = paneler[i];
    auto* panel = new QWidget;
    panel->setObjectName(namn);
    panel->setProperty("roll", "panel");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setToolTip(Q(s_.Text(tips)));
    auto* r = new QLabel(Q(s_.Text(rubrik)));
    r->setProperty("roll", "rubrik");
    // The value shows a blank until the first Refresh fills it.
    auto* v = new QLabel(" ");
    v->setObjectName(QString("Label2_%1").arg(i));
    v->setProperty("roll", "varde");
    v->setStyleSheet(QString("color: %1;").arg(farg));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(4, 2, 4, 2);
    pl->setSpacing(0);
    pl->addWidget(r);
    pl->addWidget(v);
    varden_[static_cast<std::size_t>(i)] = v;
    g->addWidget(panel, i / 2, i % 2);
  }
  setWindowTitle(Q(s_.Text(1256)));
  setWindowIcon(LarmIkon("LarmOff.ICO"));
  setFixedSize(240, 170);
  // -1 marks the window as open; the destructor resets the flag to 0.
  s_.gMiniMonitorOppen = -1;
}

MiniMonitor::~MiniMonitor() { s_.gMiniMonitorOppen = 0; }

void MiniMonitor::Refresh() {
  // The locale's decimal point is passed on only when it is a single ASCII character, otherwise
  // '.' is used. For example, a locale with ',' passes ','.
  const QString d = QLocale().decimalPoint();
  const char dec = d.size() == 1 && d[0].unicode() < 128 ? static_cast<char>(d[0].unicode()) : '.';
  const auto v = MiniMonitorUtmatning(s_, dec);
  for (std::size_t i = 0; i < 6; ++i) varden_[i]->setText(Q(v[i]));
}

// at() throws std::out_of_range for any index outside 0..5.
QString MiniMonitor::Varde(int i) const { return varden_.at(static_cast<std::size_t>(i))->text(); }

}  // namespace qv
