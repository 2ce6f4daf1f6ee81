/*
 * Helper functions build labels tagged with a dynamic "roll" property, and UndervisningsStil's
 * rules select on that tag. ByggFlikKropp applies the sheet to a window and fills a tab strip and
 * a frame stack, so every tagged label inside takes its style. It connects neither the strip to
 * the stack nor the stack to the strip.
 */
#include "views/teaching/teaching_widgets.h"

#include <QLocale>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace qv {

char DecimalTecken() {
  const QString d = QLocale().decimalPoint();
  // The result is a single char, so a separator longer than one unit or outside ASCII falls back
  // to '.'. A locale writing ',' returns ','.
  return d.size() == 1 && d[0].unicode() < 128 ? static_cast<char>(d[0].unicode()) : '.';
}

QLabel* VardeRuta(const QString& objektnamn, const QString& start, int minBredd) {
  auto* l = new QLabel(start);
  l->setObjectName(objektnamn);
  // This tag is what the QLabel[roll="varde"] rule matches. Without it the box gets no white
  // sunken look.
  l->setProperty("roll", "varde");
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(minBredd);
  return l;
}

QLabel* Rubrik(const QString& text, const QString& objektnamn) {
  auto* l = new QLabel(text);
  if (!objektnamn.isEmpty()) l->setObjectName(objektnamn);
  l->setProperty("roll", "rubrik");
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  return l;
}

QLabel* Tecken(const QString& text, const QString& objektnamn) {
  auto* l = new QLabel(text);
  if (!objektnamn.isEmpty()) l->setObjectName(objektnamn);
  l->setProperty("roll", "tecken");
  l->setAlignment(Qt::AlignCenter);
  return l;
}

FlikKropp ByggFlikKropp(QWidget* fonster, const QString& namn, const QString& titel, const QStringList& flikar,
                        std::initializer_list<QWidget*> ramar) {
  fonster->setObjectName(namn);
  // Closing a teaching window unloads it (deleted once its handler has returned).
  fonster->setAttribute(Qt::WA_DeleteOnClose);
  fonster->setStyleSheet(UndervisningsStil());
  fonster->setWindowTitle(titel);
  auto* v = new QVBoxLayout(fonster);
  v->setContentsMargins(6, 6, 6, 6);
  v->setSpacing(0);
  FlikKropp k{new QTabBar, new QStackedWidget};
  k.flikar->setObjectName("TabStrip1");
  k.flikar->setExpanding(false);
  QFont f = k.flikar->font();
  // The tabs are 92 % of the default size: 9 pt becomes about 8.3 pt.
  f.setPointSizeF(f.pointSizeF() * 0.92);
  k.flikar->setFont(f);
  for (const QString& f : flikar) k.flikar->addTab(f);
  k.ramar->setFrameShape(QFrame::StyledPanel);
  // Frames are added in list order, so tab i shows frame i only when both lists follow the same
  // order.
  for (QWidget* r : ramar) k.ramar->addWidget(r);
  v->addWidget(k.flikar);
  v->addWidget(k.ramar);
  return k;
}

QString UndervisningsStil() {
  // Selectors match the roll property. The "not" and "panel" rules apply to widgets given those
  // roles by their builders, not by the helpers in this file.
  return "QLabel[roll=\"varde\"] { background: white; color: #101010; border: 1px solid #7a7a7a;"
         " border-right-color: #e8e8e8; border-bottom-color: #e8e8e8; padding: 2px 4px;"
         " font-weight: bold; }"
         "QLabel[roll=\"rubrik\"] { color: #1c2a44; font-size: 8pt; }"
         "QLabel[roll=\"tecken\"] { color: #202020; font-size: 15pt; font-weight: bold; }"
         "QLabel[roll=\"not\"] { color: #404040; font-size: 8pt; }"
         "QFrame[roll=\"panel\"] { background: #e4e8ee; border: 1px solid #a0a8b4; border-radius: 3px; }";
}

}  // namespace qv
