/*
 * Builds a grid of name and value rows, one per entry of kSpecialNamn, raises the simulation's
 * gSpecialOppen flag while the window exists, and fills the value labels from qv::SpecialUtmatning
 * on each refresh, formatted with the user's decimal separator. The flag goes back to 0 on close,
 * before deletion, and again in the destructor.
 */
#include "views/teaching/special.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include "engine/simulation.h"
#include "views/logic/teaching_fysiologi.h"
#include "views/teaching/teaching_widgets.h"

namespace qv {

Special::Special(Simulation& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("Special");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Special");
  setStyleSheet(UndervisningsStil());
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 8);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(1);
  for (std::size_t i = 0; i < kSpecialNamn.size(); ++i) {
    auto* namn = new QLabel(QString::fromUtf8(kSpecialNamn[i]));
    namn->setStyleSheet("font-family: monospace;");
    auto* v = new QLabel("Label1");
    // The object names run Label1, Label2 and so on in row order, so the 1-based Varde(i) reads
    // row i.
    v->setObjectName(QString("Label%1").arg(i + 1));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setMinimumWidth(80);
    v->setStyleSheet("font-family: monospace; font-weight: bold;");
    etiketter_[i] = v;
    g->addWidget(namn, static_cast<int>(i), 0);
    g->addWidget(v, static_cast<int>(i), 1);
  }
  s_.gSpecialOppen = -1;
}

Special::~Special() { s_.gSpecialOppen = 0; }

// Closing is the unload: the refresh stops at once, before the window is deleted.
void Special::closeEvent(QCloseEvent* e) {
  s_.gSpecialOppen = 0;
  QWidget::closeEvent(e);
}

void Special::SpecialUtmatning() {
  // The strings come back in row order, one per label; the loop runs over their count, not the
  // labels'.
  const auto v = qv::SpecialUtmatning(s_, DecimalTecken());
  for (std::size_t i = 0; i < v.size(); ++i) etiketter_[i]->setText(Q(v[i]));
}

// The at() call throws std::out_of_range for an index outside 1..17 rather than reading past the
// array.
QString Special::Varde(int i) const { return etiketter_.at(static_cast<std::size_t>(i - 1))->text(); }

}  // namespace qv
